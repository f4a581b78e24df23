// SaveNotice: when to tell the player that saving has failed, and that it works again.
#pragma once

#include <cstdint>

// One failure episode runs from the first refused write until saving has worked for QUIET_TIME:
// the player hears of it once at its start and once at its end, however often the disk refuses
// or takes writes in between.
class SaveNotice {
 public:
  // Seconds saving must keep working before the episode ends: a disk that is nearly full takes
  // one write and refuses the next, and that is one episode, not many.
  static constexpr float QUIET_TIME = 3.f;

  enum class Say { Nothing, SavingFailed, SavingWorks };

  // failing: whether the store holds refused writes now; refused: its count of refused writes so
  // far (a refusal made good at once counts too); seconds: real time since the last call.
  Say Update(bool failing, uint64_t refused, float seconds);

 private:
  uint64_t refused_ = 0;
  bool inEpisode_ = false;
  float workingFor_ = 0.f;
};
