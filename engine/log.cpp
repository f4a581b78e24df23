// Logging to standard error.
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <string>

namespace eng::log {
namespace {
bool gVerbose = true;
std::atomic<uint64_t> gProblems = 0;

void Write(const char* level, std::string_view msg) {
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(msg.size()), msg.data());
  std::fflush(stderr);
}
}  // namespace

void Info(std::string_view msg) {
  if (gVerbose) Write("info", msg);
}
void Warn(std::string_view msg) {
  ++gProblems;
  Write("warn", msg);
}
void Error(std::string_view msg) {
  ++gProblems;
  Write("error", msg);
}

void WarnOnce(std::string_view key, std::string_view msg) {
  // Never destroyed: stores warn from their destructors at exit, after this function's first
  // call would have had its statics torn down.
  static auto& seen = *new std::set<std::string, std::less<>>;
  if (seen.contains(key)) {
    ++gProblems;
    return;
  }
  seen.emplace(key);
  Warn(msg);
}

uint64_t ProblemCount() {
  return gProblems;
}

void SetVerbose(bool verbose) {
  gVerbose = verbose;
}

}  // namespace eng::log
