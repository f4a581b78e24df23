// The system toast on the overlay.
#include "app/system_toast.h"

#include <algorithm>

#include "app/ui/kit.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace {

// Counts the toast's time on the real clock, so neither a stopped game nor a screen change (which
// clears every tween) leaves it standing.
class ToastTimer : public eng::Behaviour {
 public:
  float left = 0.f;
  void Update(float) override {
    if (left <= 0.f) return;
    left -= eng::Engine::Get().time().unscaledDeltaTime;
    node()->SetAlpha(std::clamp(left / SystemToast::FADE_TIME, 0.f, 1.f));
    if (left <= 0.f) node()->SetActive(false);
  }
};

}  // namespace

void SystemToast::Show(const std::string& message) {
  eng::Node* overlay = eng::Engine::Get().scenes().overlayRoot();
  eng::Node* toast = overlay->FindChild(NODE_NAME);
  if (!toast) {
    toast = eng::Node::New(overlay, NODE_NAME);
    toast->SetAnchor({0.5f, 0.f});
    toast->SetSize(0, 0);
    toast->SetPosition(0, BOTTOM_Y);
    ui::Surface* pill = ui::Panel(toast, "Pill", {760, 120}, ui::PanelStyle::Glass);
    ui::SurfaceLook look = pill->look();
    look.body = ui::color::kToast;
    pill->SetLook(look);
    ui::Label(pill, "Message", "", ui::text::kToast, {700, 90});
    toast->AddBehaviour<ToastTimer>();
  }
  toast->SetAsLastSibling();
  toast->SetActive(true);
  if (auto* text = dynamic_cast<eng::Text*>(toast->FindDescendant("Message")))
    text->SetText(message);
  toast->SetAlpha(1.f);
  if (auto* timer = toast->GetBehaviour<ToastTimer>()) timer->left = SHOW_TIME;
}
