// The keys of every text the program shows, one constant per key (its value is its name).
#pragma once

// Each key has a text in all eight locale files under assets/Locales/ (a test checks it): a new
// key needs all eight. A value cannot hold "=" (it ends the value) and writes a line break as
// \n. Shown texts are looked up with these constants (GetLocaleString, LanguageChangeListner),
// never with literals.
// Texts with {0}, {1}, ... take numbers or names through GetLocaleString(key, args...).
// clang-format off
#define PUZZLE_TEXT_KEYS(X) \
  /* Shared keys (LanKeys) */ \
  X(LABEL_BALL_BUFF_DESC) \
  X(LABEL_DAY_NUMBER) \
  X(LABEL_LEVEL_NUMBER) \
  X(QUEST_ACTION_PLAY) \
  X(QUEST_ACTION_OPEN) \
  X(QUEST_ACTION_WATCH) \
  X(QUEST_ACTION_VOTE) \
  X(QUEST_ACTION_SHARE) \
  X(MESSAGE_ADS_NO_READY) \
  X(MESSAGE_NO_ENOUGH_COIN) \
  X(MESSAGE_SHOOT_CANCEL) \
  X(MESSAGE_GET_50_BALLS) \
  X(MESSAGE_LEVEL_START) \
  /* Daily task rows by task id (LanKeys::GetQuestKey), for labels with fixed keys */ \
  X(QUEST_1) \
  X(QUEST_2) \
  X(QUEST_3) \
  X(QUEST_4) \
  X(QUEST_100) \
  /* Ball themes by theme id (LanKeys::GetBallNameID) */ \
  X(BALL_NAME_1) \
  X(BALL_NAME_2) \
  X(BALL_NAME_3) \
  X(BALL_NAME_4) \
  X(BALL_NAME_5) \
  /* Toasts */ \
  X(TOAST_ONLINE_REWARD_NOT_READY) \
  X(TOAST_NO_MOVE) \
  X(TOAST_GAME_OVER) \
  X(TOAST_NOT_ENOUGH_COINS_ELLIPSIS) \
  X(TOAST_PRESS_AGAIN_TO_EXIT) \
  X(TOAST_SAVING_FAILED) \
  X(TOAST_SAVING_WORKS) \
  /* Daily tasks */ \
  X(TITLE_DAILY_TASKS) \
  X(TASK_LOGIN_TODAY) \
  X(TASK_PLAY_ANY_GAME) \
  X(TASK_WATCH_VIDEO) \
  X(TASK_COMPLETE) \
  X(DAILY_COINS_RECEIVED) \
  /* Block puzzle quests */ \
  X(TITLE_QUESTS) \
  X(QUEST_DESC_WATCH_VIDEO) \
  X(QUEST_DESC_LOGIN_DAYS) \
  X(QUEST_DESC_GET_SCORE) \
  X(QUEST_DESC_USE_HAMMER) \
  X(QUEST_DESC_PLAY_TIMES) \
  X(QUEST_DESC_FIRST_PLAY) \
  X(QUEST_DESC_STAR_BUY) \
  X(LABEL_NEW) \
  X(LABEL_COLLECTED) \
  X(TITLE_QUEST_COMPLETE) \
  X(TITLE_NEW_SHAPE) \
  /* Block puzzle */ \
  X(BLOCK_COMBO) \
  X(KNOCK_TITLE_NO_MOVE) \
  X(KNOCK_TITLE_KNOCK_SHAPE) \
  X(KNOCK_DESC) \
  X(KNOCK_LEFT) \
  X(SCORE_BONUS_TITLE) \
  X(SCORE_BONUS_DESC) \
  X(GUIDE_1010_TITLE_0) \
  X(GUIDE_1010_DESC_0) \
  X(GUIDE_1010_TITLE_1) \
  X(GUIDE_1010_DESC_1) \
  X(GUIDE_1010_TITLE_2) \
  X(GUIDE_1010_DESC_2) \
  /* Drop numbers */ \
  X(DROP_TAP_TO_PLAY) \
  X(DROP_COMBO_GOOD) \
  X(DROP_COMBO_NICE) \
  X(DROP_COMBO_WOW) \
  X(DROP_COMBO_INCREDIBLE) \
  X(DROP_SCORE_BONUS_TITLE) \
  X(TITLE_NEXT_NUMBER) \
  X(NEXT_NUMBER_DESC) \
  X(TITLE_COLLECTION) \
  X(LABEL_BEST_NUMBERS) \
  /* Dice merge */ \
  X(GUIDE_DICE_TITLE_0) \
  X(GUIDE_DICE_DESC_0) \
  X(GUIDE_DICE_TITLE_1) \
  X(GUIDE_DICE_DESC_1) \
  X(GUIDE_DICE_TITLE_2) \
  X(GUIDE_DICE_DESC_2) \
  X(GUIDE_DICE_TITLE_3) \
  X(GUIDE_DICE_DESC_3) \
  X(TITLE_LEVEL_UP) \
  X(TITLE_BONUS_REWARD) \
  X(LEVEL_UP_DESC) \
  X(DICE_REWARD_DESC) \
  /* Sliding puzzle */ \
  X(GUIDE_SLIDE_0) \
  X(GUIDE_SLIDE_1) \
  X(GUIDE_SLIDE_2) \
  X(GUIDE_SLIDE_3) \
  X(TITLE_BREAK_BLOCK) \
  X(BREAK_BLOCK_DESC) \
  /* Ball sort (GUIDE_BALL_DESC_2 takes the colour tags of its highlight as {0} and {1}) */ \
  X(GUIDE_BALL_TITLE_1) \
  X(GUIDE_BALL_DESC_1) \
  X(GUIDE_BALL_TITLE_2) \
  X(GUIDE_BALL_DESC_2) \
  X(BALL_BONUS_LEVEL) \
  X(TITLE_LEVEL_COMPLETE) \
  X(BALL_NO_MOVE) \
  X(BALL_NO_WAY_OUT) \
  X(BALL_PAR) \
  X(BALL_MOVES_PAR) \
  /* Shared dialogs */ \
  X(TITLE_OPTIONS) \
  X(LABEL_SOUND) \
  X(LABEL_MUSIC) \
  X(LABEL_VIBRATION) \
  X(LABEL_LANGUAGE) \
  X(TITLE_RATE_US) \
  X(RATE_DESC) \
  X(TITLE_FREE_COINS) \
  X(FREE_COINS_DESC) \
  X(TITLE_ONLINE_GIFT) \
  X(ONLINE_GIFT_DESC) \
  X(TITLE_GAME_OVER) \
  X(LABEL_SCORE) \
  X(LABEL_BEST) \
  X(LABEL_NEW_BEST) \
  X(LABEL_LV) \
  X(TITLE_REVIVE) \
  X(REVIVE_DESC) \
  X(TITLE_TUTORIAL_DONE) \
  X(TUTORIAL_DONE_DESC) \
  /* Buttons */ \
  X(BTN_PLAY) \
  X(BTN_RESTART) \
  X(BTN_HOME) \
  X(BTN_CLOSE) \
  X(BTN_COLLECT) \
  X(BTN_CLAIM_TRIPLE) \
  X(BTN_WATCH) \
  X(BTN_NEXT) \
  X(BTN_SHARE) \
  X(BTN_CONTINUE) \
  X(BTN_NO_THANKS) \
  X(BTN_REVIVE) \
  X(BTN_RATE) \
  X(BTN_LATER) \
  X(BTN_SKIP) \
  X(BTN_OK) \
  X(BTN_FREE) \
  /* Hub, leaderboards and sharing */ \
  X(APP_TITLE) \
  X(GAME_BLOCK_PUZZLE) \
  X(GAME_DROP_NUMBERS) \
  X(GAME_DICE_MERGE) \
  X(GAME_SLIDING_PUZZLE) \
  X(GAME_BALL_SORT) \
  X(TITLE_LEADERBOARDS) \
  X(LEADERBOARD_BALL_SORT_LEVEL) \
  X(LABEL_NO_SCORE) \
  X(SHARE_CHOOSER_TITLE) \
  X(SHARE_TEXT)
// clang-format on

namespace TextKeys {

#define PUZZLE_TEXT_KEY_CONSTANT(name) inline constexpr const char* name = #name;
PUZZLE_TEXT_KEYS(PUZZLE_TEXT_KEY_CONSTANT)
#undef PUZZLE_TEXT_KEY_CONSTANT

// Every key above, in order.
#define PUZZLE_TEXT_KEY_ENTRY(name) #name,
inline constexpr const char* ALL[] = {PUZZLE_TEXT_KEYS(PUZZLE_TEXT_KEY_ENTRY)};
#undef PUZZLE_TEXT_KEY_ENTRY

}  // namespace TextKeys
