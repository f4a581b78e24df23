// The drop numbers screen's layout in the art kit's look.
#include "games/drop/game_drop2048_layout.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "games/drop/drop_board_sc.h"
#include "games/drop/rules/drop2048_config.h"
#include "games/drop/rules/drop2048_utils.h"
#include "games/drop/touch_listener2048.h"
#include "rewards/coin_item.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"
#include "shell/game_screen_layout.h"

namespace {

using L = GameDrop2048Layout;
// Builds the screen's node tree in one pass, from the top row down to the pause panel. Nodes get
// fixed names and buttons get handler names. Buttons that the tutorial hides hang under the goods
// layer, while the rest hangs on the canvas. The board's node also gets the DropBoardSc and
// TouchListener2048 behaviours that work on it.
constexpr float kRoundButton = 112.f;

eng::Image* Picture(eng::Node* parent, const char* name, std::string_view sprite, eng::Vec2 size,
                    eng::Vec2 position = {0, 0}) {
  auto* image = eng::Node::New<eng::Image>(parent, name, std::string(sprite));
  image->SetSize(size);
  // With the aspect kept, the size is a box the picture fits into, not its exact shape.
  image->SetPreserveAspect(true);
  image->SetPosition(position);
  return image;
}

eng::Node* Layer(eng::Node* parent, const char* name) {
  eng::Node* layer = eng::Node::New(parent, name);
  // With no size of its own, a layer serves as an origin: its children are placed relative to its
  // position.
  layer->SetSize(0, 0);
  return layer;
}

void TopRow(eng::Node* canvas, eng::Node* goods) {
  // Anchored at the top centre, so the negative row constants count down from the top edge and x
  // counts from the middle.
  eng::Node* goodsTop = GameScreenLayout::Anchored(goods, "GoodsTop", {0.5f, 1.f});
  ui::IconButton(goodsTop, "BtnOptions", "OnClickOptions", ui::sprite::kOptions, kRoundButton,
                 ui::ButtonStyle::Secondary, {-462, L::TOP_ROW_Y});
  ui::IconButton(goodsTop, "BtnDaily", "OnClickDailyTask", ui::sprite::kTask, kRoundButton,
                 ui::ButtonStyle::Primary, {-328, L::TOP_ROW_Y});
  // The daily button's centre is at x -328 and it reaches 56 each way, so the badge, 40 to the
  // right and 42 up, sits in its upper right corner.
  ui::Badge(goodsTop, {-288, L::TOP_ROW_Y + 42});
  ui::IconButton(goodsTop, "BtnCollection", "OnClickCollection", "Images/drop/trophy", kRoundButton,
                 ui::ButtonStyle::Secondary, {-194, L::TOP_ROW_Y});

  eng::Node* top = GameScreenLayout::Anchored(canvas, "TopRow", {0.5f, 1.f});
  // A balance only: the watch-advert offer would open over a falling block.
  CoinItem::Create(top, {}, {330, 100}, {338, L::TOP_ROW_Y});
}

// Score in the middle, the best score on the left, the next number on the right, the speed bar.
void ScoreRow(eng::Node* canvas, eng::Node* goods) {
  eng::Node* row = GameScreenLayout::Anchored(canvas, "ScoreRow", {0.5f, 1.f});
  ui::Label(row, "scoreText", "0", {110.f, true, ui::color::kSkyInk}, {420, 130},
            {0, L::SCORE_ROW_Y});

  ui::Surface* best =
      ui::Panel(row, "BestPill", {250, 120}, ui::PanelStyle::Glass, {-370, L::SCORE_ROW_Y});
  eng::Text* bestLabel = ui::Label(best, "BestLabel", GetLocaleString(TextKeys::LABEL_BEST),
                                   {32.f, true, ui::color::kGold}, {220, 40}, {0, 30});
  bestLabel->AddBehaviour<LanguageChangeListner>(TextKeys::LABEL_BEST);
  ui::Label(best, "bestText", "0", {52.f, true, ui::color::kOnColor}, {220, 70}, {0, -16});

  eng::Node* next = Layer(row, "NextSection");
  next->SetPosition(370, L::SCORE_ROW_Y);
  // The frame (or the next number) above, the offer's button or the timer below it.
  ui::Panel(next, "NextPill", {200, 220}, ui::PanelStyle::Glass, {0, -20});
  Picture(next, "nextFrameUnknown", "Images/drop/unknown", {L::NEXT_FRAME, L::NEXT_FRAME},
          {0, L::NEXT_FRAME_Y});
  // Shares the unknown frame's spot, as the controller shows one or the other: ShowNextBlock puts
  // its block here.
  Layer(next, "nextContainer")->SetPosition(0, L::NEXT_FRAME_Y);
  eng::ParticleEffect* effect = ui::SparkleBurst(next, "nextBlockEffect");
  effect->SetPosition(0, L::NEXT_FRAME_Y);
  // Stays off until OnRefreshNextBuff switches it on and plays it.
  effect->SetActive(false);
  // Narrower than the pill: a long time keeps clear of its rounded corners.
  ui::Label(next, "nextBuffTimeText", "", {40.f, true, ui::color::kGold}, {160, 48},
            {0, L::NEXT_BELOW_Y});

  // The offer's button sits on the frame; it belongs to the goods hidden in the tutorial.
  eng::Node* goodsNext = GameScreenLayout::Anchored(goods, "GoodsNext", {0.5f, 1.f});
  // The parent differs from the preview's, so the offset is added by hand: -250 - 82 = -332 puts
  // the button where the timer text is. ShowOfferButton hides it while the timer runs.
  ui::KitButton* show =
      ui::IconButton(goodsNext, "BtnShowNext", "OnClickShowNext", "Images/drop/eye", 72.f,
                     ui::ButtonStyle::Advert, {370, L::SCORE_ROW_Y + L::NEXT_BELOW_Y});
  ui::AddShine(show);

  eng::Image* bar = ui::ProgressBar(row, "speedBar", {520, 26}, {0, L::SPEED_ROW_Y});
  // Empty matches GetSpeedFill at the base speed.
  bar->SetFillAmount(0.f);
}

void BoardArea(eng::Node* canvas) {
  eng::Node* board = eng::Node::New(canvas, "Board");
  // The board is 930 by 1116 with its origin in the centre, so its children range over x -465 to
  // 465 and y -558 to 558. COLUMN_FLASH_TOP is that upper edge.
  board->SetSize(Drop2048Utils::GetBoardWidth(), Drop2048Utils::GetBoardHeight());
  board->SetPosition(0, L::BOARD_Y);
  Picture(board, "BoardBack", "Images/drop/board",
          {Drop2048Utils::GetBoardWidth(), Drop2048Utils::GetBoardHeight()});

  eng::Node* highlight = Layer(board, "highlightLayer");
  for (int col = 0; col < Drop2048Config::COL_COUNT; ++col) {
    // DropBoardSc::HighlightCol finds these bars by name and sets their height, place and colour
    // for each flash, so the names must stay "Col" and the column number.
    auto* bar =
        eng::Node::New<eng::Image>(highlight, "Col" + std::to_string(col), "Images/drop/column");
    bar->SetSize(DropBoardSc::COLUMN_FLASH_WIDTH, 0);
    bar->SetAlpha(0.f);
  }
  // The column the tutorial points at.
  auto* guide = eng::Node::New<eng::Image>(board, "columnGuide", "Images/drop/column");
  guide->SetSize(DropBoardSc::COLUMN_FLASH_WIDTH, Drop2048Utils::GetBoardHeight());
  guide->SetColor(eng::Color::Hex(0xFFFFFF, 0.5f));
  // Scale 0 hides the guide while its node stays active; the combo text, the ring and the hand
  // start the same way.
  guide->SetScale(0.f);

  auto* redLine = eng::Node::New<eng::Image>(board, "redLine");
  redLine->SetSize(Drop2048Utils::GetBoardWidth(), 8);
  redLine->SetPosition(0, L::RED_LINE_Y);
  // Starts fully transparent. GetRedLineAlpha holds the strengths for a rising stack.
  redLine->SetColor(eng::Color::Hex(0xFF0000, 0.f));

  // Later siblings draw over earlier ones, so the order of these layers matters: vanishing blocks
  // pass over resting ones, and scores over both.
  eng::Node* spawn = Layer(board, "spawnLayer");
  spawn->SetPosition(0, L::SPAWN_Y);
  eng::Node* blocks = Layer(board, "blockLayer");
  eng::Node* crushing = Layer(board, "crushingLayer");
  Layer(board, "scoreLayer");
  auto* view = board->AddBehaviour<DropBoardSc>();
  // DropBoardSc uses its layers without checking them, so they must be set before its first call.
  view->blockLayer = blocks;
  view->highlightLayer = highlight;
  view->crushingLayer = crushing;

  eng::Text* combo =
      ui::Label(board, "comboText", "", {120.f, true, ui::color::kGold}, {900, 160}, {0, 200});
  combo->SetScale(0.f);

  // Touches over the board, up to where new blocks appear, pick columns; the buttons above stay
  // free.
  eng::Node* touch = eng::Node::New(board, "TouchArea");
  const float bottom = -Drop2048Utils::GetBoardHeight() / 2.f;
  // From -558 up to 651 the area is 1209 high and centred at 46.5. The extra 100 of width lets
  // touches 50 past either side count; GetTouchCol gives them to the edge columns.
  touch->SetSize(Drop2048Utils::GetBoardWidth() + 100.f, L::SPAWN_Y - bottom);
  touch->SetPosition(0, (L::SPAWN_Y + bottom) / 2.f);
  touch->SetRaycastTarget(true);
  touch->AddBehaviour<TouchListener2048>();

  // The tutorial's hand over the guided column.
  auto* circle = Picture(board, "clickCircle", "Images/block/ring", {190, 190});
  circle->SetScale(0.f);
  auto* hand = Picture(board, "handCursor", ui::sprite::kHand, {170, 170});
  // The pivot makes the hand's position refer to a point near its top edge, slightly left of the
  // middle, instead of its centre.
  hand->SetPivot({0.44f, 0.95f});
  hand->SetScale(0.f);
}

// Over the play area and under the dialogs: a tap anywhere resumes.
void PausePanel(eng::Node* canvas) {
  // Stretched over the canvas and made after the board, so while it is active it takes the taps
  // before the touch area does.
  auto* layer = eng::Node::New<eng::Button>(canvas, "pauseLayer");
  layer->SetHandler("OnTapPauseLayer");
  layer->SetStretch(true);
  layer->SetColor(eng::Color::Hex(0x0B1433, 0.45f));
  layer->SetPressedLook(1.f, 1.f);
  eng::Text* text = ui::Label(layer, "tapToPlayText", GetLocaleString(TextKeys::DROP_TAP_TO_PLAY),
                              {96.f, true, ui::color::kOnColor}, {900, 160}, {0, L::BOARD_Y});
  text->AddBehaviour<LanguageChangeListner>(TextKeys::DROP_TAP_TO_PLAY);
  layer->SetActive(false);
}

}  // namespace

void GameDrop2048Layout::Build(eng::Node& root) {
  eng::Node* canvas = GameScreenLayout::Begin(root);
  // Made before the rows because TopRow and ScoreRow both hang buttons in it. Being one node, it
  // lets those buttons be hidden together.
  eng::Node* goods = eng::Node::New(canvas, "goodsLayer");
  goods->SetStretch(true);
  TopRow(canvas, goods);
  ScoreRow(canvas, goods);
  BoardArea(canvas);
  PausePanel(canvas);
  GameScreenLayout::End(canvas);
}
