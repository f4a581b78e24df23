// Keys composed from quest and ball ids.
#include "services/lan_keys.h"

std::string LanKeys::GetQuestKey(int qid) {
  return LABEL_QUEST_PREFIX + std::to_string(qid);
}

std::string LanKeys::GetBallNameID(int bid) {
  return BALL_NAME_PREFIX + std::to_string(bid);
}
