// The shared dialog entrance and close.
#include "rewards/dialog_common.h"

#include "engine/node.h"
#include "engine/tween.h"

void DialogCommon::PlayEntrance(eng::Node* dialog, eng::Node* dialogTransform, eng::Vec2 rest) {
  PlayEntrance(dialog, dialogTransform, ENTRANCE_FROM, rest, ENTRANCE_TIME);
}

void DialogCommon::PlayEntrance(eng::Node* dialog, eng::Node* dialogTransform, eng::Vec2 from,
                                eng::Vec2 rest, float time) {
  // Either node may be null; the half that has its node still plays. Both start values are set at
  // once, before the tweens run.
  if (dialog) {
    dialog->SetAlpha(0.f);
    eng::tw::Fade(dialog, 1.f, time).SetUnscaledTime();
  }
  if (dialogTransform) {
    dialogTransform->SetPosition(from);
    eng::tw::Move(dialogTransform, rest, time).SetEase(eng::Ease::OutBack).SetUnscaledTime();
  }
}

void DialogCommon::DetachAndDestroy(eng::Node* dialog, const std::function<void()>& afterDetach) {
  // A null or already destroyed dialog returns before afterDetach, so a second close reports
  // nothing.
  if (!dialog || dialog->destroyed()) return;
  // keep holds the detached node so that it outlives afterDetach.
  eng::NodePtr keep = dialog->Detach();
  if (afterDetach) afterDetach();
  keep->Destroy();
}
