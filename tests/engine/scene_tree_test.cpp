// The scene tree: transforms, lookups, alpha and destruction.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/direction.h"
#include "engine/engine.h"
#include "engine/node.h"

using eng::Node;
using eng::Vec2;

namespace {

// Builds small trees by hand and checks where nodes end up, how they are found, whether they show
// and what destruction leaves behind. World positions come from the parent chain, so a test sets
// up the parents and reads the child. The root is held by an owning pointer, while Node::New hands
// out raw pointers that are good only as long as their node lives. Right-to-left is a global
// switch, not a property of a node.
class SceneTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Get().ResetForTest(); }
  eng::NodePtr root = Node::Create("root");
};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(SceneTreeTest, WorldPositionComposesParentTranslateRotateAndScale) {
  Node* parent = Node::New(root.get(), "parent");
  parent->SetPosition(100, 50);
  parent->SetRotation(90);
  parent->SetScale(2);
  Node* child = Node::New(parent, "child");
  child->SetPosition(10, 0);
  // Rotated a quarter turn counter-clockwise and doubled: +x of the child points up.
  ExpectNear(child->WorldPosition(), {100, 70});
  // The way back: (100, 70) less the parent's (100, 50) is (0, 20), turned back and halved (10,
  // 0), which is the child's own origin.
  ExpectNear(child->WorldToLocal({100, 70}), {0, 0});
}

TEST_F(SceneTreeTest, AnchorMeasuresPositionFromTheParentsRectangle) {
  root->SetSize(1080, 1920);
  Node* top = Node::New(root.get(), "top");
  // The root's rectangle is centred on its origin, so the top edge is at y 960, and 100 below that
  // is 860.
  top->SetAnchor({0.5f, 1.f});
  top->SetPosition(0, -100);
  ExpectNear(top->WorldPosition(), {0, 860});
}

TEST_F(SceneTreeTest, AMirroredRowPlacesItsChildrenOnTheOtherSideOnlyRightToLeft) {
  Node* row = Node::New(root.get(), "row");
  row->SetSize(600, 100);
  row->SetPosition(50, 0);
  row->SetMirrorsChildren(true);
  Node* icon = Node::New(row, "icon");
  icon->SetSize(80, 80);
  icon->SetPosition(-250, 0);
  // A label measured from its left edge: its rectangle, not just its origin, must cross over.
  Node* label = Node::New(row, "label");
  label->SetSize(300, 60);
  label->SetPivot({0.f, 0.5f});
  label->SetPosition(-180, 10);
  Node* nested = Node::New(label, "nested");
  // Measured from the label's centre, 150 to the right of its left-edge origin, hence the 150 in
  // the sum below.
  nested->SetPosition(20, 0);

  ExpectNear(icon->WorldPosition(), {-200, 0});
  eng::SetRightToLeft(true);
  // Inside the row -250 becomes 250, and the row's own 50 is added.
  ExpectNear(icon->WorldPosition(), {300, 0});
  // Left edge -180 and right edge 120 become -120 and 180: the origin (its left edge) is at -120.
  ExpectNear(label->WorldPosition(), {50 - 120, 10});
  // Grandchildren are not mirrored; hit testing follows the drawn place.
  ExpectNear(nested->WorldPosition(), {50 - 120 + 150 + 20, 10});
  ExpectNear(icon->WorldToLocal({300, 0}), {0, 0});
  EXPECT_EQ(icon->position().x, -250) << "the stored position stays";

  // A world place set while mirrored is stored unmirrored: 100 is 50 inside the row and is kept as
  // -50, which gives 50 - 50 = 0 once left to right returns.
  icon->SetWorldPosition({100, 20});
  ExpectNear(icon->WorldPosition(), {100, 20});
  eng::SetRightToLeft(false);
  ExpectNear(icon->WorldPosition(), {0, 20});
}

TEST_F(SceneTreeTest, FindsByNameAndPath) {
  Node* a = Node::New(root.get(), "a");
  Node* b = Node::New(a, "b");
  Node* deep = Node::New(Node::New(b, "x"), "target");
  Node::New(root.get(), "target");
  EXPECT_EQ(root->FindChild("a"), a);
  EXPECT_EQ(root->FindChild("b"), nullptr);
  EXPECT_EQ(root->FindDescendant("target"), deep) << "depth first in child order";
  EXPECT_EQ(root->FindPath("a/target"), deep);
  // b is not a direct child of the root, so the first step of a path searches the depth too,
  // unlike FindChild.
  EXPECT_EQ(root->FindPath("b/target"), deep);
  EXPECT_EQ(root->FindPath("a/missing"), nullptr);
}

TEST_F(SceneTreeTest, AlphaMultipliesDownAndVisibilityFollowsTheDriversRule) {
  Node* group = Node::New(root.get(), "group");
  Node* leaf = Node::New(group, "leaf");
  group->SetAlpha(0.5f);
  leaf->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(leaf->DrawnAlpha(), 0.25f);
  EXPECT_TRUE(leaf->Visible());
  group->SetScale(0);
  EXPECT_FALSE(leaf->Visible());
  group->SetScale(1);
  group->SetActive(false);
  EXPECT_FALSE(leaf->Visible());
  EXPECT_FALSE(leaf->ActiveInHierarchy());
}

TEST_F(SceneTreeTest, SiblingIndexIsDrawingOrder) {
  Node* a = Node::New(root.get(), "a");
  Node* b = Node::New(root.get(), "b");
  Node* c = Node::New(root.get(), "c");
  a->SetAsLastSibling();
  EXPECT_EQ(root->ChildAt(0), b);
  EXPECT_EQ(root->ChildAt(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(root->ChildAt(0), c);
}

// Writes the node's name as it is destroyed, so node() must still work inside OnDestroy.
struct DestroyLog : eng::Behaviour {
  explicit DestroyLog(std::vector<std::string>* log) : log(log) {}
  void OnDestroy() override { log->push_back(node()->name()); }
  std::vector<std::string>* log;
};

TEST_F(SceneTreeTest, DestroyNotifiesDeepestFirstAndLeavesTheParentAtOnce) {
  std::vector<std::string> log;
  Node* dialog = Node::New(root.get(), "dialog");
  dialog->AddBehaviour<DestroyLog>(&log);
  Node::New(dialog, "panel")->AddBehaviour<DestroyLog>(&log);
  auto weak = dialog->Weak();
  dialog->Destroy();
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"panel", "dialog"}));
  EXPECT_TRUE(weak.expired());
}

TEST_F(SceneTreeTest, SetWorldPositionKeepsTheNodeWhereAsked) {
  Node* parent = Node::New(root.get(), "parent");
  parent->SetPosition(30, 40);
  parent->SetScale(2);
  Node* child = Node::New(parent, "child");
  // Undoes the parent's move and scale: (130 - 30) / 2 = 50 and (40 - 40) / 2 = 0.
  child->SetWorldPosition({130, 40});
  ExpectNear(child->position(), {50, 0});
}

}  // namespace
