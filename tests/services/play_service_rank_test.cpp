// The leaderboard service over the local game services: sign-in and the one-time upload, what is
// uploaded, the leaderboard screen with its pause, resume and close, and the stored boards.
#include "services/play_service_rank.h"

#include <map>
#include <utility>

#include "app/app_open_advert.h"
#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/settings.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/input.h"
#include "engine/text.h"
#include "services/game_services.h"
#include "services/language_manager.h"
#include "services/leaderboard_view.h"
#include "services_fixture.h"

namespace {

using services::GameServicesClient;
using services::LeaderboardView;
using services::LocalGameServices;
using Report = std::pair<std::string, int64_t>;

// The local client, with every score report it receives written down.
class RecordingGameServices : public LocalGameServices {
 public:
  RecordingGameServices() : LocalGameServices(BoardsFromSettings()) {}
  void ReportScore(int64_t score, const std::string& id,
                   std::function<void(bool)> onDone) override {
    // The report is noted before it is passed on, so it counts even if the local client refuses
    // it. The pair holds the id first, the other way round from the arguments.
    reports.emplace_back(id, score);
    LocalGameServices::ReportScore(score, id, std::move(onDone));
  }
  std::vector<Report> TakeReports() { return std::exchange(reports, {}); }
  std::vector<Report> reports;
};

// Writes down the pause notifications and whether the leaderboard screen covered the app then.
class LifecycleProbe : public eng::Behaviour {
 public:
  // The flag is overwritten on every notification, and a pause sets it to false, so it describes
  // the latest resume only.
  void OnApplicationPause(bool paused) override {
    pauses.push_back(paused);
    coveredAtResume = !paused && PlayServiceRank::IsLeaderboardShowing();
  }
  std::vector<bool> pauses;
  bool coveredAtResume = false;
};

// Stands in for the app-open advert and counts the requests to show it, which tells a resume that
// asks for an advert from one that does not.
class CountingAppOpenAdvert : public IAppOpenAdvert {
 public:
  void ShowOpenAdIfAvailable() override { ++shown; }
  int shown = 0;
};

class PlayServiceRankTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    auto client = std::make_unique<RecordingGameServices>();
    // The client is owned by GameServicesClient after Install; this plain pointer is kept for
    // reading the reports.
    client_ = client.get();
    GameServicesClient::Install(std::move(client));
    // Of the five values three are uploaded: SLIDING_PUZZLE is zero, and DICE_MERGE has no board.
    // The tests build on this mix.
    values_ = {{"BALL_SORT", 12},
               {"SLIDING_PUZZLE", 0},
               {"BLOCK_PUZZLE", 3400},
               {"DROP_NUMBERS", 2048},
               {"DICE_MERGE", 999}};
    // The getters read values_ at the time of the call, so a test can still change a value after
    // SetUp. Each lambda owns a copy of its game's name.
    for (const auto& [game, value] : values_)
      PlayServiceRank::RegisterLeaderboardValue(game,
                                                [this, game = game] { return values_[game]; });
  }
  void TearDown() override {
    // advert_ is a member of the fixture, so it must be unregistered before the fixture is
    // destroyed, or the registration would point at a dead object.
    IAppOpenAdvert::Unregister(&advert_);
    ServicesTest::TearDown();
    // The getters are program wiring, which outlives the reset; these ones point into the fixture.
    for (const auto& [game, value] : values_)
      PlayServiceRank::RegisterLeaderboardValue(game, nullptr);
  }

  // The loading screen's objects that take part: the manager with the resume rule, the service
  // and a probe of the lifecycle notifications.
  void Start() {
    // The advert is registered before the scene loads, so it is in place for every notification
    // the scene's objects receive.
    IAppOpenAdvert::Register(&advert_);
    LoadServiceScene({Persistent<GlobalManager>("GlobalManager"),
                      Persistent<PlayServiceRank>("PlayServiceRank"), [this](eng::Node& root) {
                        probe_ = eng::Node::New(&root, "Probe")->AddBehaviour<LifecycleProbe>();
                      }});
  }
  // Start, and the sign-in answer: the service asks in its first frame, the answer comes in the
  // next.
  void StartSignedIn() {
    Start();
    Frames(2);
    ASSERT_TRUE(PlayServiceRank::IsSignedIn());
  }
  // Gives null when no screen is open or the node is not a button, so callers check the result
  // before they tap it.
  static eng::Button* CloseButton() {
    return dynamic_cast<eng::Button*>(eng::Engine::Get().scenes().FindTopmost(
        std::string(LeaderboardView::NODE_NAME) + "/BtnClose"));
  }
  // Press and release are fed in separate frames, so the input handles them one after the other,
  // as with a real finger.
  static void Tap(eng::Node* node) {
    auto& input = eng::Engine::Get().input();
    input.PointerDown(node->WorldPosition());
    Frames(1);
    input.PointerUp(node->WorldPosition());
    Frames(1);
  }
  // Row titles and score texts of the open screen.
  static std::vector<std::pair<std::string, std::string>> Rows() {
    // The rows come in the order of the list's children, which is what lets the tests check the
    // order of the boards. A closed screen gives an empty list.
    std::vector<std::pair<std::string, std::string>> rows;
    eng::Node* list = eng::Engine::Get().scenes().FindTopmost(
        std::string(LeaderboardView::NODE_NAME) + "/Boards");
    if (!list) return rows;
    for (const auto& row : list->children())
      rows.emplace_back(dynamic_cast<eng::Text*>(row->FindChild("Name"))->text(),
                        dynamic_cast<eng::Text*>(row->FindChild("Score"))->text());
    return rows;
  }

  // The tests compare this list in order: ball sort, block puzzle, drop numbers. The sliding
  // puzzle is absent because its value is 0.
  const std::vector<Report> kAllUploads = {
      {"LOCAL_RANK_BALLSORT", 12}, {"LOCAL_RANK_1010", 3400}, {"LOCAL_RANK_MERGE_NUMBER", 2048}};

  RecordingGameServices* client_ = nullptr;
  std::map<std::string, int> values_;
  LifecycleProbe* probe_ = nullptr;
  CountingAppOpenAdvert advert_;
};

TEST_F(PlayServiceRankTest, FirstSignInUploadsTheNonZeroValuesOnceInOrder) {
  Start();
  EXPECT_FALSE(PlayServiceRank::IsSignedIn());
  // The service asks in the first frame and the answer comes in the second; after one frame the
  // sign-in would still be open.
  Frames(2);
  EXPECT_TRUE(PlayServiceRank::IsSignedIn());
  EXPECT_TRUE(PlayServiceRank::PLATFORM_INITED);
  EXPECT_EQ(client_->TakeReports(), kAllUploads);
  // The fact that the upload happened is stored in the preferences, so it outlasts the run; a
  // later test starts from this stored value.
  EXPECT_EQ(eng::Engine::Get().prefs().GetInt("KEY_LEADERBOARD_INITED", 0), 1);

  // Signing in again in the same run uploads nothing, since the stored flag is already set.
  PlayServiceRank::SignIn();
  Frames(1);
  EXPECT_TRUE(client_->TakeReports().empty());

  // Until the flag is cleared.
  PlayServiceRank::SetScoreInited(false);
  PlayServiceRank::SignIn();
  Frames(1);
  EXPECT_EQ(client_->TakeReports(), kAllUploads);
}

TEST_F(PlayServiceRankTest, LaterRunsDoNotUploadOnSignIn) {
  // Set before the service starts, this puts the test in the place of a run that follows a
  // completed upload.
  eng::Engine::Get().prefs().SetInt("KEY_LEADERBOARD_INITED", 1);
  StartSignedIn();
  EXPECT_TRUE(client_->TakeReports().empty());
}

TEST_F(PlayServiceRankTest, ZeroLevelAndZeroScoresAreNotUploadedAndDiceMergeNever) {
  for (auto& [game, value] : values_) value = 0;
  // The dice value is not zero, so its absence below comes from the missing board and not from the
  // rule about zeros.
  values_["DICE_MERGE"] = 500;
  StartSignedIn();
  EXPECT_TRUE(client_->TakeReports().empty());
  // The upload counts as done even when there was nothing to send, so a later sign-in does not
  // repeat it.
  EXPECT_TRUE(PlayServiceRank::IsScoreInited());

  PlayServiceRank::AddScoreToLeaderBoard("DICE_MERGE", 500);
  // An unknown game is handled like one without a board: the score goes nowhere, and no report
  // reaches the client.
  PlayServiceRank::AddScoreToLeaderBoard("NO_SUCH_GAME", 500);
  EXPECT_TRUE(client_->TakeReports().empty());
  EXPECT_EQ(PlayServiceRank::LeaderboardId("DICE_MERGE"), "");
}

TEST_F(PlayServiceRankTest, GamesWithoutARegisteredStoreUploadNothing) {
  // A null getter removes the registration. The game's value then reads as 0, and zeros are not
  // uploaded, which leaves just the ball sort level.
  PlayServiceRank::RegisterLeaderboardValue("BLOCK_PUZZLE", nullptr);
  PlayServiceRank::RegisterLeaderboardValue("DROP_NUMBERS", nullptr);
  StartSignedIn();
  EXPECT_EQ(client_->TakeReports(), (std::vector<Report>{{"LOCAL_RANK_BALLSORT", 12}}));
  EXPECT_EQ(PlayServiceRank::LeaderboardValue("BLOCK_PUZZLE"), 0);
}

TEST_F(PlayServiceRankTest, ScoresGoToTheGamesBoardOnlyWhenSignedIn) {
  Start();
  PlayServiceRank::AddScoreToLeaderBoard("BLOCK_PUZZLE", 5000);
  EXPECT_TRUE(client_->TakeReports().empty());
  Frames(2);
  // Throws away the upload made at sign-in, so the list below holds the four scores added by hand
  // and nothing else.
  client_->TakeReports();
  PlayServiceRank::AddScoreToLeaderBoard("BLOCK_PUZZLE", 5000);
  PlayServiceRank::AddScoreToLeaderBoard("SLIDING_PUZZLE", 70);
  PlayServiceRank::AddScoreToLeaderBoard("BALL_SORT", 40);
  PlayServiceRank::AddScoreToLeaderBoard("DROP_NUMBERS", 8);
  // SLIDING_PUZZLE does have a board: it is missing from the sign-in upload for its zero value
  // alone, and a score of 70 gets through.
  EXPECT_EQ(client_->TakeReports(), (std::vector<Report>{{"LOCAL_RANK_1010", 5000},
                                                         {"LOCAL_RANK_SLIDE", 70},
                                                         {"LOCAL_RANK_BALLSORT", 40},
                                                         {"LOCAL_RANK_MERGE_NUMBER", 8}}));
}

TEST_F(PlayServiceRankTest, FailedSignInChangesNothingAndTheNextTapTriesAgain) {
  Settings::LoadFromText("game_services_sign_in=fail\n");
  Start();
  Frames(2);
  EXPECT_FALSE(PlayServiceRank::IsSignedIn());
  EXPECT_TRUE(client_->TakeReports().empty());
  // The flag stays unset after a failure, so the upload is still owed, and the sign-in that
  // succeeds further down delivers it.
  EXPECT_FALSE(PlayServiceRank::IsScoreInited());

  // Not signed in: the tap only signs in, and shows nothing.
  Settings::LoadFromText("");
  PlayServiceRank::ShowLeaderBoard();
  Frames(1);
  EXPECT_TRUE(PlayServiceRank::IsSignedIn());
  EXPECT_FALSE(LeaderboardView::IsOpen());
  // With no screen opened there is no return to cover, so adverts on resume stay allowed.
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  EXPECT_EQ(client_->TakeReports(), kAllUploads);

  // This tap finds the player signed in, and the screen opens within the call, with no frame in
  // between.
  PlayServiceRank::ShowLeaderBoard();
  EXPECT_TRUE(LeaderboardView::IsOpen());
}

TEST_F(PlayServiceRankTest, EveryOpeningOfTheScreenUploadsAgain) {
  StartSignedIn();
  client_->TakeReports();
  for (int opening = 0; opening < 2; ++opening) {
    PlayServiceRank::ShowLeaderBoard();
    // The stored flag limits the upload at sign-in, not this one: both openings send the full list
    // although the flag is already set.
    EXPECT_EQ(client_->TakeReports(), kAllUploads) << opening;
    LeaderboardView::Close();
  }
}

TEST_F(PlayServiceRankTest, ScreenListsTheFourBoardsInTheHubsOrderWithTheirBestScores) {
  StartSignedIn();
  Frames(1);  // the uploads' answers
  PlayServiceRank::ShowLeaderBoard();
  // The sliding puzzle has a row but no stored score, because its zero was not uploaded. The dice
  // game has no board and so no row.
  EXPECT_EQ(Rows(),
            (std::vector<std::pair<std::string, std::string>>{{"Block Puzzle", "3400"},
                                                              {"Drop Numbers", "2048"},
                                                              {"Sliding Puzzle", "No score yet"},
                                                              {"Ball Sort Level", "12"}}));
}

TEST_F(PlayServiceRankTest, TheScreenSpeaksThePlayersLanguage) {
  // The language is changed before the screen opens, so the test covers the texts chosen at
  // opening, not a switch while it is open.
  LanguageManager::Instance()->ChangeLanguage("es");
  StartSignedIn();
  Frames(1);
  PlayServiceRank::ShowLeaderBoard();
  const std::string screen = LeaderboardView::NODE_NAME;
  auto text = [&](const std::string& path) {
    return dynamic_cast<eng::Text*>(eng::Engine::Get().scenes().FindTopmost(screen + "/" + path))
        ->text();
  };
  EXPECT_EQ(text("Title"), "Clasificaciones");
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                        {"Puzle de bloques", "3400"},
                        {"Números en caída", "2048"},
                        {"Puzle deslizante", "Aún sin puntuación"},
                        {"Nivel de Ordena bolas", "12"}}));
}

TEST_F(PlayServiceRankTest, GamesOwnBoardShowsOnlyThatBoard) {
  StartSignedIn();
  // Naming a game narrows the list to its row; the score shown is the one the sign-in upload
  // stored.
  PlayServiceRank::ShowLeaderBoard("BLOCK_PUZZLE");
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"Block Puzzle", "3400"}}));
}

// The return from the screen is a resume of the app that shows no app-open advert, and the next
// real return shows one again.
TEST_F(PlayServiceRankTest, ScreenPausesTheAppAndItsCloseResumesWithoutAnAppOpenAdvert) {
  StartSignedIn();
  PlayServiceRank::ShowLeaderBoard();
  // Opening does three things at once: it holds back the advert on resume, freezes the game and
  // sends a single pause notification.
  EXPECT_FALSE(GlobalManager::showAdOnResume);
  EXPECT_TRUE(eng::Engine::Get().gameFrozen());
  EXPECT_EQ(probe_->pauses, std::vector<bool>{true});

  eng::Button* close = CloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->handler(), LeaderboardView::CLOSE_HANDLER);
  Tap(close);
  EXPECT_FALSE(LeaderboardView::IsOpen());
  EXPECT_FALSE(eng::Engine::Get().gameFrozen());
  EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
  // The resume arrives while the screen still counts as showing, so a listener can tell this
  // return from a real one. The next line finds that state already cleared.
  EXPECT_TRUE(probe_->coveredAtResume);
  EXPECT_FALSE(PlayServiceRank::IsLeaderboardShowing());
  EXPECT_EQ(advert_.shown, 0);
  // The permission is back after the close. Left off, it would also suppress the advert on the
  // next real return, checked below.
  EXPECT_TRUE(GlobalManager::showAdOnResume);

  // This pair stands for the app leaving the foreground and coming back. With no screen involved
  // it must ask for exactly one advert.
  eng::Engine::Get().scenes().BroadcastPause(true);
  eng::Engine::Get().scenes().BroadcastPause(false);
  EXPECT_FALSE(probe_->coveredAtResume);
  EXPECT_EQ(advert_.shown, 1);
}

TEST_F(PlayServiceRankTest, ScreenTakesTouchesAndTheBackKeyClosesIt) {
  StartSignedIn();
  PlayServiceRank::ShowLeaderBoard();
  // A touch anywhere but the button goes to the screen, not to the app below.
  eng::Node* hit = eng::Input::HitTest(eng::Engine::Get().scenes().Roots(), {100, 100});
  ASSERT_NE(hit, nullptr);
  // The hit may be the screen's own node or something inside it, so the test asks for the ancestor
  // and not for one particular node.
  EXPECT_TRUE(hit->IsUnder(eng::Engine::Get().scenes().FindTopmost(LeaderboardView::NODE_NAME)));

  eng::Engine::Get().input().BackKey();
  Frames(1);
  EXPECT_FALSE(LeaderboardView::IsOpen());
  // Closing by key sends the same single pause and resume as closing by the button.
  EXPECT_EQ(probe_->pauses, (std::vector<bool>{true, false}));
  // The key closed the screen only: the app's double-press exit did not count it.
  auto& device = dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
  EXPECT_TRUE(device.toasts.empty());
}

TEST_F(PlayServiceRankTest, SecondServiceObjectDestroysItself) {
  Start();
  PlayServiceRank* first = PlayServiceRank::Instance();
  ASSERT_NE(first, nullptr);
  LoadServiceScene({Persistent<PlayServiceRank>("PlayServiceRank")});
  // The frames give the second object time to go away and would also let a surviving copy ask for
  // its own sign-in.
  Frames(2);
  EXPECT_EQ(PlayServiceRank::Instance(), first);
  EXPECT_EQ(PersistentCount("PlayServiceRank"), 1);
}

// Drives the local client directly, without the leaderboard service, to check its storage and the
// timing of its answers.
class LocalGameServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    client_.Activate();
    // No callback is needed, but the sign-in still takes effect a frame later, which is why a
    // frame is run before the tests begin.
    client_.Authenticate(nullptr);
    Frames(1);
  }
  LocalGameServices client_{std::vector<services::LocalLeaderboard>{{"BOARD", "Board"}}};
};

TEST_F(LocalGameServicesTest, BoardKeepsItsHighestScoreInTheProfile) {
  EXPECT_FALSE(client_.Best("BOARD").has_value());
  // The 50 after 100 and the 299 after 300 are lower than the stored score and must not replace
  // it, so the board ends at 300.
  for (int64_t score : {100, 50, 300, 299}) client_.ReportScore(score, "BOARD", nullptr);
  EXPECT_EQ(client_.Best("BOARD"), 300);
  // The preference key is a fixed prefix followed by the board's id, so each board has its own
  // entry, and the score is readable as an integer.
  EXPECT_EQ(eng::Engine::Get().prefs().GetInt("LOCAL_LEADERBOARD_BOARD", 0), 300);
}

TEST_F(LocalGameServicesTest, DamagedStoredBoardReadsEmptyAndIsRewritten) {
  // The stored text is no number, so the board counts as empty rather than as 0. That lets a score
  // as low as 7 become the new best and overwrite it.
  eng::Engine::Get().prefs().SetString("LOCAL_LEADERBOARD_BOARD", "garbage");
  EXPECT_FALSE(client_.Best("BOARD").has_value());
  client_.ReportScore(7, "BOARD", nullptr);
  EXPECT_EQ(client_.Best("BOARD"), 7);
}

TEST_F(LocalGameServicesTest, ReportsAnswerOnTheNextFrame) {
  std::vector<bool> answers;
  client_.ReportScore(5, "BOARD", [&](bool ok) { answers.push_back(ok); });
  client_.ReportScore(5, "OTHER", [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty());
  Frames(1);
  // The known board answers true and the unknown one false, in the order of the reports. Both wait
  // for the frame, so a caller is not called back inside its own ReportScore.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(client_.Best("OTHER").has_value());
}

TEST_F(LocalGameServicesTest, NothingBeforeSignInAndNoScreen) {
  // This client is activated but not authenticated, unlike the fixture's own, which is already
  // signed in.
  LocalGameServices fresh(std::vector<services::LocalLeaderboard>{{"BOARD", "Board"}});
  fresh.Activate();
  // ok starts as true so that the false checked below can only come from the callback, and
  // answered shows that the callback ran at all.
  bool answered = false, ok = true;
  fresh.ReportScore(10, "BOARD", [&](bool success) {
    answered = true;
    ok = success;
  });
  fresh.ShowLeaderboardUI();
  Frames(1);
  // A refused report is still answered on the next frame, so a caller waiting for the result is
  // not left hanging.
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(LeaderboardView::IsOpen());
}

}  // namespace
