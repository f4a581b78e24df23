// A numbered block in virtual time: what it shows for a power, the pop of a merge, and the vanish
// of a revive that removes it.
#include "games/drop/number_drop.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "games/drop/rules/drop2048_utils.h"
#include "tests/support/app_test.h"

namespace {

// Checks a single block on an empty scene, without a board or a game. The tests create it under
// the scene root, set its power through InitBlock, then read its parts at once or after some
// virtual seconds, which is how the pop and the vanish are timed.
class NumberDropTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Scenes().Register("Blank", [](eng::Node&) {});
    Scenes().Load("Blank");
  }
  static eng::Node* root() { return Scenes().sceneRoot(); }
};

TEST_F(NumberDropTest, ShowsTheNumberInItsColourAndSize) {
  NumberDrop* block = NumberDrop::Create(root(), "Block");
  const struct {
    int power;
    const char* text;
    bool star;
  } cases[] = {{1, "2", false}, {9, "512", false}, {10, "1024", true}, {16, "65536", true}};
  // One block goes through the four cases in turn, so each InitBlock must replace the text, size
  // and colour the last one left. The text is 2 to the power, 9 giving 512, and the star first
  // shows at 10.
  for (const auto& c : cases) {
    block->InitBlock(c.power, 1, 1, BlockStatus::ON_BOARD);
    EXPECT_EQ(block->numberText->text(), c.text);
    EXPECT_EQ(block->numberText->fontSize(), Drop2048Utils::GetFontSizeByPower(c.power));
    EXPECT_EQ(block->bgImage->color(), eng::Color::Hex(Drop2048Utils::GetColorByPower(c.power)));
    EXPECT_EQ(block->star->active(), c.star) << c.power;
  }
  block->ShowCount(3);
  // The two bytes are the UTF-8 multiplication sign. The literal is split because a 3 straight
  // after them would be read as part of the hex escape.
  EXPECT_EQ(block->countText->text(),
            "\xC3\x97"
            "3");
}

TEST_F(NumberDropTest, AMergePopsTheBlockBackToFullSize) {
  NumberDrop* block = NumberDrop::Create(root(), "Block");
  block->InitBlock(3, 2, 0, BlockStatus::ON_BOARD);
  block->UpgradeNumber(5);
  EXPECT_EQ(block->numberText->text(), "32");
  EXPECT_FLOAT_EQ(block->node()->scale().x, 0.5f);
  Seconds(0.45f);
  EXPECT_NEAR(block->node()->scale().x, 1.f, 1e-3f);
  EXPECT_NEAR(block->bgGlow->alpha(), 0.f, 0.35f) << "the glow fades over 0.8 s";
}

TEST_F(NumberDropTest, ShineAndCrushRemovesTheBlockAfterASecond) {
  NumberDrop* block = NumberDrop::Create(root(), "Block");
  block->InitBlock(4, 0, 4, BlockStatus::ON_BOARD);
  // A weak pointer watches the node without keeping it alive. The checks fall at 0.9 s and 1.1 s,
  // on either side of the removal.
  std::weak_ptr<eng::Node> alive = block->node()->Weak();
  block->ShineAndCrush();
  EXPECT_FALSE(block->numberText->active());
  Seconds(0.9f);
  EXPECT_FALSE(alive.expired());
  Seconds(0.2f);
  EXPECT_TRUE(alive.expired());
}

}  // namespace
