// The events.jsonl writer and the local analytics clients.
#include "services/analytics_sink.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/engine.h"
#include "engine/journal.h"
#include "engine/log.h"
#include "services/sdk_callbacks.h"

namespace services {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their globals.
std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

std::deque<std::string>& Pending() {
  static std::deque<std::string> pending;
  return pending;
}

std::unique_ptr<AnalyticsClient>& InstalledAnalytics() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}

std::unique_ptr<LevelAnalyticsClient>& InstalledLevelAnalytics() {
  static std::unique_ptr<LevelAnalyticsClient> client;
  return client;
}

// Initialising this constant registers the hook at program start. A reset drops the sink's state
// and both installed clients, so the next Current() builds a fresh local one.
[[maybe_unused]] const bool kAnalyticsSinkResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    AnalyticsSink::Reset();
    InstalledAnalytics().reset();
    InstalledLevelAnalytics().reset();
  });
  return true;
}();

// Continues after short writes: if 60 of 100 bytes go out, the next call starts at byte 60. An
// interrupted write is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Appends the waiting lines as whole lines: a failed write is cut back off, so the file never
// ends in half a line of ours. A line left broken by a killed process is closed first.
bool AppendPending() {
  std::string path = (Folder() / AnalyticsSink::FILE_NAME).string();
  // Opened for reading as well as appending, because the last byte is read back below.
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The size before writing is the point a failed append is cut back to.
  off_t size = ::lseek(fd, 0, SEEK_END);
  std::string bytes;
  char last = '\n';
  // For a file of 120 bytes this reads byte 119. If that is not a newline, one is written first,
  // so our first line does not join the broken one.
  if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') bytes += '\n';
  for (const auto& line : Pending()) bytes += line + '\n';
  bool ok = size >= 0 && WriteAll(fd, bytes);
  if (!ok && size >= 0 && ::ftruncate(fd, size) != 0) {
    eng::log::WarnOnce("analytics-truncate", "analytics: cannot cut back " + path);
  }
  int err = errno;
  ::close(fd);
  // close may change errno, and Record prints it as the reason for the failure.
  errno = err;
  return ok;
}

}  // namespace

void AnalyticsSink::SetDataFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}

const std::filesystem::path& AnalyticsSink::dataFolder() {
  return Folder();
}

void AnalyticsSink::Record(std::string_view name, const eng::JsonObject& params) {
  std::string line = eng::JsonObject().Add("name", name).AddRaw("params", params.str()).str();
  // The journal gets the event before the folder is checked, so it is recorded there even when no
  // file can be written.
  eng::journal::Event(line);
#ifdef __EMSCRIPTEN__
  // In a browser the events also reach the developer console.
  emscripten_log(EM_LOG_CONSOLE, "analytics: %s", line.c_str());
#endif
  // Without a folder nothing is queued, so events recorded before SetDataFolder never reach the
  // file later.
  if (Folder().empty()) return;
  auto& pending = Pending();
  // The new line joins the backlog at the end, which keeps events in order. With 1000 already
  // waiting, the oldest is dropped.
  pending.push_back(std::move(line));
  while (pending.size() > MAX_PENDING_LINES) pending.pop_front();
  // Cleared only after the whole backlog was written; a failed append was cut back, so trying all
  // lines again makes no duplicates.
  if (AppendPending()) {
    pending.clear();
    return;
  }
  eng::log::WarnOnce("analytics-write",
                     "analytics: cannot write " + (Folder() / FILE_NAME).string() + " (" +
                         std::strerror(errno) + "); events are kept and tried again");
}

size_t AnalyticsSink::PendingLines() {
  return Pending().size();
}

// Forgets the folder and the waiting lines; the file itself is left alone.
void AnalyticsSink::Reset() {
  Folder().clear();
  Pending().clear();
}

// Creates the local client on first use. The reference lasts only until the next Install or engine
// reset, so fetch it anew instead of keeping it.
AnalyticsClient& AnalyticsClient::Current() {
  auto& client = InstalledAnalytics();
  if (!client) client = std::make_unique<LocalAnalytics>();
  return *client;
}

void AnalyticsClient::Install(std::unique_ptr<AnalyticsClient> client) {
  // Installing null returns to the local client, because Current() then builds one.
  InstalledAnalytics() = std::move(client);
}

LevelAnalyticsClient& LevelAnalyticsClient::Current() {
  auto& client = InstalledLevelAnalytics();
  if (!client) client = std::make_unique<LocalLevelAnalytics>();
  return *client;
}

void LevelAnalyticsClient::Install(std::unique_ptr<LevelAnalyticsClient> client) {
  InstalledLevelAnalytics() = std::move(client);
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onResult) {
  // Posted instead of called directly, so the caller finishes its own work before the answer
  // arrives. An empty callback is skipped.
  if (onResult) PostToNextFrame([onResult] { onResult(DependencyStatus::Available); });
}

void LocalAnalytics::LogEvent(const std::string& name) {
  AnalyticsSink::Record(name, {});
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                              int64_t value) {
  // LogEvent("win", "level", 3) is recorded with params {"level": 3}.
  AnalyticsSink::Record(name, eng::JsonObject().Add(parameter, value));
}

void LocalLevelAnalytics::Start(const std::string& appKey, const std::string& channel) {
  // Opens the gate in Level(); the key and channel are only stored.
  started_ = true;
  appKey_ = appKey;
  channel_ = channel;
}

void LocalLevelAnalytics::StartLevel(const std::string& level) {
  Level(LEVEL_START, level);
}
void LocalLevelAnalytics::FinishLevel(const std::string& level) {
  Level(LEVEL_FINISH, level);
}
void LocalLevelAnalytics::FailLevel(const std::string& level) {
  Level(LEVEL_FAIL, level);
}

void LocalLevelAnalytics::Level(const char* event, const std::string& level) {
  // Each event before Start is dropped, but the warning is logged once.
  if (!started_) {
    eng::log::WarnOnce("level-analytics:start", "level analytics: event before start dropped");
    return;
  }
  AnalyticsSink::Record(event, eng::JsonObject().Add("level", level));
}

}  // namespace services
