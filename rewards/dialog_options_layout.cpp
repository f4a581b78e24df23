// The options dialog's node tree in the kit's look: everything hangs from the card's top edge.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_options.h"
#include "rewards/localised_text.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

// Builds the options card and hands its parts and clicks to a DialogOptions behaviour. The parts
// are anchored to the card's top edge, so SetDialogType can hide the restart and home section and
// shorten the card while the rest keep their distance from the top. The frame's title bar and
// close button are converted to that anchoring by HangFromTop; the rows are set by place from the
// distances below. Clicks are bound at the end of Create, when all the parts exist.
constexpr float kPanelWidth = 900.f;
constexpr float kRowWidth = 760.f;
// Distances of the parts' centres below the card's top edge.
constexpr float kSwitchTops[] = {190.f, 345.f, 500.f};
// Continues the switches' step of 155: 500 + 155 = 655.
constexpr float kLanguageTop = 655.f;
constexpr float kRateTop = 835.f;
// The section is 150 high, so it covers 945 to 1095; the rate button above it ends at 835 + 75 =
// 910.
constexpr float kSectionTop = 1020.f;
constexpr float kPanelHeight = 1185.f;

// Keeps the node where it is on a card of the current height, measured from the card's top.
void HangFromTop(eng::Node* node, float anchorX = 0.5f) {
  // The node must have a parent and still be placed from its centre. Size and position are read
  // before the anchor changes.
  const eng::Vec2 parent = node->parent()->size();
  const eng::Vec2 at = node->position();
  node->SetAnchor({anchorX, 1.f});
  // The new anchor's offset from the centre is taken off. With anchorX 1 on a card 900 by 1185, a
  // node at (400, 540) becomes (400 - 450, 540 - 592.5) = (-50, -52.5).
  node->SetPosition(at.x - (anchorX - 0.5f) * parent.x, at.y - parent.y * 0.5f);
}

// The language row: icon, "Language", and the current language's name on the far side.
ui::KitButton* LanguageRow(eng::Node* panel, eng::Text** value) {
  constexpr float kRowH = 140.f;
  ui::KitButton* row = ui::Button(panel, "languageBtn", "OnClickLanguage", {},
                                  ui::ButtonStyle::Light, {kRowWidth, kRowH});
  row->SetMirrorsChildren(true);
  // Lifts the contents by half the lip, to centre them on the part of the button above it.
  const float cy = row->look().lipHeight * 0.5f;
  const float disc = 96.f;
  ui::SurfaceLook discLook = ui::ButtonLook(ui::ButtonStyle::Secondary, {disc, disc});
  // A radius of half the side turns the square into a disc.
  discLook.radius = disc * 0.5f;
  discLook.shadowOffset = 0.f;
  auto* holder = eng::Node::New<ui::Surface>(row, "IconDisc", discLook);
  holder->SetSize(disc, disc);
  holder->SetPosition(-kRowWidth * 0.5f + 30.f + disc * 0.5f, cy);
  auto* icon = eng::Node::New<eng::Image>(holder, "Icon", std::string(ui::sprite::kLanguage));
  icon->SetSize(disc * 0.62f, disc * 0.62f);
  icon->SetPreserveAspect(true);
  icon->SetPosition(0, discLook.lipHeight * 0.5f);
  // With a row of 760, left is -380 + 30 + 96 + 28 = -226, right is 344 and split is 59. The label
  // gets -226 to 59 and the language name 69 to 344, with the gap of 10 taken from the name's
  // half.
  const float left = -kRowWidth * 0.5f + 30.f + disc + 28.f;
  const float right = kRowWidth * 0.5f - 36.f;
  const float split = left + (right - left) * 0.5f;
  eng::Text* label = ui::Label(row, "Label", " ", ui::text::kBodyBold, {split - left, kRowH * 0.6f},
                               {(left + split) * 0.5f, cy});
  label->SetAlignment(eng::HAlign::Left);
  localised::Follow(label, TextKeys::LABEL_LANGUAGE);
  *value = ui::Label(row, "LanguageName", " ", {46.f, true, ui::color::kSkyInk},
                     {right - split - 10.f, kRowH * 0.6f}, {(split + 10.f + right) * 0.5f, cy});
  (*value)->SetAlignment(eng::HAlign::Right);
  // The name follows no text key: ShowLanguage fills it through the pointer passed out in value.
  return row;
}

}  // namespace

DialogOptions* DialogOptions::Create(eng::Node* dialogLayer, std::string name) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), {kPanelWidth, kPanelHeight},
                                          {.title = " ", .rest = DialogCommon::REST_OPTIONS});
  localised::Follow(frame.title, TextKeys::TITLE_OPTIONS);
  HangFromTop(frame.titleBar);
  // Anchored to the top right corner, where the title bar takes the top centre.
  HangFromTop(frame.close, 1.f);
  // The parts sit on the card itself, placed from its top.
  frame.content->SetActive(false);
  // Takes a distance down from the card's top, hence the minus sign, and keeps the node's own x.
  auto place = [&](eng::Node* node, float top) {
    node->SetAnchor({0.5f, 1.f});
    node->SetPosition(node->position().x, -top);
  };

  struct Row {
    const char* name;
    const char* handler;
    std::string_view icon;
    const char* key;
  };
  // The order must match kSwitchTops and the indices 0, 1 and 2 used for the dialog's fields and
  // clicks below.
  const Row rows[] = {
      {"soundBtn", "OnClickSound", ui::sprite::kSoundOn, TextKeys::LABEL_SOUND},
      {"musicBtn", "OnClickMusic", ui::sprite::kMusicOn, TextKeys::LABEL_MUSIC},
      {"vibrateBtn", "OnClickVibrate", ui::sprite::kVibrationOn, TextKeys::LABEL_VIBRATION}};
  ui::KitButton* switches[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Made with the "on" icon whatever the setting; ShowSwitches puts in the stored state from
    // Start.
    ui::SwitchParts parts =
        ui::Switch(frame.panel, rows[i].name, rows[i].handler, rows[i].icon, " ", kRowWidth);
    localised::Follow(parts.button->label(), rows[i].key);
    place(parts.button, kSwitchTops[i]);
    switches[i] = parts.button;
  }

  eng::Text* languageName = nullptr;
  ui::KitButton* language = LanguageRow(frame.panel, &languageName);
  place(language, kLanguageTop);

  ui::KitButton* rate = ui::Button(frame.panel, "btnVote", "OnClickVote", {ui::sprite::kRate, " "},
                                   ui::ButtonStyle::Primary, {kRowWidth, 150.f}, {.shine = true});
  localised::Follow(rate->label(), TextKeys::TITLE_RATE_US);
  place(rate, kRateTop);

  // One parent for both buttons, so hiding it removes the pair in a single call.
  auto* section = eng::Node::New(frame.panel, "btnSection");
  section->SetSize(kRowWidth, 150.f);
  place(section, kSectionTop);
  // Two buttons of 370 centred at -195 and 195 cover -380 to -10 and 10 to 380, the full row width
  // with a gap of 20.
  ui::KitButton* restart =
      ui::Button(section, "BtnRestart", "OnClickRestart", {ui::sprite::kRestart, " "},
                 ui::ButtonStyle::Secondary, {370.f, 150.f}, {}, {-195.f, 0.f});
  localised::Follow(restart->label(), TextKeys::BTN_RESTART);
  ui::KitButton* home = ui::Button(section, "BtnHome", "OnClickHome", {ui::sprite::kHome, " "},
                                   ui::ButtonStyle::Green, {370.f, 150.f}, {}, {195.f, 0.f});
  localised::Follow(home->label(), TextKeys::BTN_HOME);

  // Sits on the root, so node() is the whole dialog when it closes and node()->parent() is the
  // layer in which OnClickLanguage opens the list.
  auto* dialog = frame.root->AddBehaviour<DialogOptions>();
  dialog->dialogTransform = frame.panel;
  dialog->soundBtn = switches[0];
  dialog->musicBtn = switches[1];
  dialog->vibrateBtn = switches[2];
  dialog->languageBtn = language;
  dialog->languageName = languageName;
  dialog->btnSection = section;
  // 1020 - 835 = 185, which cuts the card from 1185 to 1000. The margin under the last part stays
  // 90: 1185 - 1095 with the section, 1000 - 910 without it.
  dialog->sectionSpace = kSectionTop - kRateTop;
  switches[0]->onClick = [dialog] { dialog->OnClickSound(); };
  switches[1]->onClick = [dialog] { dialog->OnClickMusic(); };
  switches[2]->onClick = [dialog] { dialog->OnClickVibrate(); };
  language->onClick = [dialog] { dialog->OnClickLanguage(); };
  rate->onClick = [dialog] { dialog->OnClickVote(); };
  restart->onClick = [dialog] { dialog->OnClickRestart(); };
  home->onClick = [dialog] { dialog->OnClickHome(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  return dialog;
}
