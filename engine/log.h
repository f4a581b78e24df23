// Logging to standard error; WarnOnce reports a problem (a missing resource) a single time per key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng::log {

void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
// Logs msg the first time key is seen in this process; later calls with the same key are silent.
void WarnOnce(std::string_view key, std::string_view msg);
// Warnings and errors reported so far, silent repeats of WarnOnce included: a check can see
// whether some code found a problem.
uint64_t ProblemCount();
// Quiets info lines (the headless driver keeps standard error for errors).
void SetVerbose(bool verbose);

}  // namespace eng::log
