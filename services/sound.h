// Sound: plays an operation of the audio service when there is one (tests and tools run without).
#pragma once

#include "services/audio_manager.h"

namespace sound {

inline void Play(void (AudioManager::*operation)()) {
  if (AudioManager::Instance()) (AudioManager::Instance()->*operation)();
}

}  // namespace sound
