// The toast's look and its show sequence.
#include "rewards/message_dialog.h"

#include <algorithm>

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/journal.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace {

// Builds one toast and reuses it for every message. ShowMessage records the text, activates the
// node and leaves the rest to Present at the end of the frame, which resets the text, fits the
// pill to it and starts the animation again.
constexpr float kPanelHeight = 132.f;
constexpr float kMinWidth = 420.f;
constexpr float kMaxWidth = 960.f;
constexpr float kPadding = 70.f;

}  // namespace

MessageDialog* MessageDialog::Create(eng::Node* parent, eng::Vec2 position, std::string name) {
  eng::Node* root = eng::Node::New(parent, std::move(name));
  root->SetPosition(position);
  root->SetSize(kMaxWidth, kPanelHeight);
  ui::Surface* panel =
      ui::Panel(root, "dialogTrans", {kMaxWidth, kPanelHeight}, ui::PanelStyle::Glass);
  ui::SurfaceLook look = panel->look();
  look.body = ui::color::kToast;
  panel->SetLook(look);
  // Hidden by its alpha alone until Present raises it.
  panel->SetAlpha(0.f);
  eng::Text* text = ui::Label(panel, "msgText", "", ui::text::kToast,
                              {kMaxWidth - 2 * kPadding, kPanelHeight - 30.f});
  text->SetWrap(false);

  auto* toast = root->AddBehaviour<MessageDialog>();
  toast->dialogTrans = panel;
  toast->msgText = text;
  return toast;
}

void MessageDialog::ShowMessage(const std::string& msg) {
  eng::journal::Toast(msg);
  node()->SetActive(true);
  // The callback holds its own copy of msg, because the caller's string may be gone by then.
  eng::Engine::Get().scheduler().EndOfFrame(node(), [this, msg] { Present(msg); });
}

void MessageDialog::Present(const std::string& msg) {
  if (!msgText || !dialogTrans) return;
  msgText->SetText(msg);
  msgText->SetColor({1.f, 1.f, 1.f, 0.f});
  msgText->SetPosition(TEXT_FROM);
  // The pill hugs the message (within its bounds; a longer one shrinks to fit).
  const float width = std::clamp(msgText->PreferredSize().x + 2 * kPadding, kMinWidth, kMaxWidth);
  // A text 500 wide gives a pill of 640; one of 200 is raised to the minimum 420, and one of 900
  // is held at 960, leaving 820 for the text.
  dialogTrans->SetSize(width, dialogTrans->size().y);
  msgText->SetSize(width - 2 * kPadding, msgText->size().y);
  dialogTrans->SetAlpha(1.f);

  // A sequence still running would otherwise fade out the new message on the old one's schedule.
  eng::tw::Kill(MSG_TWEEN);
  // The rise and the text's fade-in share the first 0.1 s; the pill's fade is placed at 1.2 s from
  // the start and ends at 1.5 s.
  eng::tw::NewSequence()
      .Append(eng::tw::Move(msgText, {0.f, 0.f}, RISE_TIME))
      .Join(eng::tw::FadeColor(msgText, 1.f, RISE_TIME))
      .Insert(FADE_START, eng::tw::Fade(dialogTrans, 0.f, FADE_TIME))
      .SetId(MSG_TWEEN);
}
