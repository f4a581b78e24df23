// The rate dialog's behaviour: the shine on its button, the store page and the close.
#include "rewards/dialog_vote.h"

#include "app/common_utils.h"
#include "app/ui/kit.h"
#include "engine/node.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "services/audio_manager.h"

void DialogVote::Start() {
  DialogCommon::PlayEntrance(node(), dialogTransform, DialogCommon::REST_VOTE);
  ShineSweep::Start(btnVote, ShineSweep::VOTE);
}

void DialogVote::OnClickVote() {
  CommonUtils::GoToStore();
  OnClickClose();
}

void DialogVote::OnClickClose() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  ShineSweep::Stop(btnVote);
  node()->Destroy();
}
