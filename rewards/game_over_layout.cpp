// An end-of-game dialog's layout: the score on top, the best below it, then the reward, whose
// buttons the restart and home buttons replace once it is paid.
#include "rewards/game_over_layout.h"

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/localised_text.h"
#include "rewards/message_dialog.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Builds the node tree of an end-of-game dialog: Build makes the frame, four helpers stack score,
// best, reward and buttons down the panel at the heights below, and a dialog layer and a toast
// complete the tree. No click is wired here. GameOverFlow finds nodes by name and buttons by
// handler string when it is attached, so those strings are a contract between the two, and the
// tree has to be finished first. Texts with a key carry a language listener, while the numbers
// start as placeholders that GameOverFlow overwrites.
constexpr float kScoreY = 330.f;
constexpr float kBestY = 120.f;
constexpr float kRewardY = -90.f;
constexpr float kButtonsY = -330.f;
// Restart and home come where the reward's buttons were, under the reward they leave in view.
constexpr float kButtonSectionY = kButtonsY;

void ScoreSection(eng::Node* panel) {
  eng::Node* section = eng::Node::New(panel, "scoreSection");
  section->SetSize(800, 260);
  section->SetPosition(0, kScoreY);
  localised::Label(section, "ScoreLabel", TextKeys::LABEL_SCORE, ui::text::kBodyBold, {600, 70},
                   {0, 85});
  ui::Label(section, "scoreText", "0", {140.f, true, ui::color::kInk}, {700, 190}, {0, -40});

  // The new-best ribbon hangs at the score's upper right, tilted.
  eng::Node* icon = eng::Node::New(section, "newBestIcon");
  // Ribbon and crown are children of this node, so GameOverFlow pops both by scaling it alone.
  icon->SetSize(300, 120);
  // Low enough that the crown stays clear of the title ribbon above.
  icon->SetPosition(255, 50);
  icon->SetRotation(-12.f);
  ui::Surface* ribbon = ui::Panel(icon, "Ribbon", {290, 84}, ui::PanelStyle::TitleBar);
  // look is a copy, so the changed colours do not reach the ribbon until SetLook.
  ui::SurfaceLook look = ribbon->look();
  look.body = ui::color::kDanger;
  look.lip = ui::color::kDangerLip;
  // No gloss: the small tilted words cross the whole ribbon.
  look.gloss = 0.f;
  ribbon->SetLook(look);
  localised::Label(ribbon, "NewBestText", TextKeys::LABEL_NEW_BEST,
                   {40.f, true, ui::color::kOnColor}, {250, 60}, {0, 5});
  auto* crown = eng::Node::New<eng::Image>(icon, "Crown", std::string(ui::sprite::kRank));
  crown->SetSize(90, 90);
  crown->SetPreserveAspect(true);
  crown->SetPosition(-145, 22);
  // The crown inherits the icon's -12, so 18 of its own leave it at +6 against the section.
  crown->SetRotation(18.f);
}

void BestSection(eng::Node* panel) {
  ui::Surface* section =
      ui::Panel(panel, "bestScoreSection", {560, 130}, ui::PanelStyle::Inset, {0, kBestY});
  section->SetMirrorsChildren(true);
  auto* crown = eng::Node::New<eng::Image>(section, "Crown", std::string(ui::sprite::kRank));
  crown->SetSize(86, 86);
  crown->SetPreserveAspect(true);
  crown->SetPosition(-205, 4);
  eng::Text* label = localised::Label(section, "BestLabel", TextKeys::LABEL_BEST,
                                      ui::text::kBodyBold, {170, 70}, {-85, 0});
  label->SetAlignment(eng::HAlign::Left);
  eng::Text* best =
      ui::Label(section, "bestText", "0", {70.f, true, ui::color::kCoinInk}, {250, 100}, {130, 0});
  // The right edge stays at 130 + 125 = 255, inside the inset's 280, and the number grows to the
  // left while it counts up.
  best->SetAlignment(eng::HAlign::Right);
}

void RewardSection(eng::Node* panel) {
  // GameOverFlow switches this node as a whole, so whatever must stay in view after the payment
  // has to hang from the panel instead.
  eng::Node* section = eng::Node::New(panel, "rewardSection");
  section->SetSize(820, 460);
  section->SetPosition(0, kRewardY);
  // The amount shows from the start, so the card is full while the score counts; only the
  // buttons wait for the count.
  ui::Surface* box =
      ui::Panel(section->parent(), "RewardBox", {440, 150}, ui::PanelStyle::Inset, {0, kRewardY});
  auto* coin = eng::Node::New<eng::Image>(box, "coinIcon", std::string(ui::sprite::kCoin));
  coin->SetSize(120, 120);
  coin->SetPreserveAspect(true);
  coin->SetPosition(-140, 0);
  eng::Text* amount =
      ui::Label(box, "coinAddText", "+0", {80.f, true, ui::color::kCoinInk}, {270, 120}, {60, 0});
  // Left-aligned from x -75, next to the coin's right edge at -80, the text grows away from the
  // coin when "+20" becomes "+20 × 3".
  amount->SetAlignment(eng::HAlign::Left);

  // Positions are relative to the section, so its own height is taken off again: -330 - (-90)
  // gives -240 inside a section at -90, which is -330 on the panel, the height of restart and
  // home.
  ui::KitButton* collect =
      ui::Button(section, "BtnCollect", "OnClickDefaultBonus", " ", ui::ButtonStyle::Green,
                 {360, 150}, {}, {-200, kButtonsY - kRewardY});
  collect->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_COLLECT);
  ui::KitButton* watch = ui::Button(
      section, "BtnWatch", "OnClickWatch", {ui::sprite::kAdvert, " "}, ui::ButtonStyle::Advert,
      {400, 150}, {.advertBadge = false, .shine = true}, {200, kButtonsY - kRewardY});
  watch->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_CLAIM_TRIPLE);
}

void ButtonSection(eng::Node* panel) {
  // This row takes the place of the reward's buttons. GameOverFlow keeps it inactive from OnShow
  // until the payment is over, so the two rows do not show together.
  eng::Node* section = eng::Node::New(panel, "buttonSection");
  section->SetSize(820, 170);
  section->SetPosition(0, kButtonSectionY);
  ui::KitButton* home = ui::Button(section, "BtnHome", "OnClickHome", {ui::sprite::kHome, " "},
                                   ui::ButtonStyle::Secondary, {360, 150}, {}, {-200, 0});
  home->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_HOME);
  ui::KitButton* restart =
      ui::Button(section, "BtnRestart", "OnClickRestart", {ui::sprite::kRestart, " "},
                 ui::ButtonStyle::Primary, {380, 150}, {}, {200, 0});
  restart->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_RESTART);
}

}  // namespace

eng::Node* GameOverLayout::Build(eng::Node* dialogLayer, std::string name,
                                 const GameOverLayoutOptions& options) {
  // A null titleKey falls back to the game-over title. The same key goes to the listener, so the
  // first text and later translations agree.
  const char* titleKey = options.titleKey ? options.titleKey : TextKeys::TITLE_GAME_OVER;
  // The frame gets no close button: GameOverFlow has handlers for collect, advert, restart and
  // home, but none for closing.
  ui::DialogParts frame = ui::DialogFrame(
      dialogLayer, std::move(name), PANEL_SIZE,
      {.title = GetLocaleString(titleKey), .closeButton = false, .rest = options.rest});
  frame.title->AddBehaviour<LanguageChangeListner>(titleKey);
  ScoreSection(frame.panel);
  BestSection(frame.panel);
  RewardSection(frame.panel);
  ButtonSection(frame.panel);

  // The coin reward dialog opens in this layer, which is added to the root after the panel so that
  // its content lies above it.
  auto* layer = eng::Node::New(frame.root, "dialogLayer");
  layer->SetStretch(true);
  layer->SetBlocksWhenOccupied(true);
  // Half of the 1120 height plus 110 places the toast 670 below the resting point. The returned
  // pointer can be dropped, as GameOverFlow looks the toast up by its default name.
  MessageDialog::Create(frame.root, {0.f, options.rest.y - PANEL_SIZE.y * 0.5f - 110.f});
  return frame.root;
}
