// Answers of the local platform SDKs: they arrive on a later frame, as a real SDK's callbacks do.
#pragma once

#include <functional>

namespace services {

// Runs fn once in the service tick of the next frame. Service ticks run while the game stands
// still as well, so a platform answer is never held up by a full-screen screen of the platform.
// The engine's test reset drops calls still waiting.
void PostToNextFrame(std::function<void()> fn);

}  // namespace services
