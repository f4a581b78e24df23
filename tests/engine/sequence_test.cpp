// Sequences: timeline layout, callbacks as the playhead passes, loops, kill, complete, clear.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/colored.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/tween.h"
#include "tests/engine/swatch.h"

namespace eng {
namespace {

// Drives a TweenManager by hand and checks what sequences do to nodes, probes and a log of
// callbacks. Run advances in frames of 1/64 s and keeps the clock that Probe reads; Step passes
// one frame of any length and leaves that clock alone, so it shows how much a single update
// catches up on. A sequence lays its items on a timeline, and each update moves the playhead along
// it, driving the tweens and firing the callbacks it passes.
class SequenceTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 64;  // exact in binary, so times add up exactly

  // Rounds to whole frames, so 0.5 s is 32 of them. The clock moves before the update, so a probe
  // records the end of the frame it began in.
  void Run(double seconds) {
    int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) {
      now += kDt;
      tweens.Update(kDt, kDt);
    }
  }
  void Step(float dt) { tweens.Update(dt, dt); }
  Node* NewNode(const char* name = "n") { return Node::New(root.get(), name); }
  // A linear tween whose first write records the time it began at.
  Tween Probe(double* began, float duration = 1) {
    return tweens
        .Float(0, 1, duration,
               [this, began](float) {
                 // The caller sets began to -1, meaning not begun; later writes leave the first
                 // time in place.
                 if (*began < 0) *began = now;
               })
        .SetEase(Ease::Linear);
  }
  std::function<void()> Log(std::string s) {
    return [this, s] { log.push_back(s); };
  }

  Random random{3};
  // Keeps a pointer to random, so random is declared first and destroyed last. In the same way
  // root must come before node, whose initializer uses it.
  TweenManager tweens{&random};
  NodePtr root = Node::Create("root");
  Node* node = NewNode();
  double now = 0;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AScoreTextRisesGrowsFadesAndThenCallsBack) {
  auto* text = Node::New<Swatch>(root.get(), "ScoreAddText");
  tweens.NewSequence()
      .Append(tweens.Move(text, {0, 125}, 1).SetRelative().SetEase(Ease::OutExpo))
      .Insert(0, tweens.Scale(text, 1.5f, 0.5f))
      .Insert(0.8f, tweens.FadeColor(text, 0, 0.2f))
      .AppendCallback(Log("destroy"));
  Step(0.5f);
  EXPECT_EQ(text->scale(), Vec2(1.5f, 1.5f));
  EXPECT_EQ(text->color().a, 1.f);
  Step(0.4f);
  EXPECT_NEAR(text->color().a, 0.25, 1e-5);  // half way through an out-quad fade
  EXPECT_TRUE(log.empty());
  Step(0.125f);
  EXPECT_EQ(log, std::vector<std::string>{"destroy"});
  EXPECT_EQ(text->position(), Vec2(0, 125));
  EXPECT_EQ(text->color().a, 0.f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
  double a = -1, b = -1, c = -1, d = -1, e = -1;
  auto seq = tweens.NewSequence();
  seq.Append(Probe(&a))
      .AppendInterval(0.5f)
      .Append(Probe(&b))
      .Join(Probe(&c, 0.25f))  // with b, although shorter
      .Insert(4, Probe(&d))
      .Append(Probe(&e, 0.5f).SetDelay(0.25f).SetLoops(2));  // its delay adds, its loops last
  // a ends at 1, the gap at 1.5, b at 2.5 and d, put at 4, at 5. The last Append follows that end:
  // 5 + 0.25 of delay + 2 loops of 0.5 = 6.25.
  EXPECT_FLOAT_EQ(seq.Duration(), 6.25f);
  Run(7);
  EXPECT_EQ(a, kDt);  // the first frame already moves the playhead past 0
  EXPECT_EQ(b, 1.5);
  EXPECT_EQ(c, 1.5);
  EXPECT_EQ(d, 4.0);
  EXPECT_EQ(e, 5.25);
}

TEST_F(SequenceTest, JoinFollowsTheLastTweenNotCallbacksOrIntervals) {
  double a = -1, b = -1;
  // The first probe spans 2 to 3 and the interval ends at 4, where the callback sits; the joined
  // probe still begins at 2.
  tweens.NewSequence().Insert(2, Probe(&a)).AppendInterval(1).AppendCallback([] {}).Join(Probe(&b));
  Run(3);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 2.0);
}

TEST_F(SequenceTest, CallbacksPassedInOneFrameFireInTimeOrderThenTheCompletion) {
  tweens.NewSequence()
      .InsertCallback(0.3f, Log("c"))
      .InsertCallback(0.1f, Log("a"))
      .Append(tweens.MoveX(node, 5, 0.2f).OnComplete(Log("moved")))
      .InsertCallback(0.2f, Log("b"))
      .InsertCallback(0.2f, Log("b2"))
      .AppendCallback(Log("d"))
      .OnComplete(Log("end"));
  // One long frame passes everything. The move was appended when the timeline ended at 0.3, so it
  // finishes at 0.5, after c; b and b2 share 0.2 and keep the order they were added in.
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b2", "c", "moved", "d", "end"}));
  EXPECT_EQ(node->position().x, 5.f);
}

TEST_F(SequenceTest, ACallbackAtTheStartFiresOnTheFirstUpdate) {
  tweens.NewSequence().AppendCallback(Log("start")).AppendInterval(1);
  Step(kDt);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(SequenceTest, EachTweenReadsItsStartWhenThePlayheadReachesIt) {
  tweens.NewSequence()
      .Append(tweens.MoveX(node, 10, 1).SetEase(Ease::Linear))
      .Append(tweens.MoveX(node, 20, 1).SetEase(Ease::Linear))
      .Append(tweens.MoveX(node, 5, 1).SetRelative().SetEase(Ease::Linear));
  // The second move starts from the 10 the first one reached, so half way is 15. The relative one
  // adds 5 to 20, and its half at 2.5 s is 22.5.
  Run(1.5);
  EXPECT_FLOAT_EQ(node->position().x, 15);
  Run(1);
  EXPECT_FLOAT_EQ(node->position().x, 22.5f);
}

TEST_F(SequenceTest, RestartLoopsCarryLeftoverTimeAndFireCallbacksEveryLoop) {
  int ends = 0;
  auto seq = tweens.NewSequence()
                 .Append(tweens.MoveX(node, 10, 1).SetEase(Ease::Linear))
                 .AppendCallback([&] { ++ends; })
                 .SetLoops(3)
                 .OnComplete(Log("done"));
  Step(2.5f);  // two loops and a half in one frame
  EXPECT_EQ(ends, 2);
  EXPECT_FLOAT_EQ(node->position().x, 5);
  Step(1);
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(node->position().x, 10.f);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwards) {
  Node* other = NewNode();
  tweens.NewSequence()
      .Append(tweens.MoveX(node, 10, 1).SetEase(Ease::Linear))
      .Append(tweens.MoveX(other, 10, 1).SetEase(Ease::Linear))
      .InsertCallback(0.5f, Log("half"))
      .SetLoops(2, LoopType::Yoyo);
  // One pass takes 2 s, so 2.5 is 0.5 s into the way back. The playhead then crosses the callback
  // a second time, and past 4 s both nodes are back at 0.
  Step(2.5f);  // backwards through the second item
  EXPECT_FLOAT_EQ(other->position().x, 5);
  EXPECT_EQ(node->position().x, 10.f);
  Step(1);
  EXPECT_FLOAT_EQ(node->position().x, 5);
  Step(1);
  EXPECT_EQ(node->position().x, 0.f);
  EXPECT_EQ(other->position().x, 0.f);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "half"}));
}

TEST_F(SequenceTest, AnEndlessShineJumpsBackToItsStartEveryLoop) {
  node->SetPosition(0, 7);
  tweens.NewSequence()
      .Append(tweens.MoveX(node, -420, 0))
      .Append(tweens.MoveX(node, 360, 1.2f).SetEase(Ease::Linear))
      .AppendInterval(1)
      .SetLoops(-1);
  // The move of zero length puts x at -420 in each loop, and half of the 780 up to 360 gives -30.
  // A loop lasts 2.2 s, so the total of 2.8 below is again 0.6 into one.
  Step(0.6f);
  EXPECT_NEAR(node->position().x, -30, 1e-3);
  Step(1.2f);  // in the pause
  EXPECT_EQ(node->position().x, 360.f);
  Step(1.f);  // 0.6 s into the second loop
  EXPECT_NEAR(node->position().x, -30, 1e-3);
  EXPECT_EQ(node->position().y, 7.f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(SequenceTest, KillStopsASequenceWithoutCallbacksAndCompleteRunsThemAll) {
  Node* other = NewNode();
  tweens.NewSequence()
      .Append(tweens.MoveX(node, 10, 1).SetEase(Ease::Linear))
      .AppendCallback(Log("first"))
      .Append(tweens.MoveX(node, 20, 1))
      .AppendCallback(Log("second"))
      .SetId(1)
      .OnComplete(Log("end 1"));
  tweens.NewSequence()
      .Append(tweens.MoveX(other, 10, 1).SetEase(Ease::Linear))
      .AppendCallback(Log("third"))
      .SetId(2)
      .OnComplete(Log("end 2"));
  Run(0.5);
  EXPECT_EQ(tweens.Kill(2), 1);
  // With true the rest is played out at once: both callbacks, the final value 20 and the
  // completion. The plain kill above leaves the other node at 5, half way.
  EXPECT_EQ(tweens.Kill(1, true), 1);
  Run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "end 1"}));
  EXPECT_EQ(node->position().x, 20.f);
  EXPECT_EQ(other->position().x, 5.f);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsCallbackStopsTheRestOfTheFrame) {
  auto seq = tweens.NewSequence();
  // Holds seq by reference, so the variable must live until the update has run. The step of 1 s
  // covers 0.2 as well, yet the kill at 0.1 stops it.
  seq.InsertCallback(0.1f, [&] { seq.Kill(); })
      .InsertCallback(0.2f, Log("after kill"))
      .OnComplete(Log("end"));
  Step(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillsReachOnlyTopLevelCarriersOfTheIdOrTarget) {
  auto inner = tweens.MoveX(node, 10, 1).SetId(5);
  auto seq = tweens.NewSequence().Append(inner).SetId(9);
  // Once inside the sequence, the inner tween is not found by its own id or target; killing id 9
  // ends both.
  EXPECT_EQ(tweens.Kill(5), 0);
  EXPECT_EQ(tweens.KillTarget(node), 0);
  EXPECT_FALSE(tweens.IsTweening(5));
  inner.Kill();  // a nested tween belongs to its sequence
  Run(0.5);
  EXPECT_GT(node->position().x, 0.f);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_EQ(tweens.Kill(9), 1);
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ADestroyedNodeInsideASequenceIsSkippedAndTheRestGoesOn) {
  Node* gem = NewNode("gem");
  tweens.NewSequence()
      .Append(tweens.MoveX(gem, 10, 1))
      .Append(tweens.MoveX(node, 10, 1))
      .AppendCallback(Log("landed"));
  Run(0.5);
  // Only the gem's move is lost. The playhead goes on, so the other move and the callback still
  // play.
  gem->Destroy();
  Run(2);
  EXPECT_EQ(log, std::vector<std::string>{"landed"});
  EXPECT_EQ(node->position().x, 10.f);
}

TEST_F(SequenceTest, ASequenceWhoseTargetIsDestroyedStops) {
  Node* owner = NewNode("owner");
  // SetTarget ties the whole sequence to owner, so losing it at 0.5 s stops the callback due at 1
  // s.
  tweens.NewSequence().AppendInterval(1).AppendCallback(Log("late")).SetTarget(owner);
  Run(0.5);
  owner->Destroy();
  Run(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, ANestedSequenceStartsOverWithEveryLoopOfItsParent) {
  int starts = 0;
  auto inner = tweens.NewSequence()
                   .AppendCallback([&] { ++starts; })
                   .Append(tweens.MoveX(node, 10, 0.5f).SetEase(Ease::Linear));
  tweens.NewSequence().AppendInterval(0.25f).Append(inner).SetLoops(3);
  // A loop is 0.25 s of waiting plus 0.5 s of inner, so 0.5 is half way through the first move.
  // Three loops take 2.25 s, which the next step passes.
  Step(0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(node->position().x, 5);
  Step(2);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(node->position().x, 10.f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, DelayAndUnscaledTimeApplyToTheWholeSequence) {
  tweens.NewSequence()
      .Append(tweens.MoveX(node, 10, 1).SetEase(Ease::Linear))
      .SetDelay(0.5f)
      .SetUnscaledTime();
  // The scaled time is 0, so only the second argument counts. The first half second uses up the
  // delay, the next covers half of the move.
  tweens.Update(0, 0.5f);
  EXPECT_EQ(node->position().x, 0.f);
  tweens.Update(0, 0.5f);
  EXPECT_EQ(node->position().x, 5.f);
}

TEST_F(SequenceTest, ItemsAddedAfterTheStartAreLeftOut) {
  auto seq = tweens.NewSequence().AppendInterval(1);
  // The first update fixes the timeline, so the appends after it change nothing and the duration
  // stays 1.
  Step(kDt);
  auto late = tweens.MoveX(node, 10, 1);
  seq.Append(late).AppendCallback(Log("late"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1);
  Run(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->position().x, 10.f);  // it still plays on its own
}

TEST_F(SequenceTest, ClearDropsPendingSequenceCallbacks) {
  tweens.NewSequence().AppendInterval(0.5f).AppendCallback(Log("pay")).OnComplete(Log("end"));
  Run(0.25);
  // Unlike a kill with completion, this runs neither the callback due at 0.5 s nor OnComplete.
  tweens.Clear();
  Run(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace eng
