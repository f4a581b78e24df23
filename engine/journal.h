// What the program has shown or sent that a tester wants to read back: game toasts and analytics
// events. The driver drains it; nothing in the game reads it.
#pragma once

#include <string>
#include <vector>

namespace eng::journal {

void Toast(const std::string& text);
// event is a JSON object {"name": ..., "params": {...}}.
void Event(const std::string& eventJson);
std::vector<std::string> TakeToasts();
std::vector<std::string> TakeEvents();
void Clear();

}  // namespace eng::journal
