// Shine sweeps as endless sequences aimed at their button.
#include "rewards/shine_sweep.h"

#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace {

// Moves two light bars across a button as endless tween sequences. Start looks both bars up under
// the button's mask and passes each to Sweep, which builds one looping sequence for it. Both
// sequences have the button as their target, and Stop relies on that to end them together.
void Sweep(eng::Node* button, eng::Node* line, const ShineLine& pass,
           const ShineSweepParams& params) {
  line->SetPosition(pass.fromX, line->position().y);
  // The loop has no end of its own, so it holds the bar weakly and skips the move once the bar is
  // gone.
  std::weak_ptr<eng::Node> weak = line->Weak();
  // An explicit start value makes every loop jump back to fromX.
  eng::Tween move = eng::tw::Float(pass.fromX, pass.toX, pass.duration, [weak](float x) {
    if (auto bar = weak.lock(); bar && !bar->destroyed()) bar->SetPosition(x, bar->position().y);
  });
  eng::tw::NewSequence()
      .Append(move)
      .AppendInterval(pass.pause)
      .SetLoops(-1)
      .SetDelay(params.delay)
      .SetUnscaledTime(params.unscaled)
      .SetTarget(button);
}

}  // namespace

void ShineSweep::Start(eng::Node* button, const ShineSweepParams& params) {
  if (!button) return;
  eng::Node* mask = button->FindDescendant("Mask");
  eng::Node* line1 = mask ? mask->FindChild("Line1") : nullptr;
  eng::Node* line2 = mask ? mask->FindChild("Line2") : nullptr;
  // Both bars are checked before either sweep starts, so a button with one bar missing never shows
  // a lone moving line.
  if (!line1 || !line2) {
    eng::log::WarnOnce("shine:" + button->name(),
                       "button " + button->name() + " has no Mask with Line1 and Line2");
    return;
  }
  Sweep(button, line1, params.line1, params);
  Sweep(button, line2, params.line2, params);
}

void ShineSweep::Stop(eng::Node* button) {
  if (button) eng::tw::KillTarget(button);
}
