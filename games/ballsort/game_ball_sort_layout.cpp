// The ball sort screen's layout in the art kit's look.
#include "games/ballsort/game_ball_sort_layout.h"

#include <algorithm>
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "games/ballsort/ball_guide_sc.h"
#include "games/ballsort/ball_sc.h"
#include "games/ballsort/ball_sprites.h"
#include "games/ballsort/level_done_panel_sc.h"
#include "games/ballsort/rules/bottle_layout.h"
#include "games/ballsort/rules/sort_level.h"
#include "rewards/coin_item.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"
#include "shell/game_screen_layout.h"

namespace {

constexpr float kRoundButton = 112.f;
// The button positions in Header are hand-placed for this size: centres at -418 and -250 are 168
// apart, which leaves a 38-unit gap between two 130-unit buttons. A larger value eats into that
// gap, so move the x positions along with it.
constexpr float kPlayButton = 130.f;

// The size is a box: with the aspect kept, the sprite fits inside it instead of stretching. The
// position is relative to the parent, and the image is returned so that callers can hide it or
// move its pivot.
eng::Image* Picture(eng::Node* parent, const char* name, std::string_view sprite, eng::Vec2 size,
                    eng::Vec2 position = {0, 0}) {
  auto* image = eng::Node::New<eng::Image>(parent, name, std::string(sprite));
  image->SetSize(size);
  image->SetPreserveAspect(true);
  image->SetPosition(position);
  return image;
}

// The listener is tied to a key, not to a fixed string, so the label can be refreshed when the
// language changes. Returning the same text lets the call wrap ui::Label directly.
eng::Text* Localised(eng::Text* text, const char* key) {
  text->AddBehaviour<LanguageChangeListner>(key);
  return text;
}

// Board and GuideLayer are siblings under BoardFit, so a move or scale of BoardFit carries the
// bottles and the guide's pointer together, and the pointer keeps its place over a bottle.
void BoardArea(eng::Node* canvas) {
  eng::Node* fit = eng::Node::New(canvas, "BoardFit");
  fit->SetSize(0, 0);
  eng::Node* board = eng::Node::New(fit, "Board");
  board->SetSize(1000, 1400);
  // The guide's pointer is drawn over the bottles, whichever of them comes last.
  eng::Node* guide = eng::Node::New(fit, "GuideLayer");
  guide->SetSize(0, 0);
  auto* cursor = Picture(guide, "guideCursor", ui::sprite::kHand, {170, 170});
  // The finger tip is the point the pointer is placed at.
  cursor->SetPivot({0.44f, 0.95f});
  cursor->SetActive(false);
}

// These three hang on the top anchor and not on GameHeader, so hiding or fading the header leaves
// them alone. The handler strings have to match the screen's method names.
void TopRow(eng::Node* top) {
  ui::IconButton(top, "BtnOptions", "OnClickOptions", ui::sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-462, GameBallSortLayout::TOP_ROW_Y});
  ui::IconButton(top, "BtnDaily", "OnClickDailyTask", ui::sprite::kTask, kRoundButton,
                 ui::ButtonStyle::Primary, {-328, GameBallSortLayout::TOP_ROW_Y});
  CoinItem::Create(top, "OnClickCoinItem", {330, 100}, {338, GameBallSortLayout::TOP_ROW_Y});
}

// The level, its bonus badge and the play buttons: hidden on the first level, faded out under the
// level-done panel.
void Header(eng::Node* top) {
  // A zero-size node at the anchor's origin: its children use the same coordinates as the rows
  // built straight on the top anchor, while one alpha or active flag covers the whole group.
  eng::Node* header = eng::Node::New(top, "GameHeader");
  header->SetSize(0, 0);
  const float row = GameBallSortLayout::BUTTON_ROW_Y;

  eng::Text* level = ui::Label(header, "LevelText", "", {62.f, true, ui::color::kSkyInk},
                               {300, 100}, {-10, GameBallSortLayout::TOP_ROW_Y});
  level->SetWrap(false);
  ui::Label(header, "ParText", "", {38.f, true, ui::color::kSkyInk}, {300, 50},
            {-10, GameBallSortLayout::TOP_ROW_Y - 62})
      ->SetWrap(false);
  Picture(header, "BonusLevelIcon", ballsort::sprite::kBonus, {76, 76},
          {-222, GameBallSortLayout::TOP_ROW_Y})
      ->SetActive(false);

  ui::IconButton(header, "BtnRestart", "OnClickRestart", ui::sprite::kRestart, kPlayButton,
                 ui::ButtonStyle::Secondary, {-418, row});

  ui::KitButton* undo = ui::IconButton(header, "BtnUndo", "OnClickUndo", ballsort::sprite::kUndo,
                                       kPlayButton, ui::ButtonStyle::Secondary, {-250, row});
  // The pill is a child of the button, so it follows the button's pulse. Its centre is 68 below
  // the button's, whose lower edge is at -65, so it straddles that edge. The price is written once
  // here from UNDO_PRICE; a price that varied during play would need a text update.
  ui::Surface* price = ui::Panel(undo, "Price", {112, 50}, ui::PanelStyle::Glass, {0, -68});
  Picture(price, "Coin", ui::sprite::kCoin, {38, 38}, {-30, 0});
  ui::Label(price, "PriceText", std::to_string(UtilsBall::UNDO_PRICE),
            {34.f, true, ui::color::kGold}, {56, 44}, {18, 0});

  ui::KitButton* hint =
      ui::IconButton(header, "BtnHint", "OnClickHint", ballsort::sprite::kHint, kPlayButton,
                     ui::ButtonStyle::Primary, {GameBallSortLayout::HINT_X, row});
  ui::Surface* hintPrice = ui::Panel(hint, "Price", {112, 50}, ui::PanelStyle::Glass, {0, -68});
  Picture(hintPrice, "Coin", ui::sprite::kCoin, {38, 38}, {-30, 0});
  ui::Label(hintPrice, "PriceText", std::to_string(UtilsBall::HINT_PRICE),
            {34.f, true, ui::color::kGold}, {56, 44}, {18, 0});

  ui::KitButton* add =
      ui::IconButton(header, "BtnAddBottle", "OnClickAddBottle", ballsort::sprite::kAddBottle,
                     kPlayButton, ui::ButtonStyle::Green, {GameBallSortLayout::ADD_BOTTLE_X, row});
  ui::Surface* count = ui::Panel(add, "Count", {96, 54}, ui::PanelStyle::Glass, {44, 52});
  ui::Label(count, "CountText", "", {38.f, true, ui::color::kOnColor}, {84, 48});
  // The badge sits at the same offset as the count panel, so the two are meant to take turns: show
  // one and hide the other. The count is the one active after the build.
  Picture(add, "AdBadge", ui::sprite::kAdvert, {96, 59}, {44, 52})->SetActive(false);
}

// Built on the top anchor, outside GameHeader, so it can fade on its own. At 270 wide it spans
// -135 to 135 in the button row, 50 clear of the undo button's right edge at -185.
void SkipButton(eng::Node* top) {
  ui::ButtonOptions options;
  options.advertBadge = true;
  ui::KitButton* skip = ui::Button(
      top, "BtnSkip", "OnClickSkip",
      ui::ButtonContent(ballsort::sprite::kSkip, GetLocaleString(TextKeys::BTN_SKIP)),
      ui::ButtonStyle::Advert, {270, 120}, options, {0, GameBallSortLayout::BUTTON_ROW_Y});
  // The text set at creation serves the first display, and the listener keeps it in step with the
  // language. A button may have no label, hence the check.
  if (eng::Text* label = skip->label()) Localised(label, TextKeys::BTN_SKIP);
  skip->SetActive(false);
}

// The hand under the add-bottle button, moved by the controller; the label above the strip.
void NoMoveHint(eng::Node* top, eng::Node* bottom) {
  eng::Node* hint = eng::Node::New(top, "NoMoveHint");
  hint->SetSize(0, 0);
  // With the origin on the button row, the controller's hand offsets count from the row's centre.
  // A finger tip at y -70 (HINT_HAND_TO) stops 5 units under the lower edge of a 130-unit button.
  hint->SetPosition(0, GameBallSortLayout::BUTTON_ROW_Y);
  auto* hand = Picture(hint, "HintHand", ui::sprite::kHand, {140, 140});
  hand->SetPivot({0.44f, 0.95f});
  hint->SetActive(false);

  // The label hangs on the bottom anchor and the hand on the top one, so each has its own active
  // flag and both must be switched together. The pill's half height is 52, so a centre at 72
  // leaves 20 units above BANNER_STRIP.
  ui::Surface* pill = ui::Panel(bottom, "NoMoveLabel", {620, 104}, ui::PanelStyle::Glass,
                                {0, GameScreenLayout::BANNER_STRIP + 72.f});
  Localised(ui::Label(pill, "NoMoveText", "", {52.f, true, ui::color::kGold}, {560, 84}),
            TextKeys::BALL_NO_MOVE);
  pill->SetActive(false);
}

void LevelBanner(eng::Node* canvas) {
  eng::Node* anchor = eng::Node::New(canvas, "BannerAnchor");
  anchor->SetSize(0, 0);
  // The resting offset lives on the anchor, which leaves the banner's own position at zero, free
  // for the rise and exit to animate around.
  anchor->SetPosition(0, 40);
  eng::Node* banner = eng::Node::New(anchor, "LevelBanner");
  banner->SetSize(900, 340);
  // A dark card behind the words: they pass over the sky and the bottles alike.
  ui::Surface* card = ui::Panel(banner, "BannerCard", {900, 340}, ui::PanelStyle::Glass);
  ui::SurfaceLook look = card->look();
  look.body = ui::color::kToast;
  look.radius = 60.f;
  card->SetLook(look);
  // Created before BannerText so that it is drawn beneath it, shifted 6 right and 8 down. Both
  // labels must be given the same words, or the shadow no longer matches.
  ui::Label(banner, "BannerShadow", "", {132.f, true, eng::Color::Hex(0x1B2A57, 0.45f)}, {900, 330},
            {6, -8});
  ui::Label(banner, "BannerText", "", {132.f, true, ui::color::kOnColor}, {900, 330});
  ui::Label(banner, "BannerPar", "", {64.f, true, ui::color::kSkyInk}, {900, 90}, {0, -190});
  banner->SetAlpha(0.f);
  banner->SetActive(false);
}

void GuidePanel(eng::Node* top) {
  ui::SurfaceLook look = ui::PanelLook(ui::PanelStyle::Glass);
  look.body = ui::color::kToast;
  look.radius = 48.f;
  auto* panel = eng::Node::New<ui::Surface>(top, "GuidePanel", look);
  panel->SetSize(960, 250);
  panel->SetPosition(0, -490);
  // The title covers y 32 to 108 and the text below it 27 to -103, inside the panel's half height
  // of 125. A taller title or a third line of text needs a new split.
  ui::Label(panel, "GuideTitle", "", {62.f, true, ui::color::kGold}, {900, 76}, {0, 70});
  eng::Text* text =
      ui::Label(panel, "GuideText", "", {46.f, false, ui::color::kOnColor}, {900, 130}, {0, -38});
  text->SetLineSpacing(1.1f);
  panel->AddBehaviour<BallGuideSc>();
  panel->SetActive(false);
}

void LevelDonePanel(eng::Node* canvas) {
  eng::Node* panel = eng::Node::New(canvas, "LevelDonePanel");
  panel->SetStretch(true);
  // Clear, but it takes every touch: the finished bottles are for looking at.
  auto* blocker = eng::Node::New<eng::Image>(panel, "Blocker");
  blocker->SetStretch(true);
  blocker->SetColor(eng::Color::Clear());
  blocker->SetRaycastTarget(true);

  // Golden sparkles falling from the top, gone before they reach the buttons.
  eng::ParticleSettings confetti;
  confetti.sprite = std::string(ui::sprite::kSparkle);
  confetti.burst = 36;
  confetti.rate = 14.f;
  confetti.duration = 2.f;
  confetti.lifetimeMin = 1.f;
  confetti.lifetimeMax = 1.8f;
  confetti.speedMin = 150.f;
  confetti.speedMax = 420.f;
  confetti.direction = -90.f;
  confetti.spread = 70.f;
  // The longest fall is 420 x 1.8 + 0.5 x 260 x 1.8², about 1177 units. From y 900, less half the
  // 40-unit emit area, that ends near -297, above the buttons' top edge at -485. Raising speed,
  // lifetime or gravity uses up that margin.
  confetti.gravity = {0.f, -260.f};
  confetti.emitArea = {1000.f, 40.f};
  confetti.sizeStart = 44.f;
  confetti.sizeEnd = 10.f;
  confetti.colorStart = ui::color::kGold;
  confetti.colorEnd = eng::Color::Hex(0xFFFFFF, 0.f);
  auto* effect2 = eng::Node::New<eng::ParticleEffect>(panel, "Effect2", confetti);
  effect2->SetPosition(0, 900);

  eng::Node* header = eng::Node::New(panel, "Header");
  header->SetSize(820, 170);
  header->SetPosition(LevelDonePanelSc::HEADER_TO);
  // The sparkles are added before the ribbon, so the ribbon is drawn over them. The lines after
  // this one adjust the effect's settings in place, widening the burst to nearly the ribbon's
  // width.
  eng::ParticleEffect* effect1 = ui::SparkleBurst(header, "Effect1", 2.2f);
  effect1->settings().emitArea = {700.f, 120.f};
  effect1->settings().burst = 30;
  ui::Surface* ribbon = ui::Panel(header, "Ribbon", {820, 150}, ui::PanelStyle::TitleBar);
  Localised(ui::Label(ribbon, "Title", "", ui::text::kHeading, {740, 110}, {0, 6}),
            TextKeys::TITLE_LEVEL_COMPLETE);

  // The stars the moves earned and the moves beside par.
  eng::Node* result = eng::Node::New(panel, "Result");
  result->SetSize(820, 250);
  result->SetPosition(0, LevelDonePanelSc::RESULT_Y);
  // i - 1 gives -1, 0 and 1, so the stars stand one STAR_SPACING apart around the centre, the
  // middle one 20 higher. They start empty, and the names Star0 to Star2 are how each can be found
  // later.
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1.f) * LevelDonePanelSc::STAR_SPACING;
    Picture(result, ("Star" + std::to_string(i)).c_str(), ballsort::sprite::kStarEmpty,
            {LevelDonePanelSc::STAR_SIZE, LevelDonePanelSc::STAR_SIZE}, {x, i == 1 ? 40.f : 20.f});
  }
  // On a glass pill, so the line reads over whatever bottles stand behind it.
  ui::Surface* moves = ui::Panel(result, "MovesPill", {640, 84}, ui::PanelStyle::Glass,
                                 {0, LevelDonePanelSc::MOVES_Y - LevelDonePanelSc::RESULT_Y});
  ui::Label(moves, "MovesText", "", {52.f, true, ui::color::kOnColor}, {600, 70});

  ui::Surface* gems = ui::Panel(panel, "GemSection", {340, 120}, ui::PanelStyle::Glass, {0, -330});
  Picture(gems, "Gem", ui::sprite::kCoin, {100, 100}, {-90, 4});
  ui::Label(gems, "GemAmount", "", {72.f, true, ui::color::kGold}, {170, 100}, {50, 0});

  eng::Node* buttons = eng::Node::New(panel, "BtnSection");
  buttons->SetSize(900, 170);
  buttons->SetPosition(0, -560);
  // The 440-wide button spans -220 to 220 and the 140-unit ones beside it start at 270 from the
  // centre, which leaves 50 on each side.
  ui::KitButton* next =
      ui::Button(buttons, "BtnNext", "OnClickNextLevel",
                 ui::ButtonContent(ballsort::sprite::kNext, GetLocaleString(TextKeys::BTN_NEXT)),
                 ui::ButtonStyle::Green, {440, 150});
  if (eng::Text* label = next->label()) Localised(label, TextKeys::BTN_NEXT);
  ui::IconButton(buttons, "BtnHome", "OnClickHome", ui::sprite::kHome, 140,
                 ui::ButtonStyle::Secondary, {-340, 0});
  ui::IconButton(buttons, "BtnShare", "OnClickShare", ballsort::sprite::kShare, 140,
                 ui::ButtonStyle::Primary, {340, 0});

  panel->AddBehaviour<LevelDonePanelSc>();
  panel->SetActive(false);
}

}  // namespace

// Fits the bottles into the canvas between the margins. It measures the content in unscaled board
// units around the board's centre, takes the tightest of the limits as the scale, then shifts the
// result so that its middle meets the middle of the free area. The canvas must be larger than its
// margins, otherwise the scale turns negative.
GameBallSortLayout::BoardFrame GameBallSortLayout::FrameFor(int bottleCount, int capacity,
                                                            eng::Vec2 canvas) {
  const BottleLayout layout(bottleCount, capacity);
  const float rowHeight = static_cast<float>(UtilsBall::BALL_SIZE * capacity + 200);
  // Rows are centred on zero: one row sits at 0, two rows at plus and minus half a row height.
  const float topRow = (layout.row - 1) * 0.5f * rowHeight;
  // The top edge is that of a lifted ball, not of the bottle, so a selected ball in the top row
  // still fits.
  const float top = topRow + UtilsBall::LiftedPos(capacity).y + BallSc::BALL_DIAMETER * 0.5f;
  const float bottom = -topRow - UtilsBall::ArtFor(capacity).bodySize.y * 0.5f;
  // A row that isn't full counts just the bottles it has, so three bottles are not shrunk for a
  // wider layout. The floor of 1 matters for an empty board: zero columns would make the width -20
  // and the scale negative.
  const int columns = std::max(1, std::min(layout.col, bottleCount));
  const float width =
      static_cast<float>((columns - 1) * (UtilsBall::BOTTLE_WIDTH + 20) + UtilsBall::BOTTLE_WIDTH);

  const float availTop = canvas.y * 0.5f - BOARD_TOP_MARGIN;
  const float availBottom = -canvas.y * 0.5f + BOARD_BOTTOM_MARGIN;
  // Canvases wider than 1080 are treated as 1080, so the bottles don't spread out on wide screens.
  const float availWidth = std::min(canvas.x, 1080.f) - 2.f * BOARD_SIDE_MARGIN;
  BoardFrame frame;
  // layout.scale is divided out because it is applied on top of the frame's scale. BOARD_MAX_FIT
  // stops a board of few bottles from growing too large.
  frame.scale = std::min({BOARD_MAX_FIT, (availTop - availBottom) / (layout.scale * (top - bottom)),
                          availWidth / (layout.scale * width)});
  // The content is not symmetric, as the lifted ball adds height at the top. With a top of 500, a
  // bottom of -300 and a combined scale of 0.5, its middle is at 100 and the frame moves down by
  // 50.
  frame.y = (availTop + availBottom) * 0.5f - frame.scale * layout.scale * (top + bottom) * 0.5f;
  return frame;
}

// The same fit for the regrouped, finished bottles, into the band between DONE_BAND_BOTTOM and
// DONE_BAND_TOP. Here boardScale must already hold the whole scale around the bottles, since
// layout.scale is not multiplied in as it is in FrameFor.
GameBallSortLayout::BoardFrame GameBallSortLayout::DoneFrameFor(int count, int capacity,
                                                                float boardScale, float raise) {
  const BottleLayout layout(count, capacity);
  const float rowHeight = static_cast<float>(UtilsBall::BALL_SIZE * capacity + 200);
  const float topRow = (layout.row - 1) * 0.5f * rowHeight;
  const BottleArt art = UtilsBall::ArtFor(capacity);
  // A finished bottle wears its cap above its body.
  const float top = topRow + raise + art.capPos.y + BallSc::BALL_DIAMETER * 0.25f;
  const float bottom = -topRow + raise - art.bodySize.y * 0.5f;
  const float band = DONE_BAND_TOP - DONE_BAND_BOTTOM;
  BoardFrame frame;
  // raise is added to both edges, so it cancels out of the height and affects just the y below.
  // The cap of 1 means the bottles shrink to fit but don't grow: a height of 800 in a band of 600
  // gives 0.75.
  frame.scale = std::min(1.f, band / (boardScale * (top - bottom)));
  frame.y =
      (DONE_BAND_TOP + DONE_BAND_BOTTOM) * 0.5f - frame.scale * boardScale * (top + bottom) * 0.5f;
  return frame;
}

// Creation order is drawing order. The hint's hand comes after the header so that it lies over the
// buttons, and the level-done panel comes last among the screen's own parts so that its blocker
// covers the board and the play buttons.
void GameBallSortLayout::Build(eng::Node& root) {
  eng::Node* canvas = GameScreenLayout::Begin(root);
  BoardArea(canvas);
  eng::Node* top = GameScreenLayout::Anchored(canvas, "Top", {0.5f, 1.f});
  eng::Node* bottom = GameScreenLayout::Anchored(canvas, "Bottom", {0.5f, 0.f});
  TopRow(top);
  Header(top);
  SkipButton(top);
  NoMoveHint(top, bottom);
  GuidePanel(top);
  LevelBanner(canvas);
  LevelDonePanel(canvas);
  GameScreenLayout::End(canvas);
}
