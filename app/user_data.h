// The player's profile: coins, switches, login days, the rate-prompt counter and the online-gift
// time, mirrored from the preference store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Static state over the engine's preference store. Every change is written through at once; the
// online-gift time is the one value written only when asked (FlushOnlineTime4Gift).
class UserData {
 public:
  // Stored keys.
  static constexpr const char* KEY_SOUND = "KEY_SOUND";
  static constexpr const char* KEY_MUSIC = "KEY_MUSIC";
  static constexpr const char* KEY_VIBRATE = "KEY_VIBRATE";
  static constexpr const char* KEY_GOODS_PREFIX = "KEY_GOODS_";
  static constexpr const char* KEY_GOODS_COIN = "KEY_GOODS_COIN";
  // Coins rewards have granted that their gems have not brought in yet.
  static constexpr const char* KEY_COINS_OWED = "KEY_COINS_OWED";
  static constexpr const char* KEY_LOGIN_DAYS = "KEY_LOGIN_DAYS";
  static constexpr const char* KEY_VOTED = "KEY_VOTED";
  static constexpr const char* KEY_OPEN_TIME = "KEY_OPEN_TIME";
  static constexpr const char* KEY_BALL_BUFF_TIME = "KEY_BALL_BUFF_TIME";
  static constexpr const char* KEY_SHOW_BUFF_BUFF_ONLEVELSTART = "KEY_SHOW_BUFF_BUFF_ONLEVELSTART";
  static constexpr const char* KEY_DAILY_REWARD_GET = "KEY_DAILY_REWARD_GET";
  // Key of the online-gift time; a variable, not a constant.
  static inline std::string KEY_ONLINETIME_4GIFT = "KEY_ONLINE_TIME_FOR_GIFT";

  // Seconds the add-ball buff lasts.
  static constexpr int64_t ADD_BALL_BUFF_SECONDS = 1800;

  // Process state (initial values are those at process start).
  static inline bool dataInited = false;
  static inline bool appOpen = true;  // cleared by the hub's first appearance
  static inline bool loginCalled = false;
  static inline bool firstLoginToday = false;    // set from LoginToday by its callers
  static inline float onlineTimeForGift = -1.f;  // -1: not read from the store yet

  // Loads the switches, the coin balance and the login days once; later calls do nothing. The
  // coin and switch operations load on their own when called first.
  static void InitUserData();
  // Records today's UTC day; on the first login of a day resets the daily tasks and returns true.
  static bool LoginToday();
  static int GetTotalLoginDays();
  static const std::vector<int32_t>& GetLoginDays();

  static int GetCoinAmount();
  // Adds (any sign), writes and returns the new balance.
  static int AddCoin(int add);
  // False and nothing spent when the balance is below useAmount.
  static bool UseCoin(int useAmount);

  // Rewards owed: a reward granted is recorded at once (with what earned it, in one transaction),
  // its coins land later. What is still owed at the next start is paid then (InitUserData).
  static int GetCoinsOwed();
  static void OweCoins(int amount);
  // Coins of an owed reward have landed: added to the balance and taken off what is owed, in one
  // transaction.
  static int AddOwedCoin(int amount);
  // Takes landed coins off what is owed (the caller added them to the balance).
  static void SettleOwedCoins(int amount);

  static bool IsSoundEnable();
  static bool IsMusicEnable();
  static bool IsVibrateEnable();
  static void SetSoundEnable(bool enable);
  static void SetMusicEnable(bool enable);
  static void SetVibrateEnable(bool enable);

  static void SetVoted(bool voted);
  static bool IsVoted();
  static int GetGameOpenTime();
  static void OnGameOpen();
  // True on the launches whose open counter is in the fixed prompt table, unless already voted.
  static bool ShouldShowVoteOnLaunch();

  static float GetOnlineTime4Gift();
  static void SetOnlineTime4Gift(float seconds);
  static void FlushOnlineTime4Gift();
  static void ResetOnlineTime4Gift();

  static int64_t GetAddBallBuffEndTime();
  static void SetAddBallBuff();
  // The end second itself still counts.
  static bool HasAddBallBuff();
  static int GetShowBuffDialog();
  static void SetShowBuffDialog(int playTimes);
  static int GetDailyRewardDays();
  // Advances the daily-reward counter while it does not exceed the login days; returns it.
  static int OnGetDailyReward();
  static bool ShouldShowAdAfterGame(int level);

  // Back to process-start values (tests; registered with the engine's reset).
  static void ResetStatics();

 private:
  static inline bool soundEnable_ = true;
  static inline bool musicEnable_ = true;
  static inline bool vibrateEnable_ = true;
  static inline int coinAmount_ = 0;
  static inline std::vector<int32_t> loginDays_;
};
