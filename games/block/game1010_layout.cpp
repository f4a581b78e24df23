// The block puzzle screen's layout in the art kit's look.
#include "games/block/game1010_layout.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/block/grid_sc.h"
#include "games/block/rules/utils1010.h"
#include "rewards/coin_item.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"
#include "shell/game_screen_layout.h"

namespace {

// Rows of the top, measured down from the canvas's top edge.
constexpr float kButtonRowY = -100.f;
constexpr float kScoreRowY = -262.f;
constexpr float kRoundButton = 112.f;

// Builds the board back to front: frame, cells, blocks, effects, then the combo banner. Later
// children are drawn over earlier ones, so the order of creation is the order of the layers.
void Board(eng::Node* canvas) {
  eng::Node* board = eng::Node::New(canvas, "Board");
  // The size is in unscaled board units and the scale is applied to the whole node, so cells and
  // blocks can be placed by BLOCK_SIZE alone.
  board->SetSize(Utils1010::COLS * Utils1010::BLOCK_SIZE, Utils1010::ROWS * Utils1010::BLOCK_SIZE);
  board->SetPosition(0, Game1010Layout::BOARD_Y);
  board->SetScale(Game1010Layout::BOARD_SCALE);

  ui::SurfaceLook look;
  look.body = eng::Color::Hex(0x1B2A57, 0.62f);
  look.radius = 44.f;
  look.rim = eng::Color::Hex(0xFFFFFF, 0.28f);
  look.rimWidth = 6.f;
  look.shadow = ui::color::kShadow;
  look.shadowOffset = 14.f;
  auto* frame = eng::Node::New<ui::Surface>(board, "BoardFrame", look);
  frame->SetSize(Game1010Layout::BOARD_FRAME, Game1010Layout::BOARD_FRAME);

  eng::Node* grids = eng::Node::New(board, "GridLayer");
  grids->SetSize(board->size());
  for (int row = 0; row < Utils1010::ROWS; ++row)
    for (int col = 0; col < Utils1010::COLS; ++col) GridSc::Create(grids, row, col);
  eng::Node::New(board, "BlockLayer")->SetSize(board->size());
  eng::Node::New(board, "EffectLayer")->SetSize(board->size());

  // The shadow label is made before the gold one and shifted by 6 and -8, so it shows from behind
  // the text. Both start empty, and the banner stays hidden until a combo is shown.
  eng::Node* combo = eng::Node::New(board, "ComboBanner");
  combo->SetSize(900, 200);
  combo->SetPosition(0, 150);
  ui::Label(combo, "ComboShadow", "", {130.f, true, eng::Color::Hex(0x7A2E00, 0.55f)}, {900, 190},
            {6, -8});
  ui::Label(combo, "comboText", "", {130.f, true, ui::color::kGold}, {900, 190});
  combo->SetActive(false);
}

// Hangs the tray from the bottom centre of the canvas, so it keeps its distance from the lower
// edge on screens of different heights.
void Tray(eng::Node* canvas) {
  eng::Node* bottom =
      GameScreenLayout::Anchored(canvas, "TrayAnchor", {0.5f, 0.f}, {0, Game1010Layout::TRAY_Y});
  eng::Node* tray = eng::Node::New(bottom, "Tray");
  // One square of SHAPE_SIZE for each shape, side by side. The scale is the board's, so a block in
  // a tray shape at scale 1 matches a block on the board.
  tray->SetSize(Utils1010::SHAPE_SIZE * Utils1010::SHAPE_COUNT, Utils1010::SHAPE_SIZE);
  tray->SetScale(Game1010Layout::BOARD_SCALE);
  // The hammer sits inside the tray so that PlayHammer can place it with a shape's own
  // coordinates.
  auto* hammer = eng::Node::New<eng::Image>(tray, "HammerAnim", std::string(ui::sprite::kHammer));
  hammer->SetSize(190, 190);
  hammer->SetPreserveAspect(true);
  // It turns around the end of its handle.
  hammer->SetPivot({0.78f, 0.15f});
  hammer->SetActive(false);
}

// Everything here hangs from the top centre: x counts from the middle of the screen and negative y
// goes down.
void TopBar(eng::Node* canvas) {
  eng::Node* top = GameScreenLayout::Anchored(canvas, "Top", {0.5f, 1.f});

  // An empty parent of no size, there so that the options and quest buttons can be shown or hidden
  // together.
  eng::Node* buttons = eng::Node::New(top, "ButtonSection");
  buttons->SetSize(0, 0);
  ui::IconButton(buttons, "BtnOptions", "OnClickOptions", ui::sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-462, kButtonRowY});
  // The two buttons are 134 apart and 112 wide, which leaves a gap of 22 between them.
  ui::KitButton* quest =
      ui::IconButton(buttons, "BtnQuest", "OnClickQuest", "Images/block/quest", kRoundButton,
                     ui::ButtonStyle::Primary, {-328, kButtonRowY});
  ui::Badge(quest, {42, 42}, 60.f, "Corner", "Count");

  // Crown and number share the pill without touching: the crown spans -136 to -54, the label -50
  // to 130, and the pill's half width is 145.
  ui::Surface* bestPill =
      ui::Panel(top, "BestPill", {290, 100}, ui::PanelStyle::Glass, {0, kButtonRowY});
  auto* crown = eng::Node::New<eng::Image>(bestPill, "Crown", "Images/block/crown");
  crown->SetSize(82, 82);
  crown->SetPreserveAspect(true);
  crown->SetPosition(-95, 4);
  ui::Label(bestPill, "bestScoreText", "0", {56.f, true, ui::color::kGold}, {180, 80}, {40, 0});

  CoinItem::Create(top, {}, {330, 100}, {338, kButtonRowY});

  eng::Text* score = ui::Label(top, "currentScoreText", "0", {136.f, true, ui::color::kSkyInk},
                               {800, 160}, {0, kScoreRowY});
  // A long score stays on one line instead of breaking into a second row over the board.
  score->SetWrap(false);
}

void GuideLayer(eng::Node* canvas) {
  // In board units over the board, drawn above the tray so the pointer shows over the shapes.
  eng::Node* guide = eng::Node::New(canvas, "GuidePanel");
  // Size, position and scale must match those of the board node. ShowGuideStep uses block
  // positions as panel coordinates, so a change to one without the other would make the hand miss
  // its cell.
  guide->SetSize(Utils1010::COLS * Utils1010::BLOCK_SIZE, Utils1010::ROWS * Utils1010::BLOCK_SIZE);
  guide->SetPosition(0, Game1010Layout::BOARD_Y);
  guide->SetScale(Game1010Layout::BOARD_SCALE);

  ui::SurfaceLook look = ui::PanelLook(ui::PanelStyle::Glass);
  look.body = ui::color::kToast;
  look.radius = 48.f;
  // The box gets no position here, because each guide step sets its own height. Title and text sit
  // above and below the middle, at 42 and -44.
  auto* box = eng::Node::New<ui::Surface>(guide, "GuideTextBox", look);
  box->SetSize(940, 200);
  ui::Label(box, "GuideTitle", "", {62.f, true, ui::color::kGold}, {880, 80}, {0, 42});
  ui::Label(box, "GuideText", "", {48.f, false, ui::color::kOnColor}, {880, 70}, {0, -44});

  // Created after the text box, so the hand passes over the text when their paths cross.
  auto* pointer = eng::Node::New<eng::Image>(guide, "GuidePointer", std::string(ui::sprite::kHand));
  pointer->SetSize(170, 170);
  // The finger tip is the point the pointer is placed at.
  pointer->SetPivot({0.44f, 0.95f});
  pointer->SetActive(false);
  // Panel and pointer are hidden separately: the panel appears with a guide step, while the
  // closing step shows its text without the hand.
  guide->SetActive(false);
}

}  // namespace

// Creates the layers in drawing order, from the touch area at the back to the guide panel. Moving
// a call changes both what covers what and which node is offered a touch first.
void Game1010Layout::Build(eng::Node& root) {
  eng::Node* canvas = GameScreenLayout::Begin(root);
  // The touch area lies under the board and tray, so only buttons (the hammers) take touches
  // before it.
  auto* touch = eng::Node::New(canvas, "TouchArea");
  // Stretched over the whole canvas, so a drag can be followed anywhere between tray and board.
  touch->SetStretch(true);
  touch->SetRaycastTarget(true);
  Board(canvas);
  Tray(canvas);
  TopBar(canvas);
  GuideLayer(canvas);
  // The toast ("No move...") over the board's lower rows, clear of the tray it speaks of.
  GameScreenLayout::End(canvas, {0.5f, 0.5f}, Game1010Layout::BOARD_Y - 380.f);
}
