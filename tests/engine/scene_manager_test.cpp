// Scenes by name, deferred changes inside a frame, persistent objects and lifecycle.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene.h"

using eng::Engine;
using eng::Node;

namespace {

// Keeps one instance across scenes. Awake claims the static pointer, and OnDestroy clears it only
// for the holder, so a duplicate that is destroyed cannot wipe the pointer to the survivor.
struct Singleton : eng::Behaviour {
  static inline Singleton* instance = nullptr;
  void Awake() override { eng::ClaimPersistent(this, instance); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// Logs each lifecycle call as a word into a borrowed list, so a test can compare the exact order
// and number of calls.
struct Lifecycle : eng::Behaviour {
  std::vector<std::string>* log;
  explicit Lifecycle(std::vector<std::string>* l) : log(l) {}
  void Awake() override { log->push_back("awake"); }
  void Start() override { log->push_back("start"); }
  void Update(float) override { log->push_back("update"); }
  void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

// Scene A creates a new persistent manager at each load and scene B has none, so going from A to B
// and back shows both survival and the handling of a duplicate.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().ResetForTest();
    // Static, so it outlives a single test; cleared by hand so that no test starts with a pointer
    // from the one before.
    Singleton::instance = nullptr;
    auto& scenes = Engine::Get().scenes();
    scenes.Register("A", [](Node& root) {
      Node::New(&root, "Manager")->AddBehaviour<Singleton>();
      Node::New(&root, "OnlyInA");
    });
    scenes.Register("B", [](Node& root) { Node::New(&root, "OnlyInB"); });
  }
  eng::SceneManager& scenes() { return Engine::Get().scenes(); }
  // Behaviours of the scene point at this fixture's logs: the scene goes before they do.
  void TearDown() override { Engine::Get().ResetForTest(); }
  // The second list is for behaviours that should hear little, kept apart so that their calls
  // cannot mix with the expected ones.
  std::vector<std::string> log, quiet;
};

TEST_F(SceneManagerTest, PersistentObjectSurvivesSceneChangesAndASecondOneDestroysItself) {
  scenes().Load("A");
  Singleton* first = Singleton::instance;
  ASSERT_NE(first, nullptr);
  scenes().Load("B");
  EXPECT_EQ(scenes().currentName(), "B");
  EXPECT_EQ(Singleton::instance, first);
  // An ordinary node of the same scene must be gone, which shows that the manager was kept on its
  // own and not the whole of scene A.
  EXPECT_EQ(scenes().FindTopmost("OnlyInA"), nullptr);
  scenes().Load("A");
  EXPECT_EQ(Singleton::instance, first) << "the newcomer destroyed itself";
  int managers = 0;
  // Looks under every root, because a persistent object need not sit under the current scene's
  // root. Each name match adds 1.
  for (Node* root : scenes().Roots())
    for (const auto& child : root->children()) managers += child->name() == "Manager";
  EXPECT_EQ(managers, 1);
}

TEST_F(SceneManagerTest, LoadDuringAFrameHappensAtTheFramesEnd) {
  scenes().Register("C", [&](Node& root) { Node::New(&root, "x")->AddBehaviour<Lifecycle>(&log); });
  scenes().Load("C");
  // One real frame, which accounts for the single "start" and "update" in the log checked at the
  // end.
  Engine::Get().Frame(1 / 60.f);
  // Sets the flag by hand to stand for code running inside a frame, so the load is only noted.
  scenes().SetInFrame(true);
  scenes().Load("B");
  EXPECT_EQ(scenes().currentName(), "C") << "not torn down mid-frame";
  scenes().SetInFrame(false);
  // Carries out the noted load; "destroy" is logged only now, when scene C is torn down.
  scenes().ApplyPending();
  EXPECT_EQ(scenes().currentName(), "B");
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "start", "update", "destroy"}));
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOnTheFrameAfterItsRequest) {
  scenes().Load("A");
  auto op = scenes().LoadAsync("B");
  // The frame right after the request must change nothing; the load finishes in the second one.
  // The operation can still be read after the scene has changed.
  Engine::Get().Frame(1 / 60.f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(scenes().currentName(), "A");
  Engine::Get().Frame(1 / 60.f);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scenes().currentName(), "B");
}

TEST_F(SceneManagerTest, FindTopmostPrefersTheLastDrawn) {
  // Two nodes share a name. The layer is the later sibling and is drawn above the first Screen, so
  // the one inside it counts as topmost.
  scenes().Register("D", [](Node& root) {
    Node::New(&root, "Screen");
    Node* layer = Node::New(&root, "dialogLayer");
    Node::New(layer, "Screen");
  });
  scenes().Load("D");
  Node* found = scenes().FindTopmost("Screen");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->parent()->name(), "dialogLayer");
  found->SetActive(false);
  // With the upper one hidden, the search falls back to the node directly under the scene root
  // instead of giving up.
  EXPECT_EQ(scenes().FindTopmost("Screen")->parent(), scenes().sceneRoot());
  EXPECT_NE(scenes().FindTopmost("dialogLayer/Screen"), found) << "inactive nodes do not match";
}

TEST_F(SceneManagerTest, LifecycleReachesActiveBehavioursOnly) {
  scenes().Register("E", [&](Node& root) {
    Node::New(&root, "on")->AddBehaviour<Lifecycle>(&log);
    Node* off = Node::New(&root, "off");
    // Added while the node is still active, so it is awake before the node is switched off; the
    // quiet log therefore holds "awake" but neither pause nor resume.
    off->AddBehaviour<Lifecycle>(&quiet);
    off->SetActive(false);
  });
  scenes().Load("E");
  scenes().BroadcastPause(true);
  scenes().BroadcastPause(false);
  // No frame is run in this test, so "start" and "update" are rightly absent.
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "pause", "resume"}));
  EXPECT_EQ(quiet, (std::vector<std::string>{"awake"}));
}

}  // namespace
