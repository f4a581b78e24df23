// What every sliding dialog shares: the entrance (fade in while the panel slides up into place) and
// the close that takes the dialog out of its layer before it goes.
#pragma once

#include <functional>

#include "engine/math.h"

namespace eng {
class Node;
}

class DialogCommon {
 public:
  static constexpr float ENTRANCE_TIME = 0.3f;
  // Where the panel starts, in its parent's space.
  static constexpr eng::Vec2 ENTRANCE_FROM{0.f, -200.f};

  // Resting positions of the shared dialogs' panels.
  static constexpr eng::Vec2 REST_OPTIONS{0.f, 0.f};
  static constexpr eng::Vec2 REST_VOTE{0.f, 80.f};
  static constexpr eng::Vec2 REST_WATCH_AD{0.f, 150.f};
  static constexpr eng::Vec2 REST_DAILY_TASK{0.f, 0.f};
  static constexpr eng::Vec2 REST_ONLINE_REWARD{0.f, 220.f};

  // The entrance: `dialog` (the group) fades from 0 to 1 while `dialogTransform` moves from
  // ENTRANCE_FROM to `rest` with out-back ease, both in ENTRANCE_TIME of unscaled time, so a dialog
  // opened while the game's time stands still still arrives. The tweens belong to the two nodes.
  static void PlayEntrance(eng::Node* dialog, eng::Node* dialogTransform, eng::Vec2 rest);
  // The same from another start and for another length (the panels that rise from below the
  // screen).
  static void PlayEntrance(eng::Node* dialog, eng::Node* dialogTransform, eng::Vec2 from,
                           eng::Vec2 rest, float time);

  // Takes the dialog out of its parent (so the layer no longer counts it), runs `afterDetach` (the
  // screen's OnDialogClosed), then destroys it at once. The caller must not touch the dialog's
  // behaviours afterwards.
  static void DetachAndDestroy(eng::Node* dialog, const std::function<void()>& afterDetach = {});
};
