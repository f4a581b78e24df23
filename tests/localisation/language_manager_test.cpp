// The localisation service: its start-up maps, the English fallback of lookups and files, the
// stored language, the change event, its one persistent instance, and the renderer's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "l10n_fixture.h"
#include "services/language_config.h"
#include "services/language_manager.h"

namespace {

// Runs the language manager on two small locale files and checks what it shows, stores and
// announces. The first Instance() call creates the manager and loads its maps from the stored
// language, so a test sets the preference or the system locales before that call. A lookup tries
// the current language, then English, then gives a text naming the key. ChangeLanguage stores the
// code, swaps the map and raises the event, and the renderer's language follows the texts really
// shown.
constexpr const char* kEnglish =
    "GREETING = \"Hello\"\n"
    "ONLY_EN = \"English only\"\n"
    "LEVEL = \"Level {0}\"\n";
// Lacks ONLY_EN, which makes that key the probe for the English fallback.
constexpr const char* kJapanese =
    "GREETING = \"こんにちは\"\n"
    "LEVEL = \"レベル{0}\"\n";

// Writes the files but creates no manager, so each test can still prepare the state that the
// manager starts from.
class LanguageManagerTest : public l10n_test::LocaleFixture {
 protected:
  void SetUp() override {
    LocaleFixture::SetUp();
    WriteLocale("en", kEnglish);
    WriteLocale("ja", kJapanese);
  }
  // Asks the engine on each call, so no reference is kept across a reset in the middle of a test.
  static eng::PreferenceStore& prefs() { return eng::Engine::Get().prefs(); }
};

TEST_F(LanguageManagerTest, WithoutStoredLanguageBothMapsHoldEnglish) {
  LanguageManager* mgr = LanguageManager::Instance();
  EXPECT_EQ(mgr->GetCurrentLanguage(), "en");
  EXPECT_EQ(prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "en")
      << "a system naming no language starts, and stays, in English";
  // The expected map is parsed from the same text, so this checks which file was loaded and not
  // how it is parsed.
  EXPECT_EQ(mgr->defaultTexts(), LanguageManager::ParseLocale(kEnglish));
  EXPECT_EQ(mgr->localeTexts(), mgr->defaultTexts());
}

TEST_F(LanguageManagerTest, StartsWithTheStoredLanguageOverEnglish) {
  prefs().SetString(LanguageManager::PREF_KEY_LAN, "ja");
  LanguageManager* mgr = LanguageManager::Instance();
  // The current map holds the Japanese file alone. English is not merged into it; the fallback
  // happens at lookup.
  EXPECT_EQ(mgr->localeTexts(), LanguageManager::ParseLocale(kJapanese));
  EXPECT_EQ(mgr->defaultTexts(), LanguageManager::ParseLocale(kEnglish));
  EXPECT_EQ(mgr->GetLocaleString("GREETING"), "こんにちは");
}

// ---- the first launch's language ----

struct LocaleCase {
  std::vector<std::string> locales;
  const char* code;
};

// Needs no locale files or manager, as FromLocales works on the list alone.
class FirstLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(FirstLanguageTest, IsTheFirstSystemLocaleThatIsOneOfOurs) {
  EXPECT_EQ(LanguageConfig::FromLocales(GetParam().locales), GetParam().code);
}

// The first match wins: fr-FR is passed over and pt-BR gives pt before ja is reached. An empty
// list, or one without a match, gives en. Letter case, the separator and an encoding suffix do not
// matter, and the region counts only for Chinese, where TW and HK mean zh-hant and CN or no region
// zh-hans. A script outranks the region, so zh-Hans-HK is zh-hans.
INSTANTIATE_TEST_SUITE_P(
    Locales, FirstLanguageTest,
    ::testing::Values(LocaleCase{{}, "en"}, LocaleCase{{"fr-FR", "de"}, "en"},
                      LocaleCase{{"fr-FR", "pt-BR", "ja"}, "pt"}, LocaleCase{{"ja_JP.UTF-8"}, "ja"},
                      LocaleCase{{"KO"}, "ko"}, LocaleCase{{"ar-EG"}, "ar"},
                      LocaleCase{{"es-419"}, "es"}, LocaleCase{{"zh"}, "zh-hans"},
                      LocaleCase{{"zh-CN"}, "zh-hans"}, LocaleCase{{"zh_TW"}, "zh-hant"},
                      LocaleCase{{"zh-HK"}, "zh-hant"}, LocaleCase{{"zh-Hant-TW"}, "zh-hant"},
                      LocaleCase{{"zh-Hans-HK"}, "zh-hans"}, LocaleCase{{"C", "en-US"}, "en"}));

class FirstLaunchTest : public LanguageManagerTest {
 protected:
  // Has to run before the first Instance() call, which is when the system's list is consulted. The
  // cast to a reference throws if the engine uses another kind of device.
  static void SetSystemLocales(std::vector<std::string> locales) {
    auto& device = dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
    device.preferredLocales = std::move(locales);
  }
};

TEST_F(FirstLaunchTest, TakesTheSystemLanguageAndStoresIt) {
  // French is not among the supported languages, so the second entry is taken, and ja-JP is stored
  // without its region.
  SetSystemLocales({"fr-FR", "ja-JP"});
  LanguageManager* mgr = LanguageManager::Instance();
  EXPECT_EQ(prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "ja");
  EXPECT_EQ(mgr->GetLocaleString("GREETING"), "こんにちは");
  EXPECT_EQ(eng::Fonts::Language(), "ja");
}

TEST_F(FirstLaunchTest, LaterLaunchesKeepTheStoredChoice) {
  // A stored "en" counts as a choice although it is also the default, so the Japanese system must
  // not override it.
  prefs().SetString(LanguageManager::PREF_KEY_LAN, "en");
  SetSystemLocales({"ja"});
  EXPECT_EQ(LanguageManager::Instance()->GetLocaleString("GREETING"), "Hello");
  EXPECT_EQ(prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "en");
}

TEST_F(LanguageManagerTest, LookupFallsBackToEnglishThenToTheNullText) {
  prefs().SetString(LanguageManager::PREF_KEY_LAN, "ja");
  LanguageManager* mgr = LanguageManager::Instance();
  EXPECT_EQ(mgr->GetLocaleString("ONLY_EN"), "English only");
  EXPECT_EQ(mgr->GetLocaleString("NOWHERE"), "[Null] No locale string for key: NOWHERE");
  // An empty key is an ordinary miss and gives the same text with nothing after the colon.
  EXPECT_EQ(mgr->GetLocaleString(""), "[Null] No locale string for key: ");
}

TEST_F(LanguageManagerTest, LanguageWithoutFileShowsEnglishAndKeepsItsCode) {
  // A code without texts, and a damaged one that must not reach the file system as a path.
  for (const char* code : {"ko", "../en", "fr fr"}) {
    SCOPED_TRACE(code);
    // Each code needs a fresh manager, because the maps are loaded when it is created. The asset
    // root stays set through the reset, as the check after the loop still finds the English file.
    eng::Engine::Get().ResetForTest();
    prefs().SetString(LanguageManager::PREF_KEY_LAN, code);
    LanguageManager* mgr = LanguageManager::Instance();
    EXPECT_EQ(mgr->localeTexts(), mgr->defaultTexts());
    EXPECT_EQ(mgr->GetCurrentLanguage(), code);
  }
  EXPECT_EQ(LanguageManager::LoadLanguageAsDic("ko"), LanguageManager::ParseLocale(kEnglish));
}

TEST_F(LanguageManagerTest, DamagedStoredLanguageReadsAsEnglish) {
  // A number stored under a key that is read as a string.
  prefs().SetInt(LanguageManager::PREF_KEY_LAN, 7);
  EXPECT_EQ(LanguageManager::Instance()->GetCurrentLanguage(), "en");
  // The same manager is asked again without a reset, so this covers the getter and not a second
  // start-up.
  prefs().SetString(LanguageManager::PREF_KEY_LAN, "");
  EXPECT_EQ(LanguageManager::Instance()->GetCurrentLanguage(), "en");
}

TEST_F(LanguageManagerTest, NoEnglishFileLeavesKeysVisible) {
  // Has to come before the first Instance() call, since the manager loads English as it is
  // created.
  std::filesystem::remove_all(eng::Engine::Get().resources().root() / "Locales" / "en");
  LanguageManager* mgr = LanguageManager::Instance();
  EXPECT_TRUE(mgr->defaultTexts().empty());
  EXPECT_EQ(mgr->GetLocaleString("GREETING"), "[Null] No locale string for key: GREETING");
}

TEST_F(LanguageManagerTest, ChangeLanguageStoresLoadsAndRaisesTheCode) {
  LanguageManager* mgr = LanguageManager::Instance();
  std::vector<std::string> seen;
  mgr->OnLanguateChangedEvent.Subscribe([&](const std::string& code) {
    // Handlers already see the new texts.
    seen.push_back(code + ":" + mgr->GetLocaleString("GREETING"));
  });
  mgr->ChangeLanguage("ja");
  EXPECT_EQ(prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "ja");
  EXPECT_EQ(mgr->defaultTexts(), LanguageManager::ParseLocale(kEnglish));
  // An empty code means English: "en" is what gets stored and what the handlers are given.
  mgr->ChangeLanguage("");
  EXPECT_EQ(prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "en");
  EXPECT_EQ(seen, (std::vector<std::string>{"ja:こんにちは", "en:Hello"}));
}

TEST_F(LanguageManagerTest, ChangeToALanguageWithoutFileStoresItAndShowsEnglish) {
  LanguageManager* mgr = LanguageManager::Instance();
  // Going through Japanese first shows that a language without a file does not leave the previous
  // texts standing.
  mgr->ChangeLanguage("ja");
  mgr->ChangeLanguage("ko");
  EXPECT_EQ(mgr->GetCurrentLanguage(), "ko");
  EXPECT_EQ(mgr->GetLocaleString("GREETING"), "Hello");
}

TEST_F(LanguageManagerTest, EventHandlersMayUnsubscribeWhileRaised) {
  LanguageChangedEvent event;
  std::vector<std::string> calls;
  // Declared ahead of the handler that captures it; the real id is assigned before the first
  // Raise.
  int second = 0;
  int first = event.Subscribe([&](const std::string&) {
    calls.push_back("first");
    event.Unsubscribe(second);  // removed before its turn: not called
  });
  second = event.Subscribe([&](const std::string&) { calls.push_back("second"); });
  int third = 0;
  third = event.Subscribe([&](const std::string&) {
    calls.push_back("third");
    event.Unsubscribe(third);  // removes itself
  });
  event.Raise("ja");
  event.Raise("en");
  // In the first round "first" removes "second" before its turn, and "third" runs and removes
  // itself. The second round finds only "first", whose repeated removal of "second" has no effect.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first"}));
  event.Unsubscribe(first);
  EXPECT_EQ(event.size(), 0u);
}

TEST_F(LanguageManagerTest, CreatesOnePersistentInstanceOnFirstUse) {
  auto& scenes = eng::Engine::Get().scenes();
  // Peek looks without creating, so it must be asked before Instance() is.
  EXPECT_EQ(LanguageManager::Peek(), nullptr);
  LanguageManager* mgr = LanguageManager::Instance();
  ASSERT_NE(mgr, nullptr);
  EXPECT_EQ(mgr->node()->name(), "LanguageManager");
  EXPECT_EQ(mgr->node()->parent(), scenes.persistentRoot());
  EXPECT_EQ(LanguageManager::Instance(), mgr);

  OpenScene("Other");
  OpenScene("Another");
  EXPECT_EQ(LanguageManager::Instance(), mgr);

  // A second manager (say, one placed in a scene) gives way to the first.
  auto* extra = eng::Node::New(scenes.sceneRoot(), "LanguageManager");
  // Taken before the behaviour is added, because the surplus manager destroys its own node and
  // extra may not be used after that. Either a freed node or one marked destroyed is accepted.
  std::weak_ptr<eng::Node> extraAlive = extra->Weak();
  extra->AddBehaviour<LanguageManager>();
  EXPECT_TRUE(extraAlive.expired() || extraAlive.lock()->destroyed());
  EXPECT_EQ(LanguageManager::Instance(), mgr);
}

TEST_F(LanguageManagerTest, TestResetStartsAFreshManager) {
  LanguageManager::Instance()->ChangeLanguage("ja");
  eng::Engine::Get().ResetForTest();
  EXPECT_EQ(LanguageManager::Peek(), nullptr);
  // Getting "Hello" although "ja" was stored shows that the reset clears the preference as well as
  // the instance.
  EXPECT_EQ(LanguageManager::Instance()->GetLocaleString("GREETING"), "Hello");
}

TEST_F(LanguageManagerTest, FreeHelpersLookUpAndFill) {
  LanguageManager::Instance()->ChangeLanguage("ja");
  EXPECT_EQ(GetLocaleString("GREETING"), "こんにちは");
  EXPECT_EQ(GetLocaleString("LEVEL", 12), "レベル12");
  EXPECT_EQ(GetLocaleString("ONLY_EN"), "English only");
}

// The renderer's language follows the texts shown, with the renderer's own Chinese codes.
struct RendererCase {
  const char* code;
  const char* renderer;
};

class RendererLanguageTest : public LanguageManagerTest,
                             public ::testing::WithParamInterface<RendererCase> {};

TEST_P(RendererLanguageTest, ChangeLanguageSetsTheRenderersLanguage) {
  // Without a file for the code the manager would show English and set the renderer to "en", so
  // each case writes one. For "ja" it replaces the fixture's file.
  WriteLocale(GetParam().code, "GREETING = \"x\"\n");
  LanguageManager::Instance()->ChangeLanguage(GetParam().code);
  EXPECT_EQ(eng::Fonts::Language(), GetParam().renderer);
  EXPECT_EQ(LanguageConfig::RendererLanguage(GetParam().code), GetParam().renderer);
}

INSTANTIATE_TEST_SUITE_P(Languages, RendererLanguageTest,
                         ::testing::Values(RendererCase{"ja", "ja"}, RendererCase{"ko", "ko"},
                                           RendererCase{"zh-hans", "zh-cn"},
                                           RendererCase{"zh-hant", "zh-tw"},
                                           RendererCase{"ar", "ar"}, RendererCase{"es", "es"}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so zh-hans becomes zhhans.
                           std::string name = info.param.code;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(LanguageManagerTest, RendererLanguageFollowsStoredLanguageAndFallback) {
  prefs().SetString(LanguageManager::PREF_KEY_LAN, "ja");
  LanguageManager::Instance();
  EXPECT_EQ(eng::Fonts::Language(), "ja");
  // English texts are shown for a language without a file, so English fonts are used.
  LanguageManager::Instance()->ChangeLanguage("ko");
  EXPECT_EQ(eng::Fonts::Language(), "en");
  // Leaves "en" first, so that the reset has something to undo; no manager is created between the
  // reset and the check.
  LanguageManager::Instance()->ChangeLanguage("ja");
  eng::Engine::Get().ResetForTest();
  EXPECT_EQ(eng::Fonts::Language(), "en");
}

}  // namespace
