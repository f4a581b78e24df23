// Build settings: the file's values over the built-in defaults; damaged lines keep the defaults.
#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/game_config.h"
#include "engine/engine.h"

namespace {

// Each test starts from a reset engine and then chooses its source, either an asset root or a text
// passed in directly. The GameConfig accessors and Settings::Get are two views of the same values.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Get().ResetForTest(); }
};

TEST_F(SettingsTest, ShippedFileIsReadFromTheAssetRoot) {
  // The build supplies this path as a macro. The root is set before the first value is read.
  eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
  EXPECT_EQ(GameConfig::PACKAGE_NAME(), "com.puzzlegames.collection");
  EXPECT_EQ(GameConfig::ANALYTICS_APP_KEY().size(), 24u);
  EXPECT_TRUE(GameConfig::ANALYTICS_APP_KEY_OTHER().empty());
  EXPECT_FALSE(Settings::Get(Settings::SHARE_LINK).empty());
}

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
  eng::Engine::Get().resources().SetRoot("/nonexistent-settings-root");
  EXPECT_EQ(GameConfig::PACKAGE_NAME(), "com.puzzlegames.collection");
  EXPECT_EQ(Settings::Get(Settings::AD_REWARDED_ID), "ca-app-pub-3940256099942544/5224354917");
  // A key with neither a stored value nor a default gives an empty string, not an error.
  EXPECT_EQ(Settings::Get("no_such_key"), "");
}

TEST_F(SettingsTest, ValuesOverrideDefaultsAndDamagedLinesAreSkipped) {
  // Mixes both line endings and spaces around the separator. A carriage return left in place would
  // become part of the package id.
  Settings::LoadFromText(
      "# build settings\r\n"
      "package_id = com.example.puzzles\r\n"
      "analytics_channel=Local\n"
      "analytics_app_key=not-hex\n"
      "share_link=ftp://nope\n"
      "garbage line without separator\n"
      "=orphan value\n"
      "rank_1010=\x01\x02\n"
      "custom.flag=on\n");
  EXPECT_EQ(GameConfig::PACKAGE_NAME(), "com.example.puzzles");
  EXPECT_EQ(GameConfig::ANALYTICS_CHANNEL(), "Local");
  // Values are checked by key: text that is not hex, a link with another scheme and control
  // characters are each refused, and the default of that key stays.
  EXPECT_EQ(GameConfig::ANALYTICS_APP_KEY(), "5f763a644ad820ba6b4d962b");
  EXPECT_EQ(Settings::Get(Settings::SHARE_LINK),
            "https://play.google.com/store/apps/details?id=com.puzzlegames.collection");
  EXPECT_EQ(Settings::Get(Settings::RANK_1010), "LOCAL_RANK_1010");
  // A key without a built-in default is stored too, and the damaged lines before it do not stop
  // the reading.
  EXPECT_EQ(Settings::Get("custom.flag"), "on");
}

TEST_F(SettingsTest, BinaryGarbageGivesTheDefaults) {
  const char bytes[] = {'\x7f', 'E', 'L', 'F', '\0', '\xff', '=', '\n', '\xfe', '\0'};
  // The length is passed explicitly because the bytes contain nulls; as a C string the text would
  // end after four characters.
  Settings::LoadFromText(std::string_view(bytes, sizeof bytes));
  EXPECT_EQ(GameConfig::PACKAGE_NAME(), "com.puzzlegames.collection");
}

}  // namespace
