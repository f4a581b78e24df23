// The loading screen's logic: initialises the stores and the day's login, then opens the target
// scene (the hub after 1.5 s on the first launch, the recorded target at once afterwards).
#pragma once

#include <memory>

#include "engine/behaviour.h"

namespace eng {
struct AsyncLoad;
}

class LoadingScene : public eng::Behaviour {
 public:
  static constexpr float FIRST_LAUNCH_WAIT = 1.5f;

  void Awake() override;
  void Start() override;

  // The pending scene load, once started.
  const std::shared_ptr<eng::AsyncLoad>& async() const { return async_; }

 private:
  void LoadTarget();

  // How often the loading screen looks again for assets that are still arriving.
  static constexpr float ASSETS_POLL = 0.05f;

  std::shared_ptr<eng::AsyncLoad> async_;
};
