// Layout and lifecycle of the local leaderboard screen.
#include "services/leaderboard_view.h"

#include "services/overlay_kit.h"

#include <memory>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace services {
namespace {

constexpr eng::Color kShade = eng::Color::Hex(0x0B1020, 0.72f);
constexpr eng::Color kPanel = eng::Color::Hex(0xF8FAFC);
constexpr eng::Color kHeader = eng::Color::Hex(0x1D4ED8);
constexpr eng::Color kHeaderText = eng::Color::Hex(0xFFFFFF);
constexpr eng::Color kRow = eng::Color::Hex(0xE2E8F0);
constexpr eng::Color kRowTitle = eng::Color::Hex(0x1E293B);
constexpr eng::Color kRowScore = eng::Color::Hex(0x0F766E);
constexpr eng::Color kNoScore = eng::Color::Hex(0x64748B);
constexpr eng::Color kButton = eng::Color::Hex(0x2563EB);

constexpr float kPanelWidth = 920.f;
constexpr float kRowHeight = 150.f;
constexpr float kRowGap = 30.f;

std::weak_ptr<eng::Node> gScreen;
int gBackTick = 0;
bool gResuming = false;

[[maybe_unused]] const bool kResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    // The test reset destroyed the overlay and unfroze the game already.
    if (gBackTick) eng::Engine::Get().RemoveServiceTick(gBackTick);
    gBackTick = 0;
    gScreen.reset();
    gResuming = false;
  });
  return true;
}();

eng::Node* OpenScreen() {
  auto screen = gScreen.lock();
  return screen && !screen->destroyed() ? screen.get() : nullptr;
}

void BuildRows(eng::Node* panel, const std::vector<LeaderboardView::Row>& rows, float top) {
  auto* list = eng::Node::New(panel, "Boards");
  list->SetSize(kPanelWidth, (kRowHeight + kRowGap) * static_cast<float>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    eng::Image* row = overlay::Panel(list, "Board_" + std::to_string(i),
                                     {0, top - static_cast<float>(i) * (kRowHeight + kRowGap)},
                                     {kPanelWidth - 100.f, kRowHeight}, kRow, 32);
    overlay::Label(row, "Name", rows[i].title, {-140, 0}, {480, 110},
                   {56, kRowTitle, false, eng::HAlign::Left, true});
    overlay::Label(row, "Score", LeaderboardView::ScoreText(rows[i]), {250, 0}, {300, 110},
                   {60, rows[i].best ? kRowScore : kNoScore, false, eng::HAlign::Right, true});
  }
}

void Build(eng::Node* overlay, const std::vector<LeaderboardView::Row>& rows) {
  auto* screen = eng::Node::New(overlay, LeaderboardView::NODE_NAME);
  screen->SetStretch(true);
  gScreen = screen->Weak();

  // The shade takes every touch, so nothing of the app below can be pressed.
  overlay::Shade(screen, "Shade", kShade);

  const float listHeight = (kRowHeight + kRowGap) * static_cast<float>(rows.size());
  const float panelHeight = 560.f + listHeight;
  eng::Image* panel =
      overlay::Panel(screen, "Panel", {0, 0}, {kPanelWidth, panelHeight}, kPanel, 48);

  eng::Image* header = overlay::Panel(panel, "Header", {0, panelHeight / 2 - 110},
                                      {kPanelWidth - 60, 160}, kHeader, 40);
  overlay::Label(header, "Title", GetLocaleString(TextKeys::TITLE_LEADERBOARDS), {0, 0}, {760, 120},
                 {76, kHeaderText, false, eng::HAlign::Center, true});

  BuildRows(panel, rows, panelHeight / 2 - 260 - kRowHeight / 2);

  eng::Button* close = overlay::PillButton(panel, "CloseButton", LeaderboardView::CLOSE_HANDLER,
                                           {0, -panelHeight / 2 + 120}, {420, 140}, kButton,
                                           [] { LeaderboardView::Close(); });
  overlay::Label(close, "Text", GetLocaleString(TextKeys::BTN_CLOSE), {0, 0}, {360, 110},
                 {64, kHeaderText, false, eng::HAlign::Center, true});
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
    Close();
    // The key was the screen's: the app, running again from this frame on, must not see it.
    input.EndFrame();
  });
}

void LeaderboardView::Close() {
  eng::Node* open = OpenScreen();
  if (!open) return;
  auto& engine = eng::Engine::Get();
  open->Destroy();
  gScreen.reset();
  engine.RemoveServiceTick(gBackTick);
  gBackTick = 0;
  engine.SetGameFrozen(false);
  engine.audio().SetPaused(false);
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
