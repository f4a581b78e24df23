// Localised labels: the text when shown, an immediate redraw on every language change, English
// for a key the language lacks, filled placeholders, and leaving the event when destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text.h"
#include "l10n_fixture.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"

namespace {

class LanguageChangeListnerTest : public l10n_test::LocaleFixture {
 protected:
  void SetUp() override {
    LocaleFixture::SetUp();
    WriteLocale("en",
                "TITLE = \"Options\"\r\nONLY_EN = \"Sound\"\r\nLEVEL = \"Level {0}\"\r\n"
                "RICH = \"Only {0}SAME COLOR{1}\"\r\n");
    WriteLocale("ja", "TITLE = \"設定\"\nLEVEL = \"レベル{0}\"\n");
    WriteLocale("ar", "TITLE = \"الإعدادات\"\nLEVEL = \"المستوى {0}\"\n");
    root_ = OpenScene("Labels");
  }

  // A text label carrying a listener for key.
  eng::Text* Label(const std::string& key, eng::Node* parent = nullptr) {
    auto* text = eng::Node::New<eng::Text>(parent ? parent : root_, "Label_" + key);
    text->AddBehaviour<LanguageChangeListner>(key);
    return text;
  }
  static LanguageChangeListner* ListenerOf(eng::Text* text) {
    return text->GetBehaviour<LanguageChangeListner>();
  }
  static size_t Subscribers() { return LanguageManager::Instance()->OnLanguateChangedEvent.size(); }

  eng::Node* root_ = nullptr;
};

TEST_F(LanguageChangeListnerTest, ShowsTheCurrentLanguageFromTheStart) {
  eng::Engine::Get().prefs().SetString(LanguageManager::PREF_KEY_LAN, "ja");
  eng::Text* title = Label("TITLE");
  EXPECT_EQ(title->text(), "設定");
  Frame();
  EXPECT_EQ(title->text(), "設定");
  EXPECT_EQ(ListenerOf(title)->lanKey, "ja");
}

TEST_F(LanguageChangeListnerTest, EverySubscribedLabelFollowsAChangeAtOnce) {
  eng::Text* title = Label("TITLE");
  eng::Text* onlyEn = Label("ONLY_EN");
  eng::Text* missing = Label("NO_SUCH_KEY");
  auto* level = eng::Node::New<eng::Text>(root_, "Level");
  level->AddBehaviour<LanguageChangeListner>()->SetKey("LEVEL", {7});
  Frame();
  EXPECT_EQ(title->text(), "Options");
  EXPECT_EQ(level->text(), "Level 7");

  LanguageManager::Instance()->ChangeLanguage("ja");
  EXPECT_EQ(title->text(), "設定");
  EXPECT_EQ(onlyEn->text(), "Sound");  // the Japanese file lacks it
  EXPECT_EQ(missing->text(), "[Null] No locale string for key: NO_SUCH_KEY");
  EXPECT_EQ(level->text(), "レベル7");
  EXPECT_EQ(ListenerOf(title)->lanKey, "ja");

  LanguageManager::Instance()->ChangeLanguage("ar");
  EXPECT_EQ(title->text(), "الإعدادات");
  EXPECT_EQ(level->text(), "المستوى 7");
  LanguageManager::Instance()->ChangeLanguage("");
  EXPECT_EQ(title->text(), "Options");
  EXPECT_EQ(level->text(), "Level 7");
}

TEST_F(LanguageChangeListnerTest, ChangeBeforeTheFirstFrameReachesNewLabels) {
  eng::Text* title = Label("TITLE");
  LanguageManager::Instance()->ChangeLanguage("ja");
  EXPECT_EQ(title->text(), "設定");
  Frame();
  EXPECT_EQ(title->text(), "設定");
  EXPECT_EQ(Subscribers(), 1u);
}

TEST_F(LanguageChangeListnerTest, NewArgumentsAndKeysShowAtOnce) {
  auto* level = eng::Node::New<eng::Text>(root_, "Level");
  auto* listener = level->AddBehaviour<LanguageChangeListner>();
  listener->SetKey("LEVEL", {3});
  EXPECT_EQ(level->text(), "Level 3");
  listener->SetKey("LEVEL", {"12"});
  EXPECT_EQ(level->text(), "Level 12");
  // Colour tags hold '=', which ends a locale value: they come in as arguments.
  listener->SetKey("RICH", {"<color=#ffff00>", "</color>"});
  EXPECT_EQ(level->text(), "Only <color=#ffff00>SAME COLOR</color>");
  EXPECT_EQ(level->PlainText(), "Only SAME COLOR");
}

TEST_F(LanguageChangeListnerTest, LabelHiddenAtAChangeShowsTheNewLanguageWhenShown) {
  auto* panel = eng::Node::New(root_, "Panel");
  panel->SetActive(false);
  eng::Text* title = Label("TITLE", panel);
  Frame();  // not shown yet: no Start
  LanguageManager::Instance()->ChangeLanguage("ja");
  panel->SetActive(true);
  Frame();
  EXPECT_EQ(title->text(), "設定");
}

TEST_F(LanguageChangeListnerTest, DestroyedLabelsLeaveTheEvent) {
  eng::Text* kept = Label("TITLE");
  eng::Text* gone = Label("TITLE");
  Frame();
  ASSERT_EQ(Subscribers(), 2u);
  gone->Destroy();
  EXPECT_EQ(Subscribers(), 1u);
  LanguageManager::Instance()->ChangeLanguage("ja");
  EXPECT_EQ(kept->text(), "設定");

  // A screen change destroys the rest; the persistent manager stays without subscribers.
  LanguageManager* mgr = LanguageManager::Instance();
  OpenScene("Next");
  EXPECT_EQ(LanguageManager::Instance(), mgr);
  EXPECT_EQ(Subscribers(), 0u);
  mgr->ChangeLanguage("en");
}

TEST_F(LanguageChangeListnerTest, LabelOutlivingItsManagerLeavesNothingBehind) {
  // A label held outside the tree after a test reset: its manager is gone and a new one must not
  // lose a subscriber to the old label's unsubscribe.
  eng::NodePtr orphan = eng::Node::Create("Orphan");
  auto* text = eng::Node::New<eng::Text>(orphan.get(), "Title");
  text->AddBehaviour<LanguageChangeListner>("TITLE");
  eng::Engine::Get().scenes().persistentRoot()->AddChild(orphan);
  Frame();
  orphan->Detach();
  eng::Engine::Get().ResetForTest();

  eng::Text* fresh = Label("TITLE", OpenScene("Again"));
  Frame();
  ASSERT_EQ(Subscribers(), 1u);
  orphan.reset();  // destroys the old label without OnDestroy
  EXPECT_EQ(Subscribers(), 1u);
  LanguageManager::Instance()->ChangeLanguage("ja");
  EXPECT_EQ(fresh->text(), "設定");
}

}  // namespace
