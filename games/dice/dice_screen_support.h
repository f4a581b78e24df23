// Small helpers the dice screen's files share: the engine's timed sequences and seeded random
// draws in the rules' form, and board points as engine vectors.
#pragma once

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/schedule.h"
#include "games/dice/rules/utils_merged.h"

namespace dice_screen {

inline eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

inline DiceRandom EngineRandom() {
  return [](int min, int max) { return eng::Engine::Get().random().Range(min, max); };
}

inline eng::Vec2 ToVec(DicePoint p) {
  return {p.x, p.y};
}

}  // namespace dice_screen
