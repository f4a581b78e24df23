// Hub layout in the art kit's look.
#include "shell/game_index_layout.h"

#include <string>
#include <string_view>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/coin_item.h"
#include "rewards/message_dialog.h"
#include "rewards/online_gift.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

namespace sprite = ui::sprite;

// Rows measured from the canvas edges; cards from its centre.
constexpr float kTopBarY = -100.f;
constexpr float kTitleRowY = -290.f;
// Five cards in three rows: two, two, and the last one centred.
constexpr eng::Vec2 kCardSize{460.f, 360.f};
// Half the distance between the two columns. With cards 460 wide the left column spans -480 to -20
// and the right 20 to 480, which leaves a 40 gap in the middle.
constexpr float kCardX = 250.f;
// Distance between row centres: 360 of card height plus a 25 gap.
constexpr float kCardY = 385.f;
// Moves all three rows down together, so their centres lie at 350, -35 and -420 from the canvas
// centre. On a canvas 1920 high the last card ends 360 above the bottom edge, clear of the round
// buttons, whose tops are at 310.
constexpr float kCardsCentreY = -35.f;
constexpr float kRoundButton = 120.f;
constexpr float kBottomRowY = GameIndexLayout::BANNER_STRIP + 100.f;
constexpr float kToastY = GameIndexLayout::BANNER_STRIP + 290.f;

// A node of zero size pinned to a point of the parent, given as fractions with y upwards, so {0,
// 1} is the top left corner. Children placed under it use plain offsets from that point, which is
// why positions below the top edge are negative.
eng::Node* Anchored(eng::Node* parent, const char* name, eng::Vec2 anchor) {
  auto* node = eng::Node::New(parent, name);
  node->SetAnchor(anchor);
  node->SetSize(0, 0);
  return node;
}

// The callers set the wording once while building. This leaves the key on the text as well, so the
// wording can be looked up again when the language changes.
void Localize(eng::Text* text, const char* key) {
  text->AddBehaviour<LanguageChangeListner>(key);
}

// One game card. The handler is only a string here: GameScreen::BindButtons later matches it
// against the screen's table, so a misspelt one leaves the button without an action. The hub finds
// its result texts by name, so bestName has to stay in step with that lookup.
struct Entry {
  const char* name;
  const char* handler;
  std::string_view picture;
  const char* titleKey;
  const char* bestName;
  eng::Vec2 at;
};

// Builds one card from the kit, then rearranges its result pill to make room for a trophy. The
// position is relative to the "Games" node, and order, counted from 0, only sets when the card
// pops in.
void GameCard(eng::Node* parent, const Entry& e, int order) {
  ui::EntryCardParts card = ui::EntryCard(parent, e.name, e.handler, e.picture,
                                          GetLocaleString(e.titleKey), kCardSize, e.at);
  Localize(card.title, e.titleKey);
  // The best result sits right of a small trophy in its pill.
  card.best->SetName(e.bestName);
  // The pill is reached as the parent of the result text, so this depends on how the kit nests the
  // two.
  eng::Node* pill = card.best->parent();
  const eng::Vec2 pillSize = pill->size();
  const float trophy = pillSize.y * 0.78f;
  auto* icon = eng::Node::New<eng::Image>(pill, "Trophy", std::string(sprite::kRank));
  icon->SetSize(trophy, trophy);
  icon->SetPreserveAspect(true);
  // Positions are measured from the pill's centre. The trophy's left edge lands 22 inside the
  // pill, and half its width is added because the icon is placed by its own centre.
  icon->SetPosition(-pillSize.x * 0.5f + 22.f + trophy * 0.5f, 0);
  // The text starts 8 after the trophy (30 against 22) and stops 30 before the right end. A pill
  // of 200 x 50 gives a trophy of 39, a left edge of -31, a right edge of 70, and so a text 101
  // wide centred at 19.5. The pill must be wider than the trophy plus 60, or the width turns
  // negative.
  const float left = -pillSize.x * 0.5f + 30.f + trophy;
  const float right = pillSize.x * 0.5f - 30.f;
  card.best->SetSize(right - left, card.best->size().y);
  card.best->SetPosition((left + right) * 0.5f, 0);

  // The cards pop in one after another when the hub opens.
  card.button->SetScale(0.86f);
  // Each card waits 0.05 s longer than the one before. With five cards the last starts at 0.2 s
  // and settles at 0.55 s.
  eng::tw::Scale(card.button, 1.f, 0.35f).SetEase(eng::Ease::OutBack).SetDelay(0.05f * order);
}

void TopBar(eng::Node* canvas) {
  eng::Node* topLeft = Anchored(canvas, "TopLeft", {0.f, 1.f});
  eng::Node* topRight = Anchored(canvas, "TopRight", {1.f, 1.f});
  eng::Node* top = Anchored(canvas, "Top", {0.5f, 1.f});

  CoinItem::Create(topLeft, "OnClickCoinItem", {380, 110}, {250, kTopBarY});
  // The two round buttons are 120 wide with centres 140 apart, which leaves 20 between them and 40
  // to the screen edge.
  ui::IconButton(topRight, "BtnOptions", "OnClickOptions", sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-100, kTopBarY});
  ui::IconButton(topRight, "BtnRank", "OnClickRank", sprite::kRank, kRoundButton,
                 ui::ButtonStyle::Secondary, {-240, kTopBarY});

  OnlineGift::Create(topLeft, {125, kTitleRowY}, 150.f);

  // The title in deep blue, which reads on the pale sky (white does not), lifted by a soft white
  // edge below it.
  const eng::Vec2 titleBox{640, 130};
  // Made before the title, so that the title is drawn over it, and 6 lower, so that only its edge
  // shows.
  eng::Text* shadow =
      ui::Label(top, "TitleShadow", GetLocaleString(TextKeys::APP_TITLE),
                {96.f, true, eng::Color::Hex(0xFFFFFF, 0.7f)}, titleBox, {0, kTitleRowY - 6.f});
  // The shadow follows the same key as the title; otherwise a language change would leave the old
  // words showing behind the new ones.
  Localize(shadow, TextKeys::APP_TITLE);
  eng::Text* title = ui::Label(top, "Title", GetLocaleString(TextKeys::APP_TITLE),
                               {96.f, true, ui::color::kSkyInk}, titleBox, {0, kTitleRowY});
  Localize(title, TextKeys::APP_TITLE);

  ui::KitButton* daily = ui::BareIconButton(topRight, "BtnDaily", "OnClickDaily", sprite::kTask,
                                            {140, 140}, {-120, kTitleRowY});
  ui::Badge(daily, {52, 52});
}

void GameCards(eng::Node* canvas) {
  auto* games = eng::Node::New(canvas, "Games");
  games->SetPosition(0, kCardsCentreY);
  // The box that just encloses the grid: 960 x 1130. It fits the 1080 width with 60 to spare on
  // either side.
  games->SetSize(2 * kCardX + kCardSize.x, 2 * kCardY + kCardSize.y);
  const Entry entries[] = {{"Entry1010",
                            "OnClick1010",
                            sprite::kGameBlock,
                            TextKeys::GAME_BLOCK_PUZZLE,
                            "bestOf1010",
                            {-kCardX, kCardY}},
                           {"EntryDrop2048",
                            "OnClickDrop2048",
                            sprite::kGameDrop,
                            TextKeys::GAME_DROP_NUMBERS,
                            "bestOfDrop2048",
                            {kCardX, kCardY}},
                           {"EntrySlide",
                            "OnPlaySlidePuzzle",
                            sprite::kGameSlide,
                            TextKeys::GAME_SLIDING_PUZZLE,
                            "bestOfSlide",
                            {-kCardX, 0.f}},
                           {"EntryBallSort",
                            "OnPlayBallSort",
                            sprite::kGameBallSort,
                            TextKeys::GAME_BALL_SORT,
                            "bestOfBallSort",
                            {kCardX, 0.f}},
                           {"EntryDiceMerge",
                            "OnPlayDiceMerge",
                            sprite::kGameDice,
                            TextKeys::GAME_DICE_MERGE,
                            "bestOfDice",
                            {0.f, -kCardY}}};
  // The order of the table is also the order of the pop-in: left to right, top to bottom.
  int order = 0;
  for (const Entry& e : entries) GameCard(games, e, order++);
}

void BottomRow(eng::Node* canvas) {
  eng::Node* bottom = Anchored(canvas, "Bottom", {0.5f, 0.f});
  // The sound and vibration buttons start with their "on" pictures whatever the player's setting
  // is; nothing here reads it.
  ui::IconButton(bottom, "BtnSound", "OnClickSound", sprite::kSoundOn, kRoundButton,
                 ui::ButtonStyle::Green, {-180, kBottomRowY});
  ui::IconButton(bottom, "BtnVibrate", "OnClickVibrate", sprite::kVibrationOn, kRoundButton,
                 ui::ButtonStyle::Green, {0, kBottomRowY});
  ui::IconButton(bottom, "BtnVote", "OnClickVote", sprite::kRate, kRoundButton,
                 ui::ButtonStyle::Primary, {180, kBottomRowY});
}

}  // namespace

// Later children are drawn over earlier ones, so the order of the calls is the stacking order:
// background, rows, dialogs, toast.
void GameIndexLayout::Build(eng::Node& root) {
  auto* canvas = eng::Node::New(&root, "Canvas");
  canvas->SetStretch(true);
  ui::ScreenBackground(canvas);
  TopBar(canvas);
  GameCards(canvas);
  BottomRow(canvas);

  // GameScreen::InitScreen looks this node up by name and opens the shared dialogs as its
  // children.
  auto* layer = eng::Node::New(canvas, "dialogLayer");
  layer->SetStretch(true);
  layer->SetBlocksWhenOccupied(true);
  // Above the dialogs, so a toast is read over whatever is open.
  eng::Node* toastAnchor = Anchored(canvas, "ToastAnchor", {0.5f, 0.f});
  MessageDialog::Create(toastAnchor, {0, kToastY});
}
