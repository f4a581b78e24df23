// The failure episodes of saving.
#include "app/save_notice.h"

// Turns polled store state into at most one notice a call, remembering whether a failure episode
// is open.
SaveNotice::Say SaveNotice::Update(bool failing, uint64_t refused, float seconds) {
  if (refused != refused_) {
    refused_ = refused;
    failing = true;
  }
  if (failing) {
    // Each failure restarts the count, so failures 2 s apart keep one episode open.
    workingFor_ = 0.f;
    if (inEpisode_) return Say::Nothing;
    inEpisode_ = true;
    return Say::SavingFailed;
  }
  if (!inEpisode_) return Say::Nothing;
  workingFor_ += seconds;
  if (workingFor_ < QUIET_TIME) return Say::Nothing;
  inEpisode_ = false;
  return Say::SavingWorks;
}
