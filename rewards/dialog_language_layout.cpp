// The language list's node tree: two columns of four names under the title ribbon.
#include <string>

#include "app/ui/kit.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_language.h"
#include "services/language_change_listner.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

constexpr eng::Vec2 kLanguagePanel{900.f, 860.f};
constexpr eng::Vec2 kItem{380.f, 130.f};
constexpr eng::Vec2 kPitch{400.f, 150.f};
constexpr int kRows = 4;

}  // namespace

DialogLanguage* DialogLanguage::Create(eng::Node* dialogLayer) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, NODE_NAME, kLanguagePanel,
                                          {.title = " ", .rest = DialogCommon::REST_OPTIONS});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::LABEL_LANGUAGE);
  auto* dialog = frame.root->AddBehaviour<DialogLanguage>();
  dialog->dialogTransform = frame.panel;
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };

  // Read in columns, first column first; the columns swap sides right to left.
  eng::Node* grid = eng::Node::New(frame.content, "LanguageList");
  grid->SetSize(2 * kPitch.x, kRows * kPitch.y);
  grid->SetPosition(0, -10);
  grid->SetMirrorsChildren(true);
  const std::string current = LanguageManager::Instance()->GetCurrentLanguage();
  int i = 0;
  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    const bool chosen = current == lan.code;
    const eng::Vec2 at{(i / kRows - 0.5f) * kPitch.x, ((kRows - 1) * 0.5f - i % kRows) * kPitch.y};
    ui::KitButton* item =
        ui::Button(grid, std::string("Lan_") + lan.code, "OnClickLanguageItem", lan.name,
                   chosen ? ui::ButtonStyle::Green : ui::ButtonStyle::Light, kItem,
                   {.text = ui::text::kBodyBold}, at);
    // Each name in its own script, whatever the language shown around it.
    item->label()->SetLanguage(LanguageConfig::RendererLanguage(lan.code));
    if (chosen) item->label()->SetColor(ui::color::kOnColor);
    const std::string code = lan.code;
    item->onClick = [dialog, code] { dialog->OnClickLanguageItem(code); };
    ++i;
  }
  return dialog;
}
