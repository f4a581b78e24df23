// The player's profile over the preference store.
#include "app/user_data.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/game_utils.h"
#include "engine/engine.h"

namespace {

// Keeps the player's profile in static fields mirrored from the engine's preference store.
// InitUserData loads the switches, the coin balance and the login days once; their getters then
// answer from memory, while each setter changes the field and writes the key. The vote, open
// count, buff and daily-reward values have no field and go to the store on every call. Owed coins
// live only in the store: OweCoins raises the debt, AddOwedCoin or SettleOwedCoins lowers it, and
// the first load pays what is left.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

// Open-counter values on which the rate prompt shows; the gaps follow no formula.
constexpr std::array<int, 17> kVotePromptOpenTimes = {6,  12, 17, 24, 30, 38,  45,  52, 60,
                                                      68, 76, 82, 90, 97, 105, 112, 119};

// The lambda runs while the program's statics are initialised, so the hook is in place without
// anyone calling for it. The variable exists only to make that happen.
[[maybe_unused]] const bool kUserDataResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { UserData::ResetStatics(); });
  return true;
}();

}  // namespace

void UserData::InitUserData() {
  if (dataInited) return;
  soundEnable_ = Prefs().GetInt(KEY_SOUND, 1) != 0;
  musicEnable_ = Prefs().GetInt(KEY_MUSIC, 1) != 0;
  vibrateEnable_ = Prefs().GetInt(KEY_VIBRATE, 1) != 0;
  // A negative balance can only come from a damaged store: it reads as the starting amount, as a
  // balance of the wrong type does.
  coinAmount_ = Prefs().GetInt(KEY_GOODS_COIN, GameConfig::DEFAULT_COIN_AMOUNT);
  if (coinAmount_ < 0) coinAmount_ = GameConfig::DEFAULT_COIN_AMOUNT;
  // The list is only ever written by LoginToday; a damaged one keeps its readable, distinct days.
  loginDays_.clear();
  for (int32_t day : GameUtils::ParseIntList(Prefs().GetString(KEY_LOGIN_DAYS, "")))
    if (std::find(loginDays_.begin(), loginDays_.end(), day) == loginDays_.end())
      loginDays_.push_back(day);
  // Must be set before the owed coins are paid: AddCoin calls InitUserData again, and with the
  // flag still false the two would recurse without end. With 100 stored and 30 owed, the load ends
  // at a balance of 130 and a debt of 0.
  dataInited = true;
  // A reward whose gems a kill stopped (or a screen change dropped) is paid now.
  if (const int owed = GetCoinsOwed(); owed > 0) AddOwedCoin(owed);
}

bool UserData::LoginToday() {
  InitUserData();
  loginCalled = true;
  int32_t today = GameUtils::DayNumber(GameUtils::CurrentTimeStampSec());
  // The whole list is searched, not just its last entry, so a clock moved back to a day already
  // recorded does not count as a new login.
  if (std::find(loginDays_.begin(), loginDays_.end(), today) != loginDays_.end()) return false;
  loginDays_.push_back(today);
  DailyTaskUtils::ResetAllDailyTask();
  Prefs().SetString(KEY_LOGIN_DAYS, GameUtils::JoinIntList(loginDays_));
  return true;
}

int UserData::GetTotalLoginDays() {
  InitUserData();
  return static_cast<int>(loginDays_.size());
}

const std::vector<int32_t>& UserData::GetLoginDays() {
  InitUserData();
  return loginDays_;
}

int UserData::GetCoinAmount() {
  InitUserData();
  return coinAmount_;
}

int UserData::AddCoin(int add) {
  InitUserData();
  // The balance saturates instead of wrapping round, and never goes below nothing.
  const int64_t sum = int64_t{coinAmount_} + add;
  // For example, a balance of 100 with -150 added becomes 0, and 2147483600 with 100 added stops
  // at 2147483647.
  coinAmount_ = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  Prefs().SetInt(KEY_GOODS_COIN, coinAmount_);
  return coinAmount_;
}

int UserData::GetCoinsOwed() {
  // A damaged (negative) amount owes nothing.
  return std::max(0, Prefs().GetInt(KEY_COINS_OWED, 0));
}

// Adds to any earlier debt and leaves the balance alone. A caller that must store the debt
// together with what earned it has to open the transaction itself.
void UserData::OweCoins(int amount) {
  if (amount <= 0) return;
  const int64_t owed = int64_t{GetCoinsOwed()} + amount;
  Prefs().SetInt(KEY_COINS_OWED,
                 static_cast<int>(std::min<int64_t>(owed, std::numeric_limits<int32_t>::max())));
}

// Both writes share one transaction: if the balance were stored without the lowered debt, the next
// start would pay the same coins again. The full amount is added even when less is owed; the debt
// just stops at 0.
int UserData::AddOwedCoin(int amount) {
  int balance = 0;
  Prefs().Transaction([&] {
    balance = AddCoin(amount);
    SettleOwedCoins(amount);
  });
  return balance;
}

void UserData::SettleOwedCoins(int amount) {
  const int owed = GetCoinsOwed();
  if (owed == 0 || amount <= 0) return;
  Prefs().SetInt(KEY_COINS_OWED, std::max(0, owed - amount));
}

// A balance equal to the price is enough: 50 from 50 leaves 0. Callers must check the result,
// since a refusal changes nothing.
bool UserData::UseCoin(int useAmount) {
  InitUserData();
  if (coinAmount_ < useAmount) return false;
  coinAmount_ -= useAmount;
  Prefs().SetInt(KEY_GOODS_COIN, coinAmount_);
  return true;
}

bool UserData::IsSoundEnable() {
  InitUserData();
  return soundEnable_;
}

bool UserData::IsMusicEnable() {
  InitUserData();
  return musicEnable_;
}

bool UserData::IsVibrateEnable() {
  InitUserData();
  return vibrateEnable_;
}

void UserData::SetSoundEnable(bool enable) {
  InitUserData();
  soundEnable_ = enable;
  Prefs().SetInt(KEY_SOUND, enable ? 1 : 0);
}

void UserData::SetMusicEnable(bool enable) {
  InitUserData();
  musicEnable_ = enable;
  Prefs().SetInt(KEY_MUSIC, enable ? 1 : 0);
}

void UserData::SetVibrateEnable(bool enable) {
  InitUserData();
  vibrateEnable_ = enable;
  Prefs().SetInt(KEY_VIBRATE, enable ? 1 : 0);
}

void UserData::SetVoted(bool voted) {
  Prefs().SetInt(KEY_VOTED, voted ? 1 : 0);
}

bool UserData::IsVoted() {
  return Prefs().GetInt(KEY_VOTED, 0) == 1;
}

int UserData::GetGameOpenTime() {
  return Prefs().GetInt(KEY_OPEN_TIME, 0);
}

void UserData::OnGameOpen() {
  // A damaged count at the top of the range stays there rather than overflowing.
  const int opened = GetGameOpenTime();
  if (opened < std::numeric_limits<int>::max()) Prefs().SetInt(KEY_OPEN_TIME, opened + 1);
}

// Only exact counter values match: 6 prompts, 7 does not, and nothing above 119 does. The counter
// is read as it stands, so calling this before or after OnGameOpen changes the answer.
bool UserData::ShouldShowVoteOnLaunch() {
  if (IsVoted()) return false;
  int opens = GetGameOpenTime();
  return std::find(kVotePromptOpenTimes.begin(), kVotePromptOpenTimes.end(), opens) !=
         kVotePromptOpenTimes.end();
}

float UserData::GetOnlineTime4Gift() {
  if (onlineTimeForGift == -1.f) onlineTimeForGift = Prefs().GetFloat(KEY_ONLINETIME_4GIFT, 0.f);
  return onlineTimeForGift;
}

void UserData::SetOnlineTime4Gift(float seconds) {
  onlineTimeForGift = seconds;
}

void UserData::FlushOnlineTime4Gift() {
  // Going through the getter matters: if the time was never read, it is loaded first, so the -1
  // marker is not written over the stored value.
  Prefs().SetFloat(KEY_ONLINETIME_4GIFT, GetOnlineTime4Gift());
}

void UserData::ResetOnlineTime4Gift() {
  onlineTimeForGift = 0.f;
  Prefs().SetFloat(KEY_ONLINETIME_4GIFT, 0.f);
}

// The 64-bit end time is stored as decimal text. A missing or unreadable value gives 0, which
// counts as long expired.
int64_t UserData::GetAddBallBuffEndTime() {
  return GameUtils::ParseInt64(Prefs().GetString(KEY_BALL_BUFF_TIME, "0")).value_or(0);
}

// Counts from now and replaces the old end, so buffs do not add up: set at second 1000 it ends at
// 2800, set again at 1500 it ends at 3300.
void UserData::SetAddBallBuff() {
  Prefs().SetString(KEY_BALL_BUFF_TIME,
                    std::to_string(GameUtils::CurrentTimeStampSec() + ADD_BALL_BUFF_SECONDS));
}

bool UserData::HasAddBallBuff() {
  return GetAddBallBuffEndTime() >= GameUtils::CurrentTimeStampSec();
}

int UserData::GetShowBuffDialog() {
  return Prefs().GetInt(KEY_SHOW_BUFF_BUFF_ONLEVELSTART, 0);
}

void UserData::SetShowBuffDialog(int playTimes) {
  Prefs().SetInt(KEY_SHOW_BUFF_BUFF_ONLEVELSTART, playTimes);
}

int UserData::GetDailyRewardDays() {
  return Prefs().GetInt(KEY_DAILY_REWARD_GET, 0);
}

// The counter may run one past the login days: with 3 login days, 3 becomes 4 and further calls
// return 4 unchanged. The result alone does not tell whether this call advanced it.
int UserData::OnGetDailyReward() {
  int days = GetDailyRewardDays();
  if (GetTotalLoginDays() >= days) {
    ++days;
    Prefs().SetInt(KEY_DAILY_REWARD_GET, days);
  }
  return days;
}

bool UserData::ShouldShowAdAfterGame(int level) {
  return level > 6;
}

// Clears memory only; the store keeps its values, and the cleared flag and the -1 make the next
// use read them again.
void UserData::ResetStatics() {
  KEY_ONLINETIME_4GIFT = "KEY_ONLINE_TIME_FOR_GIFT";
  dataInited = false;
  appOpen = true;
  loginCalled = false;
  firstLoginToday = false;
  onlineTimeForGift = -1.f;
  soundEnable_ = musicEnable_ = vibrateEnable_ = true;
  coinAmount_ = 0;
  loginDays_.clear();
}
