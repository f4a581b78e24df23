// Analytics: the named events and their start-up gate, the level events and session calls, and
// the events.jsonl sink with its journal copy and its handling of write failures.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "app/game_config.h"
#include "services/analytics_sink.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services_fixture.h"

namespace {

namespace fs = std::filesystem;
using services::AnalyticsClient;
using services::AnalyticsSink;
using services::DependencyStatus;

// A strict reader of one JSON value (RFC 8259, without checking escapes beyond their form).
class JsonChecker {
 public:
  // The text passes when one value parses and nothing but blanks follows it: `{} x` fails because
  // Space stops at the x, short of the text's length.
  static bool Valid(std::string_view text) {
    JsonChecker c{text};
    return c.Value() && c.Space() == text.size();
  }

 private:
  explicit JsonChecker(std::string_view t) : t_(t) {}
  // Returning the position reached lets Valid compare it with the text's length in the same
  // expression that skips the trailing blanks.
  size_t Space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
      ++i_;
    return i_;
  }
  // Blanks before the character are consumed even on a mismatch, but the character itself is not,
  // so a caller can go on to try another one at the same place.
  bool Eat(char c) {
    Space();
    if (i_ < t_.size() && t_[i_] == c) return ++i_, true;
    return false;
  }
  // substr shortens the slice at the end of the text, so a cut literal such as `tru` compares
  // unequal instead of reading past the end.
  bool Word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool String() {
    if (!Eat('"')) return false;
    while (i_ < t_.size()) {
      char c = t_[i_++];
      if (c == '"') return true;
      // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
      // there, compare below 0x20 and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c == '\\') {
        if (i_ >= t_.size() ||
            std::string_view("\"\\/bfnrtu").find(t_[i_]) == std::string_view::npos)
          return false;
        ++i_;
      }
    }
    return false;
  }
  // Value sends whatever starts no other kind of value here. With an unexpected character such as
  // x nothing is consumed, and the unchanged position turns that into a failure.
  bool Number() {
    size_t start = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) ||
                              std::string_view(".eE+-").find(t_[i_]) != std::string_view::npos))
      ++i_;
    return i_ > start;
  }
  // The first character that is not blank selects the reader. It is only looked at, not consumed,
  // so String can still eat its own opening quote. Nested values come back here through Members.
  bool Value() {
    Space();
    if (i_ >= t_.size()) return false;
    char c = t_[i_];
    if (c == '{') return Members('}', true);
    if (c == '[') return Members(']', false);
    if (c == '"') return String();
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    return Number();
  }
  // Reads objects and arrays alike; an object also needs a key and a colon before each value.
  // Trailing commas fail: in `[1,]` the comma asks for another value, and the bracket after it
  // starts none.
  bool Members(char close, bool object) {
    // Value has only peeked at the opening bracket, so it is stepped over here before the search
    // for the closing one.
    ++i_;
    if (Eat(close)) return true;
    do {
      if (object && !(String() && Eat(':'))) return false;
      if (!Value()) return false;
    } while (Eat(','));
    return Eat(close);
  }
  std::string_view t_;
  size_t i_ = 0;
};

// The JSON text without the blanks outside strings, so expectations need not follow the writer's
// spacing.
std::string Compact(std::string_view json) {
  std::string out;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    char c = json[i];
    // A backslash and the character after it are copied as a pair. Otherwise the quote in `\"`
    // would flip inString, and blanks later in that string would be lost.
    if (inString && c == '\\' && i + 1 < json.size()) {
      out += c;
      out += json[++i];
      continue;
    }
    if (c == '"') inString = !inString;
    if (inString || (c != ' ' && c != '\t')) out += c;
  }
  return out;
}

std::vector<std::string> Compact(const std::vector<std::string>& jsons) {
  std::vector<std::string> out;
  for (const auto& json : jsons) out.push_back(Compact(json));
  return out;
}

// Taking empties the journal, so an assertion sees just the events since the previous take. Tests
// that need the writer's exact text call the journal directly instead.
std::vector<std::string> TakeEvents() {
  return Compact(eng::journal::TakeEvents());
}

// A file that cannot be opened gives an empty list, and a last line without a newline is still
// returned, which the test with the half-written line relies on.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The name is quoted here, but params goes in as it is, so it must already be compact JSON to
// match what Compact returns.
std::string Event(const std::string& name, const std::string& params = "{}") {
  return "{\"name\":" + eng::JsonQuote(name) + ",\"params\":" + params + "}";
}

class AnalyticsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The test's own name keeps the folders of different tests apart, and wiping the folder first
    // keeps an events file of an earlier run from adding lines to the counts.
    folder_ = fs::path(::testing::TempDir()) /
              ("analytics_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  fs::path file() const { return folder_ / AnalyticsSink::FILE_NAME; }
  // The event service started and its dependency check answered.
  static void StartEvents() {
    // Loading the scene starts both services, and the frame after it gives the dependency answer
    // time to arrive. Events sent before that would be dropped.
    LoadServiceScene({Persistent<EventLogManager>("EventLogManager"),
                      Persistent<LevelEventManager>("LevelEventManager")});
    Frames(1);
    ASSERT_TRUE(EventLogManager::initSuccess);
  }
  fs::path folder_;
};

// Answers the dependency check when the test says so.
class ControlledAnalytics : public services::LocalAnalytics {
 public:
  // The callback is stored instead of called, which holds the service between asking and knowing.
  // The test later calls answer with the status it wants.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override {
    ++checks;
    answer = std::move(onResult);
  }
  std::function<void(DependencyStatus)> answer;
  int checks = 0;
};

TEST_F(AnalyticsTest, EventsBeforeTheDependencyCheckSucceededAreDropped) {
  auto client = std::make_unique<ControlledAnalytics>();
  // Install takes ownership of the client, so the plain pointer is fetched before the move; it is
  // used only while that client stays installed.
  ControlledAnalytics* analytics = client.get();
  AnalyticsClient::Install(std::move(client));
  LoadServiceScene({Persistent<EventLogManager>("EventLogManager")});
  // inited is already true while the answer is outstanding, so it tells that start-up ran, not
  // that events may be sent; initSuccess tells the latter.
  EXPECT_TRUE(EventLogManager::inited);
  ASSERT_TRUE(analytics->answer);
  EventLogManager::StartPlay1010();
  EventLogManager::BallSortLevelStart(3);
  EXPECT_TRUE(TakeEvents().empty());

  analytics->answer(DependencyStatus::Available);
  EventLogManager::StartPlay1010();
  // Exactly one event is expected although StartPlay1010 was called twice: the early call was
  // dropped, not kept for sending after the answer.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{Event("Play1010_Restore")});

  // Start-up runs once per run: the copy of a later loading screen asks nothing.
  LoadServiceScene({Persistent<EventLogManager>("EventLogManager")});
  EXPECT_EQ(analytics->checks, 1);
  EXPECT_EQ(PersistentCount("EventLogManager"), 1);
}

TEST_F(AnalyticsTest, UnavailableAnalyticsDropEveryEvent) {
  auto client = std::make_unique<ControlledAnalytics>();
  ControlledAnalytics* analytics = client.get();
  AnalyticsClient::Install(std::move(client));
  LoadServiceScene({Persistent<EventLogManager>("EventLogManager")});
  analytics->answer(DependencyStatus::Unavailable);
  EventLogManager::PlaySlideNew();
  EventLogManager::BallSortLevelDone(10);
  // An answer did arrive here, so this covers a refused check, as opposed to one that is still
  // pending.
  EXPECT_FALSE(EventLogManager::initSuccess);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AnalyticsTest, EachOperationSendsItsEvent) {
  StartEvents();
  struct Case {
    std::function<void()> send;
    std::vector<std::string> events;
  };
  // Each row is compared with everything the journal received, so an extra event fails as well.
  // The last row expects an empty list: that operation can be called but sends nothing.
  const Case cases[] = {
      {EventLogManager::StartPlay1010, {Event("Play1010_Restore")}},
      {EventLogManager::StartPlay1010New, {Event("Play1010_New")}},
      {EventLogManager::StartPlay2048, {Event("Play2048_Restore")}},
      {EventLogManager::StartPlay2048New, {Event("Play2048_New")}},
      {EventLogManager::PlaySlide, {Event("PlaySlide")}},
      {EventLogManager::PlaySlideNew, {Event("PlaySlide_New")}},
      {[] { EventLogManager::BallSortLevelStart(7); }, {Event("BallSort_Start", "{\"Level\":7}")}},
      {EventLogManager::SlideRecord1000, {}},
  };
  for (const auto& c : cases) {
    c.send();
    EXPECT_EQ(TakeEvents(), c.events);
  }
}

TEST_F(AnalyticsTest, BallSortLevelDoneAddsTheMilestoneOfLevels10_25_50And100) {
  StartEvents();
  // The list holds the milestones with some of their neighbours, so a comparison that is off by
  // one shows up. Level 25 yields two events, the plain one and the milestone, while 26 yields
  // one.
  for (int level : {1, 9, 10, 11, 25, 26, 50, 99, 100, 101}) {
    EventLogManager::BallSortLevelDone(level);
    std::vector<std::string> expected = {
        Event("BallSort_Done", "{\"Level\":" + std::to_string(level) + "}")};
    if (level == 10 || level == 25 || level == 50 || level == 100)
      expected.push_back(Event("BallSort_LevelDone_" + std::to_string(level)));
    EXPECT_EQ(TakeEvents(), expected) << level;
  }
}

TEST_F(AnalyticsTest, LevelEventsReachTheSinkAsLevelRecords) {
  StartEvents();
  LevelEventManager* levels = LevelEventManager::Instance();
  ASSERT_NE(levels, nullptr);
  levels->LevelStart("Game1010");
  levels->LevelStart(1);
  levels->LevelDone("GameDice");
  levels->LevelDone(3);
  levels->LevelFailed("GameBallSort");
  levels->LevelFailed(12);
  // Both overloads put the level into the record as a quoted string, so LevelStart(1) gives "1".
  // The BallSort events differ: their Level is a bare number.
  auto level = [](const char* name, const char* value) {
    return Event(name, "{\"level\":" + eng::JsonQuote(value) + "}");
  };
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                              level("level_start", "Game1010"), level("level_start", "1"),
                              level("level_finish", "GameDice"), level("level_finish", "3"),
                              level("level_fail", "GameBallSort"), level("level_fail", "12")}));
}

TEST_F(AnalyticsTest, LevelServiceStartsWithTheBuildKeyAndFollowsTheAppsSession) {
  auto client = std::make_unique<services::LocalLevelAnalytics>();
  services::LocalLevelAnalytics* sdk = client.get();
  services::LevelAnalyticsClient::Install(std::move(client));
  // The level client is installed but not started yet, so this call must leave no record.
  sdk->StartLevel("early");
  EXPECT_TRUE(TakeEvents().empty());

  StartEvents();
  EXPECT_TRUE(sdk->started());
  EXPECT_EQ(sdk->appKey(), GameConfig::ANALYTICS_APP_KEY());
  EXPECT_EQ(sdk->channel(), GameConfig::ANALYTICS_CHANNEL());
  auto& scenes = eng::Engine::Get().scenes();
  // The pause and quit notifications are broadcast to the scenes, so this checks the whole way
  // from the engine through the level service to its client.
  scenes.BroadcastPause(true);
  EXPECT_TRUE(sdk->paused());
  scenes.BroadcastPause(false);
  EXPECT_FALSE(sdk->paused());
  scenes.BroadcastQuit();
  EXPECT_TRUE(sdk->ended());
  // Session calls are no events.
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AnalyticsTest, EventsFileGetsOneValidJsonLinePerEventAsTheJournalDoes) {
  AnalyticsSink::SetDataFolder(folder_);
  StartEvents();
  EventLogManager::StartPlay1010New();
  EventLogManager::BallSortLevelDone(25);
  // The name carries a quote and a newline. Left unescaped, the newline would split this record
  // over two lines, and the line count below would be wrong.
  LevelEventManager::Instance()->LevelStart("Game\"Drop\"\n");
  AnalyticsSink::Record("odd \\ name", eng::JsonObject().Add("text", "tab\there"));

  std::vector<std::string> journal = eng::journal::TakeEvents();
  std::vector<std::string> lines = ReadLines(file());
  // One line comes from StartPlay1010New, two from the level done (25 is a milestone), one from
  // LevelStart and one from the direct Record, which puts the milestone at index 2.
  ASSERT_EQ(lines.size(), 5u);
  // Both sides are the raw text, not compacted, so the file and the journal must agree in every
  // character, spacing included.
  EXPECT_EQ(lines, journal);
  for (const auto& line : lines) EXPECT_TRUE(JsonChecker::Valid(line)) << line;
  EXPECT_EQ(Compact(lines[2]), Event("BallSort_LevelDone_25"));
}

TEST_F(AnalyticsTest, UnwritableFileKeepsTheLinesAndWritesThemWhenItCan) {
  // The folder is named but not created, so the events file in it cannot be opened and the sink
  // has to hold its lines.
  const fs::path missing = folder_ / "not_yet";
  AnalyticsSink::SetDataFolder(missing);
  AnalyticsSink::Record("first", {});
  AnalyticsSink::Record("second", {});
  EXPECT_EQ(AnalyticsSink::PendingLines(), 2u);
  // The journal copy does not wait for the file: both events are there while their lines are still
  // pending.
  EXPECT_EQ(TakeEvents().size(), 2u);

  fs::create_directories(missing);
  // Nothing is retried by the test itself; this next Record is what brings out the two held lines,
  // and they must come before its own.
  AnalyticsSink::Record("third", {});
  EXPECT_EQ(AnalyticsSink::PendingLines(), 0u);
  EXPECT_EQ(Compact(ReadLines(missing / AnalyticsSink::FILE_NAME)),
            (std::vector<std::string>{Event("first"), Event("second"), Event("third")}));
}

TEST_F(AnalyticsTest, PendingLinesAreBoundedDroppingTheOldest) {
  const fs::path missing = folder_ / "not_yet";
  AnalyticsSink::SetDataFolder(missing);
  // Five more than the bound, so the records numbered 0 to 4 are pushed out and number 5 is the
  // oldest one left.
  const size_t total = AnalyticsSink::MAX_PENDING_LINES + 5;
  for (size_t i = 0; i < total; ++i)
    AnalyticsSink::Record("e", eng::JsonObject().Add("i", static_cast<int64_t>(i)));
  EXPECT_EQ(AnalyticsSink::PendingLines(), AnalyticsSink::MAX_PENDING_LINES);
  fs::create_directories(missing);
  AnalyticsSink::Record("last", {});
  auto lines = Compact(ReadLines(missing / AnalyticsSink::FILE_NAME));
  ASSERT_EQ(lines.size(), AnalyticsSink::MAX_PENDING_LINES);
  // Adding the last record to a full queue drops number 5 as well, so the file starts with 6 and
  // holds exactly the maximum number of lines.
  EXPECT_EQ(lines.front(), Event("e", "{\"i\":6}"));
  EXPECT_EQ(lines.back(), Event("last"));
}

TEST_F(AnalyticsTest, LineLeftHalfWrittenByAKilledRunIsClosedFirst) {
  { std::ofstream(file()) << Event("old") << "\n{\"name\":\"cut"; }
  // The damaged file has to exist before the sink is pointed at its folder, as it would when a new
  // run starts after a killed one.
  AnalyticsSink::SetDataFolder(folder_);
  AnalyticsSink::Record("new", {});
  auto lines = Compact(ReadLines(file()));
  // The three lines are the old event, the cut piece and the new event. Were the cut piece not
  // ended first, the new event would be glued to it and two lines would remain.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], Event("old"));
  EXPECT_EQ(lines[2], Event("new"));
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsReachOnlyTheJournal) {
  AnalyticsSink::Record("only", {});
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{Event("only")});
  // No folder is different from a folder that cannot be written: the line is not queued for later,
  // so nothing builds up in memory.
  EXPECT_EQ(AnalyticsSink::PendingLines(), 0u);
  EXPECT_TRUE(AnalyticsSink::dataFolder().empty());
}

}  // namespace
