// The analytics SDKs as the event services use them (named events; level start, finish and fail
// with session calls), and their local implementations, which write every event as one JSON line
// to events.jsonl in the data folder and to the tester's journal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace services {

// Where the local analytics write. A line that cannot be written is kept and tried again with the
// next event (the oldest are dropped beyond a bound); the failure is logged once.
class AnalyticsSink {
 public:
  static constexpr const char* FILE_NAME = "events.jsonl";
  static constexpr size_t MAX_PENDING_LINES = 1000;

  // The host sets the data folder at start; without one events reach only the journal. The
  // engine's test reset forgets it.
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& dataFolder();

  // Records {"name": name, "params": params}.
  static void Record(std::string_view name, const eng::JsonObject& params);
  // Lines waiting for the file to become writable.
  static size_t PendingLines();
  static void Reset();
};

enum class DependencyStatus { Available, Unavailable };

// The named-event analytics SDK.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  // Checks (and fixes) what the SDK depends on; the answer arrives on a later frame.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;

  // The client in use; the local one until another is installed (the test reset drops it).
  static AnalyticsClient& Current();
  static void Install(std::unique_ptr<AnalyticsClient> client);
};

// The level analytics SDK: level events and the app's session.
class LevelAnalyticsClient {
 public:
  virtual ~LevelAnalyticsClient() = default;
  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void StartLevel(const std::string& level) = 0;
  virtual void FinishLevel(const std::string& level) = 0;
  virtual void FailLevel(const std::string& level) = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
  virtual void OnProcessEnd() = 0;

  static LevelAnalyticsClient& Current();
  static void Install(std::unique_ptr<LevelAnalyticsClient> client);
};

// Its dependencies are always available (answered on the next frame); events go to the sink.
class LocalAnalytics : public AnalyticsClient {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override;
};

// Level events go to the sink as "level_start", "level_finish" and "level_fail" with the level's
// name under "level"; before Start they are dropped. The session calls are kept as state, not
// events, so the event record holds only what the game sends.
class LocalLevelAnalytics : public LevelAnalyticsClient {
 public:
  static constexpr const char* LEVEL_START = "level_start";
  static constexpr const char* LEVEL_FINISH = "level_finish";
  static constexpr const char* LEVEL_FAIL = "level_fail";

  void Start(const std::string& appKey, const std::string& channel) override;
  void StartLevel(const std::string& level) override;
  void FinishLevel(const std::string& level) override;
  void FailLevel(const std::string& level) override;
  void OnPause() override { paused_ = true; }
  void OnResume() override { paused_ = false; }
  void OnProcessEnd() override { ended_ = true; }

  bool started() const { return started_; }
  bool paused() const { return paused_; }
  bool ended() const { return ended_; }
  const std::string& appKey() const { return appKey_; }
  const std::string& channel() const { return channel_; }

 private:
  void Level(const char* event, const std::string& level);

  bool started_ = false;
  bool paused_ = false;
  bool ended_ = false;
  std::string appKey_;
  std::string channel_;
};

}  // namespace services
