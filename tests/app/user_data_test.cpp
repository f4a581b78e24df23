// The player profile over a fresh in-memory store: defaults, logins by UTC day, coins, the rate
// prompt, the online-gift time and the buff and reward counters.
#include "app/user_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/daily_task_utils.h"
#include "app/game_utils.h"
#include "engine/engine.h"

namespace {

// Clock seconds of 2024-03-10 00:00:00 UTC: a whole number of days since 0001-01-01.
constexpr int64_t kMidnight = 738954LL * 86400;

class UserDataTest : public ::testing::Test {
 protected:
  // Starts at noon, so that a test can move the clock some hours either way without leaving the
  // day by accident.
  void SetUp() override { eng::Engine::Get().ResetForTest(kMidnight + 12 * 3600); }
  eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
  void SetClock(int64_t seconds) { eng::Engine::Get().clock().SetVirtualSeconds(seconds); }
};

TEST_F(UserDataTest, FreshInstallReadsDefaults) {
  UserData::InitUserData();
  EXPECT_TRUE(UserData::IsSoundEnable());
  EXPECT_TRUE(UserData::IsMusicEnable());
  EXPECT_TRUE(UserData::IsVibrateEnable());
  EXPECT_EQ(UserData::GetCoinAmount(), 300);
  EXPECT_EQ(UserData::GetTotalLoginDays(), 0);
  EXPECT_EQ(UserData::GetGameOpenTime(), 0);
  EXPECT_FLOAT_EQ(UserData::GetOnlineTime4Gift(), 0.f);
  EXPECT_TRUE(UserData::appOpen);
  // Loading the profile is separate from logging in: it neither sets loginCalled nor adds a login
  // day.
  EXPECT_FALSE(UserData::loginCalled);
  EXPECT_FALSE(UserData::IsVoted());
}

TEST_F(UserDataTest, LoadsOnceAndReadsAnyNonZeroSwitchAsOn) {
  prefs().SetInt("KEY_SOUND", 0);
  prefs().SetInt("KEY_MUSIC", 7);
  prefs().SetInt("KEY_GOODS_COIN", 42);
  UserData::InitUserData();
  // The store is changed behind the profile's back. The second InitUserData must do nothing, so
  // the balance stays 42 and does not become 999.
  prefs().SetInt("KEY_GOODS_COIN", 999);
  UserData::InitUserData();
  EXPECT_FALSE(UserData::IsSoundEnable());
  EXPECT_TRUE(UserData::IsMusicEnable());
  EXPECT_EQ(UserData::GetCoinAmount(), 42);
}

TEST_F(UserDataTest, SecondLoginOnTheSameUtcDayChangesNothing) {
  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_TRUE(UserData::loginCalled);
  DailyTaskUtils::AddDailyPlayedTime("BALL_SORT");
  // The last second of the same UTC day, nearly 12 hours after the first login. The day still
  // matches, so the call returns false, the played count survives and the list keeps its single
  // entry.
  SetClock(kMidnight + 86399);
  EXPECT_FALSE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 1) << "the second login must not reset tasks";
  EXPECT_EQ(UserData::GetTotalLoginDays(), 1);
  EXPECT_EQ(prefs().GetString("KEY_LOGIN_DAYS", "?"), "738954");
}

TEST_F(UserDataTest, DaysChangeAtMidnightUtc) {
  // One second before midnight belongs to day 738953 and midnight itself to 738954, so two logins
  // a single second apart count as two days.
  EXPECT_EQ(GameUtils::DayNumber(kMidnight - 1) + 1, GameUtils::DayNumber(kMidnight));
  SetClock(kMidnight - 1);
  EXPECT_TRUE(UserData::LoginToday());
  DailyTaskUtils::AddDailyPlayedTime("BALL_SORT");
  SetClock(kMidnight);
  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 0) << "a new day resets the tasks";
  EXPECT_EQ(prefs().GetString("KEY_LOGIN_DAYS", "?"), "738953,738954");
}

TEST_F(UserDataTest, DamagedLoginDayEntriesAreSkipped) {
  // Dropped here are the letter, the empty entry, the 7 with a leading space, the second 738950
  // and the number with letters after it. Three days remain, and the next login writes back just
  // those with today added.
  prefs().SetString("KEY_LOGIN_DAYS", "738950,x,,738951, 7,738950,12abc,738952");
  EXPECT_EQ(UserData::GetLoginDays(), (std::vector<int32_t>{738950, 738951, 738952}));
  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_EQ(prefs().GetString("KEY_LOGIN_DAYS", "?"), "738950,738951,738952,738954");
}

TEST_F(UserDataTest, UseCoinNeedsTheWholeAmount) {
  // A negative amount is allowed and takes coins away: 300 - 200 leaves 100, exactly the price
  // below, so spending the whole balance has to succeed.
  UserData::AddCoin(-200);
  EXPECT_TRUE(UserData::UseCoin(100));
  EXPECT_EQ(UserData::GetCoinAmount(), 0);
  EXPECT_EQ(prefs().GetInt("KEY_GOODS_COIN", -1), 0);

  UserData::AddCoin(99);
  // One coin short, the purchase is refused as a whole: neither the balance nor the stored value
  // moves.
  EXPECT_FALSE(UserData::UseCoin(100));
  EXPECT_EQ(UserData::GetCoinAmount(), 99);
  EXPECT_EQ(prefs().GetInt("KEY_GOODS_COIN", -1), 99);
}

TEST_F(UserDataTest, AddCoinZeroStillWritesTheBalance) {
  // The key is absent until this call, so reading 300 from the store shows that the write happens
  // even when the amount does not change.
  EXPECT_EQ(UserData::AddCoin(0), 300);
  EXPECT_EQ(prefs().GetInt("KEY_GOODS_COIN", -1), 300);
}

TEST_F(UserDataTest, AddCoinSaturatesAtTheLargestBalance) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  // Brings the balance from 300 to 10 below the largest value. Adding 10 then reaches it exactly,
  // and anything more stays there where a plain 32-bit sum would overflow.
  UserData::AddCoin(kMax - 300 - 10);
  EXPECT_EQ(UserData::AddCoin(10), kMax);
  EXPECT_EQ(UserData::AddCoin(100), kMax);
  EXPECT_EQ(UserData::AddCoin(kMax), kMax);
  EXPECT_EQ(prefs().GetInt("KEY_GOODS_COIN", -1), kMax);
  EXPECT_EQ(UserData::AddCoin(-kMax), 0);
}

TEST_F(UserDataTest, CoinsStillOwedArePaidAtTheNextStart) {
  prefs().SetInt("KEY_GOODS_COIN", 500);
  prefs().SetInt("KEY_COINS_OWED", 40);
  // The first read loads the profile and settles the debt: 500 + 40 = 540. The new balance is
  // stored and the debt cleared, so a later start does not pay it twice.
  EXPECT_EQ(UserData::GetCoinAmount(), 540);
  EXPECT_EQ(prefs().GetInt("KEY_GOODS_COIN", -1), 540);
  EXPECT_EQ(UserData::GetCoinsOwed(), 0);
  // A damaged amount owes nothing.
  prefs().SetInt("KEY_COINS_OWED", -7);
  // Dropping the loaded state makes the next read load from the store again, as a new start of the
  // app would. The -7 must not be taken off the balance.
  UserData::ResetStatics();
  EXPECT_EQ(UserData::GetCoinAmount(), 540);
}

TEST_F(UserDataTest, SwitchesAreWrittenAsOneAndZero) {
  UserData::SetVibrateEnable(false);
  UserData::SetSoundEnable(true);
  EXPECT_FALSE(UserData::IsVibrateEnable());
  EXPECT_EQ(prefs().GetInt("KEY_VIBRATE", -1), 0);
  EXPECT_EQ(prefs().GetInt("KEY_SOUND", -1), 1);
}

TEST_F(UserDataTest, RatePromptFollowsTheOpenCounterTable) {
  // The rows beside 6 and 119 check that the prompt appears on those counts alone. 120 is hidden
  // although it is a multiple of 6 like 6 and 12, so the rule is not simply every sixth opening.
  const struct {
    int opens;
    bool shown;
  } cases[] = {{0, false},   {5, false},  {6, true},    {7, false},   {12, true},
               {118, false}, {119, true}, {120, false}, {1000, false}};
  for (const auto& c : cases) {
    // Written straight to the store with no reload, so the check has to read the current counter
    // on each call.
    prefs().SetInt("KEY_OPEN_TIME", c.opens);
    EXPECT_EQ(UserData::ShouldShowVoteOnLaunch(), c.shown) << "open counter " << c.opens;
  }
  // A vote overrides the table: even 6, 12 and 119, which lie within the loop's range, no longer
  // show the prompt.
  UserData::SetVoted(true);
  for (int opens = 0; opens <= 130; ++opens) {
    prefs().SetInt("KEY_OPEN_TIME", opens);
    EXPECT_FALSE(UserData::ShouldShowVoteOnLaunch()) << "voted, open counter " << opens;
  }
}

TEST_F(UserDataTest, OnGameOpenCountsUp) {
  UserData::OnGameOpen();
  UserData::OnGameOpen();
  EXPECT_EQ(UserData::GetGameOpenTime(), 2);
  EXPECT_EQ(prefs().GetInt("KEY_OPEN_TIME", -1), 2);
}

TEST_F(UserDataTest, OnlineGiftTimeIsWrittenOnlyWhenFlushedOrReset) {
  prefs().SetFloat("KEY_ONLINE_TIME_FOR_GIFT", 12.5f);
  EXPECT_FLOAT_EQ(UserData::GetOnlineTime4Gift(), 12.5f);
  // Setting changes only the value in memory, which suits a clock that moves every frame. The
  // store keeps 12.5 until the flush; a reset, by contrast, writes its 0 at once.
  UserData::SetOnlineTime4Gift(40.f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("KEY_ONLINE_TIME_FOR_GIFT", -1.f), 12.5f);
  UserData::FlushOnlineTime4Gift();
  EXPECT_FLOAT_EQ(prefs().GetFloat("KEY_ONLINE_TIME_FOR_GIFT", -1.f), 40.f);
  UserData::ResetOnlineTime4Gift();
  EXPECT_FLOAT_EQ(UserData::GetOnlineTime4Gift(), 0.f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("KEY_ONLINE_TIME_FOR_GIFT", -1.f), 0.f);
}

TEST_F(UserDataTest, AddBallBuffCountsItsEndSecond) {
  EXPECT_FALSE(UserData::HasAddBallBuff());
  int64_t start = GameUtils::CurrentTimeStampSec();
  UserData::SetAddBallBuff();
  EXPECT_EQ(UserData::GetAddBallBuffEndTime(), start + 1800);
  // The buff lasts 1800 seconds and its end second still counts, so it is on at start + 1800 and
  // off one second later.
  SetClock(start + 1800);
  EXPECT_TRUE(UserData::HasAddBallBuff());
  SetClock(start + 1801);
  EXPECT_FALSE(UserData::HasAddBallBuff());
}

TEST_F(UserDataTest, DamagedBuffEndTimeReadsAsZero) {
  // Text that is no number reads as an end time of 0, which is long past, so the buff is simply
  // off.
  prefs().SetString("KEY_BALL_BUFF_TIME", "soon");
  EXPECT_EQ(UserData::GetAddBallBuffEndTime(), 0);
  EXPECT_FALSE(UserData::HasAddBallBuff());
}

TEST_F(UserDataTest, DailyRewardCounterStopsOnePastTheLoginDays) {
  // Three login days put the ceiling at 3 + 1 = 4. The counter climbs to 4 on the fourth call, and
  // the two calls after that return 4 again without raising the stored value.
  prefs().SetString("KEY_LOGIN_DAYS", "1,2,3");
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(UserData::OnGetDailyReward());
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 4, 4}));
  EXPECT_EQ(prefs().GetInt("KEY_DAILY_REWARD_GET", -1), 4);
}

TEST_F(UserDataTest, AdAfterGameFromLevelSeven) {
  // Level 7 is the first that allows an advert; 6 is the last without one.
  EXPECT_FALSE(UserData::ShouldShowAdAfterGame(6));
  EXPECT_TRUE(UserData::ShouldShowAdAfterGame(7));
}

}  // namespace
