// The sliding puzzle screen's layout in the art kit's look.
#include "games/slide/game_slide_layout.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/slide/rules/utils_slide.h"
#include "games/slide/target_frame_sc.h"
#include "rewards/coin_item.h"
#include "shell/game_screen_layout.h"

namespace {

// Builds the static node tree of the screen, while play and input are left to the code that finds
// the nodes by name. Build opens a canvas, lays a touch area under everything, then adds the board
// and the top bar before closing the frame. The board and its layers share one size and centre, so
// a position in board units means the same place in each layer. Parts that show only at times,
// such as the ribbon, the hint and the tutorial, are built here and start inactive.
constexpr float kButtonRowY = -100.f;
constexpr float kScoreRowY = -262.f;
constexpr float kRoundButton = 112.f;
constexpr float kBoardW = UtilsSlide::BLOCK_WIDTH * UtilsSlide::COL_COUNT;
constexpr float kBoardH = UtilsSlide::BLOCK_HEIGHT * UtilsSlide::ROW_COUNT;

// A layer has the board's size and no offset of its own, so blocks and effects in different layers
// line up without conversion.
eng::Node* Layer(eng::Node* board, const char* name) {
  eng::Node* layer = eng::Node::New(board, name);
  layer->SetSize(kBoardW, kBoardH);
  return layer;
}

void Board(eng::Node* canvas) {
  eng::Node* board = eng::Node::New(canvas, "Board");
  board->SetSize(kBoardW, kBoardH);
  board->SetPosition(0, GameSlideLayout::BOARD_Y);
  // The scale applies to all that hangs under the board, so child sizes and positions stay in
  // unscaled board units.
  board->SetScale(GameSlideLayout::BOARD_SCALE);

  ui::SurfaceLook look;
  look.body = eng::Color::Hex(0x1B2A57, 0.62f);
  look.radius = 36.f;
  look.rim = eng::Color::Hex(0xFFFFFF, 0.28f);
  look.rimWidth = 6.f;
  look.shadow = ui::color::kShadow;
  look.shadowOffset = 14.f;
  auto* frame = eng::Node::New<ui::Surface>(board, "BoardFrame", look);
  // The extra 36 units leave a margin of 18 on each side of the cells.
  frame->SetSize(kBoardW + 36.f, kBoardH + 36.f);

  // Faint column lanes, so the player sees where a block may settle.
  eng::Node* lanes = Layer(board, "GridLayer");
  for (int col = 0; col < UtilsSlide::COL_COUNT; ++col) {
    auto* lane = eng::Node::New<eng::Image>(lanes, "Lane_" + std::to_string(col));
    // Taking 6 units off the width leaves 3 on each side, so neighbouring lanes show a thin gap.
    lane->SetSize(UtilsSlide::BLOCK_WIDTH - 6.f, kBoardH - 6.f);
    // ColumnLeftX gives the column's left edge, and the node is placed by its centre, hence the
    // added half width.
    lane->SetPosition(UtilsSlide::ColumnLeftX(col) + UtilsSlide::BLOCK_WIDTH / 2.f, 0.f);
    lane->SetCornerRadius(16.f);
    lane->SetColor(eng::Color::Hex(0xFFFFFF, col % 2 == 0 ? 0.06f : 0.03f));
  }

  auto* ribbon = eng::Node::New<eng::Image>(board, "Ribbon");
  // With the pivot on the left edge, a change of width grows the ribbon to the right and leaves
  // its start in place. Size and position are not set here and must be given before it is shown.
  ribbon->SetPivot({0.f, 0.5f});
  ribbon->SetCornerRadius(18.f);
  ribbon->SetColor(eng::Color::Hex(0xFFFFFF, 0.16f));
  ribbon->SetActive(false);

  eng::Node* hint = Layer(board, "HintLayer");
  TargetFrameSc::Create(hint, "HintFrame");
  // The whole layer is switched off, so the frame in it appears only once HintLayer is active
  // again.
  hint->SetActive(false);

  // The order of these calls sets the order of the siblings: blocks come after TempLayer and
  // before the effects, and scores come last. Moving a call changes what covers what.
  Layer(board, "TempLayer");
  Layer(board, "BlockLayer");
  Layer(board, "CrushLayer");
  Layer(board, "RowEffectLayer");
  Layer(board, "LightningIconLayer");
  Layer(board, "EffectLayer");
  Layer(board, "ScoreLayer");

  // The preview strip: a dark rail with one bar per block of the next row.
  eng::Node* strip = eng::Node::New(board, "NextStrip");
  // The strip is as wide as the board, so a bar's x in it matches the column above.
  strip->SetSize(kBoardW, 24.f);
  strip->SetPosition(0.f, -kBoardH / 2.f - GameSlideLayout::STRIP_GAP);
  auto* rail = eng::Node::New<eng::Image>(strip, "Rail");
  rail->SetSize(kBoardW + 20.f, 26.f);
  // Half the rail's height of 26, which makes its ends fully round.
  rail->SetCornerRadius(13.f);
  rail->SetColor(eng::Color::Hex(0x1B2A57, 0.55f));

  // The tutorial panel over the board: its text box and cursor.
  eng::Node* guide = Layer(board, "GuidePanel");
  ui::SurfaceLook textLook = ui::PanelLook(ui::PanelStyle::Glass);
  textLook.body = ui::color::kToast;
  textLook.radius = 44.f;
  auto* textBg = eng::Node::New<ui::Surface>(guide, "guideTextBg", textLook);
  textBg->SetSize(860, 150);
  // The same words twice: a dark copy under the gold line lifts it off the board.
  ui::Label(textBg, "guideDesc", "", {60.f, true, eng::Color::Hex(0x0B1433, 0.8f)}, {800, 90},
            {4, -6});
  // Both labels start empty and must be given the same text, or the dark copy no longer reads as a
  // shadow.
  ui::Label(textBg, "guideTitle", "", {60.f, true, ui::color::kGold}, {800, 90}, {0, 0});
  auto* cursor = eng::Node::New<eng::Image>(guide, "guideCursor", std::string(ui::sprite::kHand));
  cursor->SetSize(150, 150);
  // The finger tip is the point the cursor is placed at.
  cursor->SetPivot({0.44f, 0.95f});
  guide->SetActive(false);
}

void TopBar(eng::Node* canvas) {
  eng::Node* top = GameScreenLayout::Anchored(canvas, "Top", {0.5f, 1.f});
  eng::Node* buttons = eng::Node::New(top, "ButtonSection");
  // A section without size acts as a point at the top centre, so its children's offsets count from
  // there and negative y goes down.
  buttons->SetSize(0, 0);
  ui::IconButton(buttons, "BtnOptions", "OnClickOptions", ui::sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-462, kButtonRowY});
  ui::KitButton* daily =
      ui::IconButton(buttons, "BtnDaily", "OnClickDailyTask", ui::sprite::kTask, kRoundButton,
                     ui::ButtonStyle::Primary, {-328, kButtonRowY});
  ui::Badge(daily, {42, 42}, 60.f);
  CoinItem::Create(buttons, "OnClickCoinItem", {330, 100}, {338, kButtonRowY});

  eng::Node* header = eng::Node::New(top, "HeaderSection");
  header->SetSize(0, 0);
  ui::Surface* bestPill =
      ui::Panel(header, "BestPill", {290, 100}, ui::PanelStyle::Glass, {0, kButtonRowY});
  auto* crown = eng::Node::New<eng::Image>(bestPill, "Crown", "Images/block/crown");
  crown->SetSize(82, 82);
  crown->SetPreserveAspect(true);
  // The crown covers x from -136 to -54 in a pill that begins at -145, which leaves the room to
  // its right for the score label.
  crown->SetPosition(-95, 4);
  ui::Label(bestPill, "bestScoreText", "0", {56.f, true, ui::color::kGold}, {180, 80}, {40, 0});
  eng::Text* score = ui::Label(header, "currentScoreText", "0", {136.f, true, ui::color::kSkyInk},
                               {800, 160}, {0, kScoreRowY});
  // A long score stays on one line instead of breaking into a second row above the board.
  score->SetWrap(false);
}

}  // namespace

void GameSlideLayout::Build(eng::Node& root) {
  eng::Node* canvas = GameScreenLayout::Begin(root);
  // Under the board: only buttons take touches before it.
  auto* touch = eng::Node::New(canvas, "TouchArea");
  touch->SetStretch(true);
  touch->SetRaycastTarget(true);
  Board(canvas);
  TopBar(canvas);
  // Closing the frame comes last, after the board and the top bar are on the canvas.
  GameScreenLayout::End(canvas);
}
