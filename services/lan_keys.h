// Names of the localisation keys that several screens share, and the keys composed from ids.
#pragma once

#include <string>

#include "services/text_keys.h"

class LanKeys {
 public:
  static constexpr const char* LABEL_BALL_BUFF_DESC = TextKeys::LABEL_BALL_BUFF_DESC;
  static constexpr const char* LABEL_DAY_NUMBER = TextKeys::LABEL_DAY_NUMBER;
  static constexpr const char* LABEL_LEVEL_NUMBER = TextKeys::LABEL_LEVEL_NUMBER;
  static constexpr const char* LABEL_QUEST_PREFIX = "QUEST_";
  static constexpr const char* QUEST_ACTION_PLAY = TextKeys::QUEST_ACTION_PLAY;
  static constexpr const char* QUEST_ACTION_OPEN = TextKeys::QUEST_ACTION_OPEN;
  static constexpr const char* QUEST_ACTION_WATCH = TextKeys::QUEST_ACTION_WATCH;
  static constexpr const char* QUEST_ACTION_VOTE = TextKeys::QUEST_ACTION_VOTE;
  static constexpr const char* QUEST_ACTION_SHARE = TextKeys::QUEST_ACTION_SHARE;
  static constexpr const char* MSG_ADS_NOREADY = TextKeys::MESSAGE_ADS_NO_READY;
  static constexpr const char* MSG_NO_ENOUGH_COIN = TextKeys::MESSAGE_NO_ENOUGH_COIN;
  static constexpr const char* MSG_SHOOT_CANCEL = TextKeys::MESSAGE_SHOOT_CANCEL;
  static constexpr const char* MSG_GET_50_BALLS = TextKeys::MESSAGE_GET_50_BALLS;
  static constexpr const char* MSG_LEVEL_START = TextKeys::MESSAGE_LEVEL_START;
  static constexpr const char* BALL_NAME_PREFIX = "BALL_NAME_";

  // "QUEST_" followed by the decimal quest id (the daily tasks' ids have texts).
  static std::string GetQuestKey(int qid);
  // "BALL_NAME_" followed by the decimal ball id.
  static std::string GetBallNameID(int bid);
};
