// Choosing the language from the options: the row shows the current language in its own script,
// the list offers the eight, each named in its own language, and a choice changes the stored
// language and every text on the screen at once.
#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/text.h"
#include "hub_fixture.h"
#include "rewards/dialog_language.h"
#include "rewards/dialog_options.h"
#include "services/language_config.h"
#include "services/language_manager.h"

namespace {

using hub_test::HubFixture;

class LanguageChoiceTest : public HubFixture {
 protected:
  // Every visible text on the screen.
  static std::vector<eng::Text*> Texts() {
    std::vector<eng::Text*> out;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
      if (!n->active()) return;
      if (auto* t = dynamic_cast<eng::Text*>(n); t && t->Visible()) out.push_back(t);
      for (const auto& child : n->children()) walk(child.get());
    };
    walk(Scenes().sceneRoot());
    return out;
  }
};

TEST_F(LanguageChoiceTest, TheListChangesTheLanguageAndEveryOpenTextFollows) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(0.5f);
  Press("OnClickOptions");
  Seconds(0.5f);
  auto* options = Find("OptionDialog")->GetBehaviour<DialogOptions>();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->languageName->text(), "English");

  Press("OnClickLanguage");
  Seconds(0.5f);
  eng::Node* list = Find(DialogLanguage::NODE_NAME);
  ASSERT_NE(list, nullptr);
  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    auto* item = dynamic_cast<eng::Button*>(list->FindDescendant(std::string("Lan_") + lan.code));
    ASSERT_NE(item, nullptr) << lan.code;
    auto* name = dynamic_cast<eng::Text*>(item->FindDescendant("Label"));
    EXPECT_EQ(name->text(), lan.name);
    EXPECT_EQ(name->language(), LanguageConfig::RendererLanguage(lan.code)) << "its own script";
  }

  // The English texts on screen whose Japanese differs: each must turn Japanese.
  LanguageManager* mgr = LanguageManager::Instance();
  const auto japanese = LanguageManager::LoadLanguageAsDic("ja");
  // Held weakly: the list's own texts go with it when it closes.
  std::vector<std::pair<std::weak_ptr<eng::Node>, std::string>> expected;
  for (eng::Text* text : Texts())
    for (const auto& [key, english] : mgr->defaultTexts())
      if (text->text() == english)
        if (auto it = japanese.find(key); it != japanese.end() && it->second != english)
          expected.push_back({text->Weak(), it->second});
  ASSERT_GT(expected.size(), 8u) << "the hub's and the options' texts";

  Tap(list->FindDescendant("Lan_ja"));
  EXPECT_EQ(Find(DialogLanguage::NODE_NAME), nullptr) << "the list closes";
  EXPECT_EQ(eng::Engine::Get().prefs().GetString(LanguageManager::PREF_KEY_LAN, ""), "ja");
  for (const auto& [node, words] : expected)
    if (const auto alive = node.lock()) {
      const auto* text = static_cast<const eng::Text*>(alive.get());
      EXPECT_EQ(text->text(), words) << text->name() << " did not follow";
    }
  EXPECT_EQ(options->languageName->text(), "日本語") << "the row shows the choice";
  ASSERT_NE(Find("OptionDialog"), nullptr) << "the options stay open";
}

TEST_F(LanguageChoiceTest, ClosingTheListKeepsTheLanguage) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(0.5f);
  Press("OnClickOptions");
  Seconds(0.5f);
  Press("OnClickLanguage");
  Seconds(0.5f);
  Tap(Find(DialogLanguage::NODE_NAME)->FindDescendant("BtnClose"));
  EXPECT_EQ(Find(DialogLanguage::NODE_NAME), nullptr);
  EXPECT_EQ(LanguageManager::Instance()->GetCurrentLanguage(), "en");
}

}  // namespace
