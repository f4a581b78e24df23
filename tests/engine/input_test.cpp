// Hit testing and pointer capture: the topmost target wins and a dialog layer blocks the screen.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"

using eng::Engine;
using eng::Node;

namespace {

// Sends pointer events into a small scene and compares what the nodes heard. Recorder appends its
// node's name and the event to a log it does not own, and the fixture's scene has a board with a
// dialog layer above it. A press picks one target, which then keeps the moves and the release; a
// click follows when the release is still over that target. The log must outlive the nodes that
// point at it.
struct Recorder : eng::Behaviour {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void OnPointerDown(const eng::PointerEvent&) override {
    log->push_back(node()->name() + ":down");
  }
  void OnPointerMove(const eng::PointerEvent& e) override {
    log->push_back(node()->name() + ":move " + std::to_string(int(e.local.x)));
  }
  void OnPointerUp(const eng::PointerEvent&) override { log->push_back(node()->name() + ":up"); }
  void OnClick(const eng::PointerEvent&) override { log->push_back(node()->name() + ":click"); }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().ResetForTest();
    // Runs when the scene is loaded. The layer is added after the board and so lies above it;
    // stretched over its parent, it stops touches only while it has a child.
    Engine::Get().scenes().Register("S", [this](Node& root) {
      board = Target(&root, "board", {0, 0}, {800, 800});
      layer = Node::New(&root, "dialogLayer");
      layer->SetStretch(true);
      layer->SetBlocksWhenOccupied(true);
    });
    Engine::Get().scenes().Load("S");
  }
  Node* Target(Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
    Node* n = Node::New(parent, name);
    n->SetPosition(pos);
    n->SetSize(size);
    n->SetRaycastTarget(true);
    n->AddBehaviour<Recorder>(&log);
    return n;
  }
  eng::Input& input() { return Engine::Get().input(); }
  // Behaviours of the scene point at this fixture's logs: the scene goes before they do.
  void TearDown() override { Engine::Get().ResetForTest(); }
  std::vector<std::string> log;
  Node* board = nullptr;
  Node* layer = nullptr;
};

TEST_F(InputTest, PressGoesToTheTopmostTargetWhichKeepsTheDrag) {
  Target(board, "piece", {100, 0}, {100, 100});
  input().PointerDown({100, 0});
  // The piece spans x 50 to 150, so 400 is off it, yet the drag still goes to the piece, as 400 -
  // 100 = 300 in its own coordinates.
  input().PointerMove({400, 0});
  input().PointerUp({400, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"piece:down", "piece:move 300", "piece:up"}))
      << "released away from the piece: no click";
}

TEST_F(InputTest, ReleaseOverThePressedNodeClicks) {
  input().PointerDown({10, 10});
  input().PointerUp({12, 12});
  EXPECT_EQ(log, (std::vector<std::string>{"board:down", "board:up", "board:click"}));
}

TEST_F(InputTest, AnOpenDialogBlocksTheScreenBeneath) {
  Node* dialog = Node::New(layer, "Dialog");
  // The button spans y -350 to -250, so the touch at (0, 0) misses it and would reach the board if
  // the layer did not block.
  Target(dialog, "ok", {0, -300}, {200, 100});
  input().PointerDown({0, 0});
  input().PointerUp({0, 0});
  EXPECT_TRUE(log.empty()) << "the board under the dialog got the touch";
  input().PointerDown({0, -300});
  input().PointerUp({0, -300});
  EXPECT_EQ(log, (std::vector<std::string>{"ok:down", "ok:up", "ok:click"}));
  log.clear();
  dialog->Destroy();
  input().PointerDown({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"board:down"})) << "an empty layer lets touches through";
}

TEST_F(InputTest, OnlyTheTopmostDialogTakesTouchesEvenWhileItFadesIn) {
  Node* options = Node::New(layer, "Options");
  Target(options, "row", {0, 0}, {600, 100});
  // A list opened from the row, on its first frame: not drawn yet and not hit itself.
  Node* list = Node::New(layer, "List");
  // The item spans y 250 to 350 and leaves the row at (0, 0) uncovered, so only the rule for the
  // topmost dialog keeps touches off the row.
  Target(list, "item", {0, 300}, {200, 100});
  list->SetAlpha(0);
  input().PointerDown({0, 0});
  input().PointerUp({0, 0});
  EXPECT_TRUE(log.empty()) << "a second tap on the row would open a second list";
  list->SetAlpha(1);
  input().PointerDown({0, 0});
  input().PointerUp({0, 0});
  EXPECT_TRUE(log.empty()) << "the dialog beneath waits for the top one to close";
  input().PointerDown({0, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"item:down"}));
}

TEST_F(InputTest, HiddenAndFadedNodesAreNotHit) {
  Node* top = Target(board, "top", {0, 0}, {100, 100});
  top->SetAlpha(0);
  input().PointerDown({0, 0});
  input().PointerUp({0, 0});
  top->SetAlpha(1);
  top->SetActive(false);
  input().PointerDown({0, 0});
  EXPECT_EQ(log[0], "board:down");
  // The first tap logs down, up and click on the board at 0 to 2, so index 3 is the second press,
  // made with the node opaque but inactive.
  EXPECT_EQ(log[3], "board:down");
}

TEST_F(InputTest, ClippingParentHidesChildrenOutsideIt) {
  Node* mask = Node::New(board, "mask");
  mask->SetSize(100, 100);
  mask->SetClipsChildren(true);
  Target(mask, "wide", {0, 0}, {600, 100});
  // The child reaches x 300, but the mask ends at 50, so a press at 250 falls through to the
  // board.
  input().PointerDown({250, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"board:down"}));
}

TEST_F(InputTest, DestroyingTheCapturedNodeMidDragIsSafe) {
  Node* piece = Target(board, "piece", {0, 0}, {100, 100});
  input().PointerDown({0, 0});
  // The node goes while it holds the pointer. The later move and release reach no one, not even
  // the board beneath.
  piece->Destroy();
  input().PointerMove({50, 0});
  input().PointerUp({50, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"piece:down"}));
}


// The back key clicks a dialog's close button from code, with nothing else holding the button,
// and the click closes the dialog: the button must outlive its own click.
TEST_F(InputTest, AButtonClickedFromCodeMayDestroyItsDialog) {
  Node* dialog = Node::New(layer, "dialog");
  auto* close = Node::New<eng::Button>(dialog, "close");
  std::weak_ptr<Node> weak = close->Weak();
  // Hides the fixture's log of the same name, so the last check sees this button's events alone.
  std::vector<std::string> log;
  close->AddBehaviour<Recorder>(&log);
  bool aliveInItsClick = false;
  close->onClick = [&] {
    dialog->Destroy();
    aliveInItsClick = !weak.expired();
  };
  close->OnClick({});
  EXPECT_TRUE(aliveInItsClick);
  EXPECT_TRUE(weak.expired()) << "freed once its click returned";
  EXPECT_TRUE(log.empty()) << "a destroyed button's behaviours get no click";
}

}  // namespace
