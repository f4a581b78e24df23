// Layout and lifecycle of the local leaderboard screen.
#include "services/leaderboard_view.h"

#include <memory>

#include "app/back_key.h"
#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace services {
namespace {

constexpr float kPanelWidth = 920.f;
constexpr float kRowWidth = kPanelWidth - 120.f;
constexpr float kRowHeight = 150.f;
constexpr float kRowGap = 28.f;
// Room above the rows for the ribbon, and below them for the card's lip.
constexpr float kTopRoom = 150.f;
constexpr float kBottomRoom = 90.f;
// Texts keep this far from a row's ends.
constexpr float kRowPadding = 44.f;

// Weak because the node tree owns the screen: once the tree drops it, the screen counts as closed.
std::weak_ptr<eng::Node> gScreen;
// 0 means that no back key tick is registered.
int gBackTick = 0;
bool gResuming = false;

[[maybe_unused]] const bool kLeaderboardViewResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    // The test reset destroyed the overlay and unfroze the game already.
    if (gBackTick) eng::Engine::Get().RemoveServiceTick(gBackTick);
    gBackTick = 0;
    gScreen.reset();
    gResuming = false;
  });
  return true;
}();

// Null when the node is gone, and also when it was destroyed but something still holds it. The
// result does not own the node, so use it at once and do not store it.
eng::Node* OpenScreen() {
  auto screen = gScreen.lock();
  return screen && !screen->destroyed() ? screen.get() : nullptr;
}

// One board: its name at the start of the row, its best at the far end, mirrored in right to left.
void BuildRow(eng::Node* list, size_t index, const LeaderboardView::Row& board, float y) {
  ui::Surface* row = ui::Panel(list, "Board_" + std::to_string(index), {kRowWidth, kRowHeight},
                               ui::PanelStyle::Inset, {0, y});
  row->SetMirrorsChildren(true);
  const float left = -kRowWidth * 0.5f + kRowPadding;
  const float right = kRowWidth * 0.5f - kRowPadding;
  const float split = left + (right - left) * 0.55f;
  eng::Text* name = ui::Label(row, "Name", board.title, ui::text::kBodyBold,
                              {split - left, kRowHeight * 0.62f}, {(left + split) * 0.5f, 0});
  name->SetAlignment(eng::HAlign::Left);
  const ui::TextStyle scoreStyle =
      board.best ? ui::text::kNumber : ui::TextStyle{42.f, false, ui::color::kInk};
  eng::Text* score =
      ui::Label(row, "Score", LeaderboardView::ScoreText(board), scoreStyle,
                {right - split - 20.f, kRowHeight * 0.62f}, {(split + 20.f + right) * 0.5f, 0});
  score->SetAlignment(eng::HAlign::Right);
}

void Build(eng::Node* overlay, const std::vector<LeaderboardView::Row>& rows) {
  const float listHeight = kRowHeight * static_cast<float>(rows.size()) +
                           kRowGap * static_cast<float>(rows.empty() ? 0 : rows.size() - 1);
  const float panelHeight = kTopRoom + listHeight + kBottomRoom;
  // Not in a dialog layer: the frame's own back action closes it, as its close button does.
  ui::DialogParts frame =
      ui::DialogFrame(overlay, LeaderboardView::NODE_NAME, {kPanelWidth, panelHeight},
                      {.title = GetLocaleString(TextKeys::TITLE_LEADERBOARDS),
                       .closeHandler = LeaderboardView::CLOSE_HANDLER});
  gScreen = frame.root->Weak();
  frame.close->onClick = [] { LeaderboardView::Close(); };
  BackAction::Set(frame.root, [] { LeaderboardView::Close(); });

  auto* list = eng::Node::New(frame.panel, "Boards");
  list->SetSize(kRowWidth, listHeight);
  const float top = panelHeight * 0.5f - kTopRoom;
  list->SetPosition(0, top - listHeight * 0.5f);
  for (size_t i = 0; i < rows.size(); ++i)
    BuildRow(
        list, i, rows[i],
        listHeight * 0.5f - kRowHeight * 0.5f - static_cast<float>(i) * (kRowHeight + kRowGap));
}

}  // namespace

void LeaderboardView::Open(const std::vector<Row>& rows) {
  auto& engine = eng::Engine::Get();
  if (eng::Node* open = OpenScreen()) {
    open->Destroy();
    Build(engine.scenes().overlayRoot(), rows);
    return;
  }
  Build(engine.scenes().overlayRoot(), rows);
  // The app goes behind the platform's screen, as Host::Pause does for the background.
  engine.prefs().OnPause();
  engine.audio().SetPaused(true);
  engine.scenes().BroadcastPause(true);
  engine.SetGameFrozen(true);
  // Game frames do not run meanwhile, so the screen watches the back key itself.
  gBackTick = engine.AddServiceTick([](float) {
    auto& input = eng::Engine::Get().input();
    if (!input.BackKeyDown()) return;
    back_key::Dispatch();
    // The key was the screen's: the app, running again from this frame on, must not see it.
    input.EndFrame();
  });
}

void LeaderboardView::Close() {
  eng::Node* open = OpenScreen();
  // A repeated call, also one from a resume handler, ends here because gScreen is already empty.
  if (!open) return;
  auto& engine = eng::Engine::Get();
  open->Destroy();
  gScreen.reset();
  engine.RemoveServiceTick(gBackTick);
  gBackTick = 0;
  // Time and audio run again before the broadcast, so resume handlers find the game live.
  engine.SetGameFrozen(false);
  engine.audio().SetPaused(false);
  // During the broadcast IsOpen is already false while IsCovering is still true, so a handler can
  // tell this return from another resume.
  gResuming = true;
  engine.scenes().BroadcastPause(false);
  gResuming = false;
}

bool LeaderboardView::IsOpen() {
  return OpenScreen() != nullptr;
}

bool LeaderboardView::IsCovering() {
  return gResuming || IsOpen();
}

std::string LeaderboardView::ScoreText(const Row& row) {
  return row.best ? std::to_string(*row.best) : GetLocaleString(TextKeys::LABEL_NO_SCORE);
}

}  // namespace services
