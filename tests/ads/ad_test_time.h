// Helpers of the advert tests: virtual frames and a callback handed over without ownership.
#pragma once

#include <memory>

#include "engine/engine.h"
#include "services/ads_manager.h"

namespace adstest {

constexpr float kFrame = 1.f / 60.f;

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) eng::Engine::Get().Frame(kFrame);
}
inline void RunSeconds(float s) {
  Frames(static_cast<int>(s * 60.f + 0.5f));
}

// A callback the test owns, handed to the service without ownership.
inline std::shared_ptr<IRewardedCallback> Unowned(IRewardedCallback* callback) {
  return std::shared_ptr<IRewardedCallback>(callback, [](IRewardedCallback*) {});
}

}  // namespace adstest
