// The shipped locale files: one per language of the language list, in the exact line format,
// every key of TextKeys in each with the same placeholders as English, the English texts as the
// screens must show them, and a font for every character on this machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/text_layout.h"
#include "services/lan_keys.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

// Test names and failures show the language by its code.
void PrintTo(const LanguageInfo& lan, std::ostream* os) {
  *os << lan.code;
}

namespace {

namespace fs = std::filesystem;

// The build must define PUZZLE_ASSETS as the asset directory. The tests below read the files
// straight from it, without the engine's resource root.
const fs::path kAssets = PUZZLE_ASSETS;

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads as
// an empty string, so callers that need it to exist must check that themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses the file directly instead of asking the manager, whose English fallback would hide a
// missing file or key.
LanguageManager::Dictionary Load(const std::string& code) {
  return LanguageManager::ParseLocale(ReadFile(kAssets / "Locales" / code / "locale"));
}

// A multiset ignores the order but counts repeats: "{1} of {0}" equals "{0} of {1}", while
// "{0}-{0}" differs from "{0}". Translations may therefore move a placeholder but not drop or
// double it.
std::multiset<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{[0-9]+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

class LocaleFileTest : public ::testing::TestWithParam<LanguageInfo> {
 protected:
  std::string code() const { return GetParam().code; }
};

TEST_P(LocaleFileTest, EveryLineIsAKeyAndAQuotedValue) {
  fs::path file = kAssets / "Locales" / code() / "locale";
  // Has to stop the test here: a missing file would read as empty text and the loop below would
  // check nothing.
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  std::string text = ReadFile(file);
  LanguageManager::Dictionary parsed = LanguageManager::ParseLocale(text);
  // A value holding '=' or a quote at its ends would not read back as written.
  static const std::regex kLine(R"re(([A-Z][A-Z0-9_]*) = "([^"=]([^=]*[^"=])?)")re");
  // The pattern wants exactly one space on both sides of '=' and at least one character between
  // the quotes. The optional group lets a single character pass, as in A = "x". Quotes inside the
  // value are allowed, at its ends they are not, because the parser trims them there.
  size_t pos = 0, lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // Lines are cut at '\n' alone, so one ending in "\r\n" keeps its '\r' and fails the match: the
    // files must use plain line feeds. A last line without a line feed is taken whole, as substr
    // accepts npos as a length, and pos then moves to the end to stop the loop.
    std::string line = text.substr(pos, end == std::string::npos ? end : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    ++lineNo;
    if (line.empty()) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, kLine)) << code() << " line " << lineNo << ": " << line;
    // operator[] gives an empty text for a key that the parser did not take, so the next check
    // also catches a line that matches the pattern but was not read.
    EXPECT_EQ(parsed[m[1]].find('\r'), std::string::npos);
    EXPECT_FALSE(parsed[m[1]].empty()) << m[1];
  }
}

TEST_P(LocaleFileTest, HoldsEveryKeyWithTheEnglishPlaceholders) {
  LanguageManager::Dictionary texts = Load(code());
  LanguageManager::Dictionary english = Load("en");
  std::set<std::string> known(std::begin(TextKeys::ALL), std::end(TextKeys::ALL));
  for (const char* key : TextKeys::ALL) {
    SCOPED_TRACE(key);
    auto it = texts.find(key);
    // Must be an assertion, because the next line dereferences the iterator. If English itself
    // lacks the key, english[key] is empty there, and the run for "en" reports it as missing.
    ASSERT_NE(it, texts.end()) << "missing in " << code();
    EXPECT_EQ(Placeholders(it->second), Placeholders(english[key]));
  }
  // The loop above finds missing keys; this one finds leftovers, such as a key removed from
  // TextKeys but still in a file.
  for (const auto& [key, text] : texts) EXPECT_TRUE(known.contains(key)) << "unknown key " << key;
  // Compared with the set and not with ALL, so a key listed twice in ALL counts once.
  EXPECT_EQ(texts.size(), known.size());
}

TEST_P(LocaleFileTest, EveryCharacterHasAFontHere) {
  auto& fonts = eng::Fonts::Get();
  // The fonts are asked by the renderer's code, so "zh-hans" is looked up as "zh-cn".
  std::string lang = LanguageConfig::RendererLanguage(code());
  const eng::FontFace* chain[] = {fonts.Primary(lang, false), fonts.Latin(false),
                                  fonts.Cjk(lang, false)};
  const eng::FontFace* arabic = fonts.Arabic(false);
  // Without these fonts nearly all characters would fail, which would say something about the
  // machine and not about the texts.
  if (!chain[0] && !chain[1]) GTEST_SKIP() << "no fonts installed";
  for (const auto& [key, text] : Load(code())) {
    // Rich text tags are removed first, as their characters are not drawn.
    std::string plain = eng::ParseRichText(text).plain;
    for (size_t i = 0; i < plain.size();) {
      // DecodeUtf8 moves i past the character it reads, which is why the loop header has no
      // increment.
      char32_t c = eng::DecodeUtf8(plain, i);
      if (c == ' ' || c == '\n') continue;
      // The Arabic face counts for Arabic characters only; a Latin letter or digit in an Arabic
      // text must come from one of the faces in the chain.
      bool shown = eng::IsArabicChar(c) && fonts.Provides(arabic, c);
      for (const eng::FontFace* face : chain) shown = shown || fonts.Provides(face, c);
      EXPECT_TRUE(shown) << code() << " " << key << ": no font shows U+" << std::hex
                         << static_cast<uint32_t>(c);
    }
  }
}

// Takes the list itself, so a language added to LAN_LIST is tested without a change here and fails
// until its file is complete.
INSTANTIATE_TEST_SUITE_P(Languages, LocaleFileTest, ::testing::ValuesIn(LanguageConfig::LAN_LIST),
                         [](const auto& info) {
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

TEST(LanguageListTest, ListsTheEightLanguagesByTheirOwnNames) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"en", "English"}, {"es", "Español"},       {"pt", "Português"},     {"ja", "日本語"},
      {"ko", "한국어"},  {"zh-hans", "简体中文"}, {"zh-hant", "繁體中文"}, {"ar", "العربية"}};
  // Stops on a different length, since the loop indexes both lists. Entries are compared by
  // position, so reordering the list fails too.
  ASSERT_EQ(LanguageConfig::LAN_LIST.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(LanguageConfig::LAN_LIST[i].code, expected[i].first);
    EXPECT_EQ(LanguageConfig::LAN_LIST[i].name, expected[i].second);
  }
}

TEST(LanKeysTest, ComposesQuestAndBallKeysThatTheFilesHold) {
  EXPECT_EQ(LanKeys::GetQuestKey(100), "QUEST_100");
  EXPECT_EQ(LanKeys::GetBallNameID(3), "BALL_NAME_3");
  LanguageManager::Dictionary english = Load("en");
  // These keys are put together at run time, so the compiler cannot notice a missing text as it
  // would notice an unknown constant.
  for (int tid : {1, 2, 3, 4, 100}) EXPECT_TRUE(english.contains(LanKeys::GetQuestKey(tid)));
  for (int bid = 1; bid <= 5; ++bid) EXPECT_TRUE(english.contains(LanKeys::GetBallNameID(bid)));
  EXPECT_EQ(english[LanKeys::MSG_ADS_NOREADY], "Ads not ready...");
  EXPECT_EQ(english[LanKeys::MSG_NO_ENOUGH_COIN], "Not enough coins.");
}

// The English texts exactly as the screens show them, arguments filled in.
struct EnglishCase {
  const char* key;
  std::vector<std::string> args;
  const char* shown;
};

TEST(EnglishTextsTest, ReadExactlyAsTheScreensShowThem) {
  using namespace TextKeys;
  // The "\n" in these strings is a real line break. A locale file writes it as a backslash and an
  // n, because a raw break would end the line, and ParseLocale turns it back.
  const std::vector<EnglishCase> cases = {
      {TOAST_ONLINE_REWARD_NOT_READY, {}, "Online reward not ready!"},
      {TOAST_NO_MOVE, {}, "No move..."},
      {TOAST_GAME_OVER, {}, "Game Over!"},
      {TOAST_NOT_ENOUGH_COINS_ELLIPSIS, {}, "Not enough coins..."},
      {TOAST_PRESS_AGAIN_TO_EXIT, {}, "Press again to exit game."},
      {TASK_LOGIN_TODAY, {}, "Login Today"},
      {TASK_PLAY_ANY_GAME, {"10"}, "Play any game 10 times."},
      {TASK_WATCH_VIDEO, {}, "Watch a Video"},
      {QUEST_2, {}, "Play any game 3 times."},
      {TASK_COMPLETE, {}, "COMPLETE!"},
      {QUEST_DESC_WATCH_VIDEO, {"10"}, "WATCH AD ×10"},
      {QUEST_DESC_LOGIN_DAYS, {"3"}, "LOGIN FOR 3 DAYS"},
      {QUEST_DESC_GET_SCORE, {"5000"}, "GET 5000 POINTS"},
      {QUEST_DESC_USE_HAMMER, {"5"}, "USE HAMMER 5 TIMES"},
      {QUEST_DESC_PLAY_TIMES, {"20"}, "PLAY GAME 20 TIMES"},
      {QUEST_DESC_FIRST_PLAY, {}, "PLAY ONCE"},
      {QUEST_DESC_STAR_BUY, {"500"}, "USE 500×STAR"},
      {BLOCK_COMBO, {"2"}, "Combo ×2!"},
      {KNOCK_TITLE_NO_MOVE, {}, "No Move"},
      {KNOCK_TITLE_KNOCK_SHAPE, {}, "Knock Shape"},
      {SCORE_BONUS_TITLE, {"2500"}, "2500 Points!"},
      {SCORE_BONUS_DESC,
       {"2500"},
       "Congratulations! You get 2500 points in this game. \n\n Get your reward and continue."},
      {GUIDE_1010_TITLE_0, {}, "Welcome to block puzzle"},
      {GUIDE_1010_DESC_0, {}, "Let's do the first move"},
      {GUIDE_1010_TITLE_1, {}, "Well done"},
      {GUIDE_1010_DESC_1, {}, "Now, try this one"},
      {GUIDE_1010_TITLE_2, {}, "Good job"},
      {GUIDE_1010_DESC_2, {}, "Start your challenge now."},
      {DROP_COMBO_GOOD, {}, "Good!"},
      {DROP_COMBO_NICE, {}, "Nice!"},
      {DROP_COMBO_WOW, {}, "WOW!"},
      {DROP_COMBO_INCREDIBLE, {}, "Incredible!"},
      {DROP_SCORE_BONUS_TITLE, {"512"}, "You get 512!"},
      {GUIDE_DICE_TITLE_0, {}, "Welcome to Dice Merge!"},
      {GUIDE_DICE_DESC_0, {}, "Let's do the first merge"},
      {GUIDE_DICE_TITLE_1, {}, "Well done"},
      {GUIDE_DICE_DESC_1, {}, "Now, try this one."},
      {GUIDE_DICE_TITLE_2, {}, "Good job"},
      {GUIDE_DICE_DESC_2, {}, "Let's make a triple-combo!"},
      {GUIDE_DICE_TITLE_3, {}, "Good job"},
      {GUIDE_DICE_DESC_3, {}, "At last, try this one"},
      {GUIDE_SLIDE_0, {}, "Slide this block here."},
      {GUIDE_SLIDE_1, {}, "Now try this one."},
      {GUIDE_SLIDE_2, {}, "Let's make a combo!"},
      {GUIDE_SLIDE_3, {}, "Good Job. Start your journey now!"},
      {GUIDE_BALL_TITLE_1, {}, "Let's play Ball Sort"},
      {GUIDE_BALL_DESC_1, {}, "Touch bottle to pop top ball."},
      {GUIDE_BALL_TITLE_2, {}, "Level 2"},
      {GUIDE_BALL_DESC_2,
       {"<color=#ffff00>", "</color>"},
       "Only <color=#ffff00>SAME COLOR</color> Ball\ncan be placed on each other."},
      {LABEL_LEVEL_NUMBER, {"37"}, "Level 37"},
      {BALL_BONUS_LEVEL, {"40"}, "Bonus\nLevel 40"},
      {LABEL_LV, {"12"}, "Lv.12"},
      {APP_TITLE, {}, "Puzzle Games"},
      {SHARE_CHOOSER_TITLE, {}, "Share your high score"},
      {SHARE_TEXT,
       {"12"},
       "Amazing puzzle game. I just complete level 12!. Get the best puzzle game and play with "
       "me. \nCheers!\n\n"},
  };
  // Not const, because operator[] may insert. A missing key then formats an empty text and fails
  // below under its own name. Rewording an English text means changing its row above as well.
  LanguageManager::Dictionary english = Load("en");
  for (const EnglishCase& c : cases)
    EXPECT_EQ(FormatText(english[c.key], c.args), c.shown) << c.key;
}

}  // namespace
