// The dice merge screen's layout in the art kit's look.
#include "games/dice/game_merged_layout.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/dice/merged_grid_sc.h"
#include "games/dice/rules/utils_merged.h"
#include "rewards/coin_item.h"
#include "shell/game_screen_layout.h"

namespace {

// Rows of the top, measured down from the canvas's top edge.
constexpr float kButtonRowY = -100.f;
// The 112 high star centred here reaches from 176 to 288 below the edge, 20 clear of the round
// buttons, which end at 156.
constexpr float kLevelRowY = -232.f;
constexpr float kScoreRowY = -350.f;
constexpr float kRoundButton = 112.f;
// 5 columns of 180 give 900 board units, or 828 on the canvas after the 0.92 scale.
constexpr float kBoardSide = UtilsMerged::COLS * UtilsMerged::BLOCK_SIZE;

// Gives the layer its parent's size and no offset, so one position means the same spot on each
// board layer and a view can change layers without conversion.
eng::Node* Layer(eng::Node* parent, const char* name) {
  eng::Node* layer = eng::Node::New(parent, name);
  layer->SetSize(parent->size());
  return layer;
}

// Builds the board from back to front: plate, cells, dice, merges, glows, effects and score texts.
// Creation order is drawing order, so moving a line here changes what covers what.
void Board(eng::Node* canvas) {
  eng::Node* board = eng::Node::New(canvas, "Board");
  board->SetSize(kBoardSide, kBoardSide);
  board->SetPosition(0, GameMergedLayout::BOARD_Y);
  board->SetScale(GameMergedLayout::BOARD_SCALE);
  auto* plate = eng::Node::New<eng::Image>(board, "BoardPlate", "Images/dice/board");
  // The plate is 950 wide against 900 for the cells, which leaves a rim of 25 on each side.
  plate->SetSize(GameMergedLayout::BOARD_FRAME, GameMergedLayout::BOARD_FRAME);

  eng::Node* grids = Layer(board, "gridBgLayer");
  for (int row = 0; row < UtilsMerged::ROWS; ++row)
    for (int col = 0; col < UtilsMerged::COLS; ++col) MergedGridSc::Create(grids, row, col);
  Layer(board, "blockLayer");
  Layer(board, "mergeLayer");
  // The glows under a die about to explode, hidden until then.
  const struct {
    const char* name;
    // In board units: 280 is about one and a half cells of 180, and 560 is just over three (540).
    float size;
  } warnings[] = {{"explosionEffect", 280.f}, {"explosionEffect2", 560.f}};
  for (const auto& w : warnings) {
    auto* warn = eng::Node::New<eng::Image>(board, w.name, "Images/dice/warn");
    warn->SetSize(w.size, w.size);
    warn->SetActive(false);
  }
  Layer(board, "effectLayer");
  Layer(board, "scoreLayer");
}

// Hangs from the canvas's bottom edge, while the board is placed from the canvas centre, so the
// gap between them changes with the canvas height.
void Tray(eng::Node* canvas) {
  eng::Node* bottom =
      GameScreenLayout::Anchored(canvas, "TrayAnchor", {0.5f, 0.f}, {0, GameMergedLayout::TRAY_Y});
  eng::Node* tray = eng::Node::New(bottom, "Tray");
  tray->SetSize(UtilsMerged::SHAPE_SIZE, UtilsMerged::SHAPE_SIZE);
  // Only the tray is scaled. The refresh button and its price hang on the unscaled anchor, so
  // their sizes and places are canvas units.
  tray->SetScale(GameMergedLayout::BOARD_SCALE);
  eng::Node::New(tray, "shapeLayer")->SetSize(tray->size());

  // The click handler is given by name, so renaming OnClickTrash means changing the text here too.
  ui::KitButton* refresh =
      ui::IconButton(bottom, "refreshBtn", "OnClickTrash", "Images/dice/trash", 150.f,
                     ui::ButtonStyle::Advert, {GameMergedLayout::REFRESH_X, 10.f});
  // The 64 high pill centred at -104 has its top at -72 and the 150 button its bottom at -75, so
  // the two overlap by 3 and look joined.
  ui::Surface* price =
      ui::Panel(refresh, "RefreshPricePill", {170, 64}, ui::PanelStyle::Glass, {0, -104});
  auto* coin = eng::Node::New<eng::Image>(price, "Coin", std::string(ui::sprite::kCoin));
  coin->SetSize(50, 50);
  coin->SetPosition(-52, 0);
  ui::Label(price, "refreshPrice", "", {40.f, true, ui::color::kGold}, {110, 56}, {22, 0});
}

void LevelRow(eng::Node* top) {
  eng::Node* level = eng::Node::New(top, "LevelSection");
  // The group has no size of its own; its children are placed around its centre, so the whole row
  // moves with kLevelRowY.
  level->SetSize(0, 0);
  level->SetPosition(0, kLevelRowY);
  auto* star = eng::Node::New<eng::Image>(level, "LevelStar", "Images/dice/level");
  star->SetSize(112, 112);
  star->SetPosition(-330, 0);
  ui::Label(star, "textCurrentLevel", "1", {46.f, true, eng::Color::Hex(0x7A3E00)}, {90, 60},
            {0, -4});
  // The bar runs from -260 to 260. The current level's star ends at -274 and the next one's starts
  // at 282, so a wider bar would soon run under them.
  ui::ProgressBar(level, "levelExpProgressBar", {520, 44}, {0, 0});
  auto* next = eng::Node::New<eng::Image>(level, "NextLevelStar", "Images/dice/level");
  next->SetSize(96, 96);
  next->SetAlpha(0.8f);
  next->SetPosition(330, 0);
  ui::Label(next, "textNextLevel", "2", {40.f, true, eng::Color::Hex(0x7A3E00)}, {80, 54}, {0, -4});
}

// Buttons and score display are two groups under one anchor at the top edge, so the controller can
// handle each as a whole. The coin item belongs to neither and is unaffected when one of them is
// moved or hidden.
void Header(eng::Node* canvas) {
  eng::Node* top = GameScreenLayout::Anchored(canvas, "Top", {0.5f, 1.f});

  eng::Node* buttons = eng::Node::New(top, "buttonSection");
  buttons->SetSize(0, 0);
  ui::IconButton(buttons, "pauseBtn", "OnClickOptions", ui::sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-462, kButtonRowY});
  // With a width of 112 this button spans -384 to -272, leaving 22 to the pause button on its
  // left, which ends at -406.
  ui::KitButton* quest =
      ui::IconButton(buttons, "questBtn", "OnClickDailyTask", ui::sprite::kTask, kRoundButton,
                     ui::ButtonStyle::Primary, {-328, kButtonRowY});
  ui::Badge(quest, {42, 42}, 60.f);
  CoinItem::Create(top, "OnClickCoinItem", {330, 100}, {338, kButtonRowY});

  eng::Node* header = eng::Node::New(top, "headerSection");
  header->SetSize(0, 0);
  ui::Surface* bestPill =
      ui::Panel(header, "BestPill", {290, 100}, ui::PanelStyle::Glass, {0, kButtonRowY});
  auto* crown = eng::Node::New<eng::Image>(bestPill, "Crown", "Images/block/crown");
  crown->SetSize(82, 82);
  // Keeps the crown's proportions inside the 82 square instead of stretching it.
  crown->SetPreserveAspect(true);
  crown->SetPosition(-95, 4);
  ui::Label(bestPill, "textBest", "0", {56.f, true, ui::color::kGold}, {180, 80}, {40, 0});
  LevelRow(header);
  eng::Text* score = ui::Label(header, "textCurrent", "0", {120.f, true, ui::color::kSkyInk},
                               {800, 140}, {0, kScoreRowY});
  // A long score stays on one line; a second line would run down towards the board.
  score->SetWrap(false);
}

void GuideLayer(eng::Node* canvas) {
  // In board units over the board, drawn above the tray so the hand shows over the shapes.
  eng::Node* guide = eng::Node::New(canvas, "guidePanel");
  // Size, place and scale must stay equal to the board's. ShowGuideStep sends the hand to a cell's
  // board position unchanged, so a difference here would make it miss the cell.
  guide->SetSize(kBoardSide, kBoardSide);
  guide->SetPosition(0, GameMergedLayout::BOARD_Y);
  guide->SetScale(GameMergedLayout::BOARD_SCALE);

  // Starts from the shared glass look and changes only this local copy, so other glass panels keep
  // theirs.
  ui::SurfaceLook look = ui::PanelLook(ui::PanelStyle::Glass);
  look.body = ui::color::kToast;
  look.radius = 48.f;
  auto* box = eng::Node::New<ui::Surface>(guide, "guideTextBg", look);
  box->SetSize(960, 200);
  ui::Label(box, "guideTitle", "", {62.f, true, ui::color::kGold}, {900, 80}, {0, 42});
  ui::Label(box, "guideDesc", "", {48.f, false, ui::color::kOnColor}, {900, 70}, {0, -44});

  auto* hand = eng::Node::New<eng::Image>(guide, "guideCursor", std::string(ui::sprite::kHand));
  hand->SetSize(170, 170);
  // The finger tip is the point the hand is placed at.
  hand->SetPivot({0.44f, 0.95f});
  // The hand starts at scale zero, and ShowGuideStep sets it to 1 when it has a glide to show.
  hand->SetScale(0.f);
  guide->SetActive(false);
}

}  // namespace

// The calls stack the parts: tray over board, header over both, guide on top. Begin has to come
// first because it supplies the canvas, and End last, so that whatever it adds lies above the
// game's parts.
void GameMergedLayout::Build(eng::Node& root) {
  eng::Node* canvas = GameScreenLayout::Begin(root);
  // The touch area lies under the board and tray, so buttons take their touches first.
  auto* touch = eng::Node::New(canvas, "TouchArea");
  touch->SetStretch(true);
  // The node has no picture, so it must be made a touch target explicitly to receive the drags.
  touch->SetRaycastTarget(true);
  Board(canvas);
  Tray(canvas);
  Header(canvas);
  GuideLayer(canvas);
  GameScreenLayout::End(canvas);
}
