// Single tweens: properties, counting, punches, shakes, loops, kill, complete, targets, time.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/colored.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/schedule.h"
#include "tests/engine/swatch.h"

namespace eng {
namespace {

// Drives a TweenManager by hand, one Update per frame, and checks the node values, callback counts
// and active counts that result. A test starts a tween, lets virtual time pass, then reads the
// node back, so no real clock is involved. Power-of-two steps let many checks compare floats for
// equality. Tests that run several cases on the shared node must finish or clear one case's tweens
// before the next starts. The last group goes through the Engine singleton instead, where frames,
// timed calls and the random source work together, and resets it around each test.
class TweenTest : public ::testing::Test {
 protected:
  // Frames of dt (a power of two, so times add up exactly) until `seconds` have passed.
  void Run(double seconds, float dt = 1.f / 64) {
    // Rounds to the nearest whole frame instead of truncating: Run(0.5) makes 32 updates of 1/64
    // s. Scaled and unscaled time advance alike here, so tests of the time scale call Update
    // themselves.
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  // The root owns the new node through its child list, so the raw pointer is good only while the
  // node stays attached to a living root.
  Node* NewNode(Vec2 position = {}) {
    Node* n = Node::New(root.get(), "n");
    n->SetPosition(position);
    return n;
  }

  // Members initialise in declaration order: the manager takes the address of random, and node is
  // made under root, so each must come after what it uses.
  Random random{7};
  TweenManager tweens{&random};
  NodePtr root = Node::Create("root");
  Node* node = NewNode();
  int completions = 0;
  // Captures the fixture, so every tween given this callback adds to the same counter. A test with
  // several cases has to zero completions itself.
  std::function<void()> countCompletion = [this] { ++completions; };
};

TEST_F(TweenTest, MoveEasesOutQuadByDefaultAndLandsExactlyOnItsEnd) {
  node->SetPosition(0.1f, 0.3f);
  tweens.Move(node, {0.7f, 0.9f}, 1.f).OnComplete(countCompletion);
  Run(0.5);
  // Ease-out quad at half time gives 1 - (1 - 0.5)^2 = 0.75, so x is 0.1 + 0.6 * 0.75 = 0.55.
  EXPECT_NEAR(node->position().x, 0.1 + 0.6 * 0.75, 1e-6);
  EXPECT_NEAR(node->position().y, 0.3 + 0.6 * 0.75, 1e-6);
  Run(0.5);
  // Compared exactly: the last update has to store the end value itself, because start plus
  // difference in floats may miss 0.7f by a rounding step.
  EXPECT_EQ(node->position(), Vec2(0.7f, 0.9f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Every case uses a one-second linear tween, so the halfway value is the plain mean of start and
// end. The readers also return components the tween must leave alone, such as y for MoveX and the
// rgb of FadeColor.
TEST_F(TweenTest, EachPropertyTweenDrivesItsOwnValue) {
  auto* swatch = Node::New<Swatch>(root.get(), "swatch");
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<Tween()> start;
    std::function<std::vector<float>()> read;
    // Both lists need as many entries as read returns, in the same order, since they are compared
    // index by index.
    std::vector<float> half, end;
  };
  const Case cases[] = {
      {"MoveX keeps y",
       [&] { node->SetPosition(2, 5); },
       [&] { return tweens.MoveX(node, 12, 1); },
       [&] {
         return std::vector{node->position().x, node->position().y};
       },
       {7, 5},
       {12, 5}},
      {"MoveY keeps x",
       [&] { node->SetPosition(2, 5); },
       [&] { return tweens.MoveY(node, -5, 1); },
       [&] {
         return std::vector{node->position().x, node->position().y};
       },
       {2, 0},
       {2, -5}},
      {"Scale",
       [&] { node->SetScale(1); },
       [&] { return tweens.Scale(node, 3, 1); },
       [&] {
         return std::vector{node->scale().x, node->scale().y};
       },
       {2, 2},
       {3, 3}},
      {"Scale per axis",
       [&] { node->SetScale(1); },
       [&] {
         return tweens.Scale(node, Vec2{0, 2}, 1);
       },
       [&] {
         return std::vector{node->scale().x, node->scale().y};
       },
       {0.5f, 1.5f},
       {0, 2}},
      {"Rotate does not wrap",
       [&] { node->SetRotation(0); },
       [&] { return tweens.Rotate(node, 720, 1); },
       [&] { return std::vector{node->rotation()}; },
       {360},
       {720}},
      {"Resize",
       [&] { node->SetSize(100, 100); },
       [&] {
         return tweens.Resize(node, {200, 50}, 1);
       },
       [&] {
         return std::vector{node->size().x, node->size().y};
       },
       {150, 75},
       {200, 50}},
      {"Fade node alpha",
       [&] { node->SetAlpha(1); },
       [&] { return tweens.Fade(node, 0, 1); },
       [&] { return std::vector{node->alpha()}; },
       {0.5f},
       {0}},
      {"FadeColor keeps rgb",
       [&] {
         swatch->SetColor({0.2f, 0.4f, 0.6f, 1});
       },
       [&] { return tweens.FadeColor(swatch, 0, 1); },
       [&] {
         Color c = swatch->color();
         return std::vector{c.r, c.g, c.b, c.a};
       },
       {0.2f, 0.4f, 0.6f, 0.5f},
       {0.2f, 0.4f, 0.6f, 0}},
      {"Tint",
       [&] { swatch->SetColor(Color::White()); },
       [&] { return tweens.Tint(swatch, Color::Clear(), 1); },
       [&] {
         Color c = swatch->color();
         return std::vector{c.r, c.g, c.b, c.a};
       },
       {1, 1, 1, 0.5f},
       {1, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    c.start().SetEase(Ease::Linear);
    // The two half-second runs finish the tween, so nothing is left over to write to the shared
    // node or swatch in the next case.
    Run(0.5);
    auto half = c.read();
    Run(0.5);
    auto end = c.read();
    for (size_t i = 0; i < c.end.size(); ++i) {
      // The midpoint is interpolated and gets a tolerance; the end must be hit exactly.
      EXPECT_NEAR(half[i], c.half[i], 1e-5) << "component " << i;
      EXPECT_EQ(end[i], c.end[i]) << "component " << i;
    }
  }
}

// With SetRelative the given value is an offset from the start: (10, 10) plus (5, -5) ends at (15,
// 5), and 30 degrees plus -60 ends at -30.
TEST_F(TweenTest, RelativeTweensAddToTheStartValue) {
  node->SetPosition(10, 10);
  node->SetRotation(30);
  tweens.Move(node, {5, -5}, 1).SetRelative();
  tweens.Rotate(node, -60, 1).SetRelative();
  Run(1);
  EXPECT_EQ(node->position(), Vec2(15, 5));
  EXPECT_EQ(node->rotation(), -30.f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  tweens.MoveX(node, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25);
  node->SetPosition(4, 0);  // moved during the delay
  Run(0.25);
  // Exactly 0.5 s have passed, so the delay is over but no tween time has been used: x is still
  // the 4 set meanwhile. Half a second later it is midway from 4 to 10, at 7; a start read at
  // creation would have given 5.
  EXPECT_EQ(node->position().x, 4.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(node->position().x, 7.f);
}

// Ties go to the even neighbour: 0 to 2 at a quarter is 0.5 and shows 0, while 1 to 3 at a quarter
// is 1.5 and shows 2. At three quarters the latter is 2.5 and shows 2 again. The fractions are
// exact in binary, so these really are ties.
TEST_F(TweenTest, CountingRoundsHalfToEven) {
  struct Case {
    int from, to;
    double p;
    int shown;
  };
  const Case cases[] = {
      {0, 2, 0.25, 0},  {0, 2, 0.75, 2},   {1, 3, 0.25, 2},  {1, 3, 0.75, 2},
      {0, -2, 0.25, 0}, {0, -2, 0.75, -2}, {0, 8, 0.375, 3}, {0, 100, 1.0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " at " +
                 std::to_string(c.p));
    // A value no case expects, so a setter that never runs fails the check instead of passing by
    // chance.
    int shown = -999;
    tweens.Count(c.from, c.to, 1, [&](int v) { shown = v; }).SetEase(Ease::Linear);
    Run(c.p);
    EXPECT_EQ(shown, c.shown);
    // Most cases stop midway. Their tweens hold a reference to shown, which goes out of scope with
    // this iteration, so they must be dropped before the next update.
    tweens.Clear();
  }
}

TEST_F(TweenTest, CountingWritesOnEveryUpdate) {
  int writes = 0;
  tweens.Count(0, 1, 1, [&](int) { ++writes; });
  Run(0.5);
  // Half a second is 32 frames. The rounded number changes at most once in that time, yet the
  // setter runs on each frame: repeated values are not filtered out.
  EXPECT_EQ(writes, 32);
}

TEST_F(TweenTest, FloatWithAGetterReadsItsStartWhenItStarts) {
  float value = 1;
  tweens.Float([&] { return value; }, [&](float v) { value = v; }, 3, 1)
      .SetEase(Ease::Linear)
      .SetDelay(0.25f);
  // Changed after creation but before the delay ends. The remaining 0.5 s run from 2 towards 3 and
  // reach 2.5; a start captured at creation would give 2.
  value = 2;
  Run(0.75);
  EXPECT_FLOAT_EQ(value, 2.5f);
}

// The keyframe examples: offsets at the end of each segment.
TEST_F(TweenTest, PunchesSwingThroughTheirKeyframes) {
  struct Case {
    const char* name;
    bool rotation;
    // For rotation cases x holds the degrees and y is unused; position cases punch along y only,
    // which is why x must stay at 100 throughout.
    Vec2 punch;
    float duration;
    int vibrato;
    float elasticity;
    std::vector<double> segmentEnds;
    std::vector<float> offsets;
  };
  // Segment lengths grow as 1, 2, 3 and so on. The first case has 0.3 * 10 = 3 segments, so they
  // take 1/6, 2/6 and 3/6 of 0.3 s and end at 0.05, 0.15 and 0.3. The swing fades by a third per
  // segment, and backward swings are multiplied by the elasticity: 20, then -20 * 2/3 * 0.5 =
  // -6.6667, then 0. With elasticity 0, as in the second case, the backward swings stay at the
  // start value.
  const Case cases[] = {
      {"bounce of a landing block",
       false,
       {0, 20},
       0.3f,
       10,
       0.5f,
       {0.05, 0.15, 0.3},
       {20, -6.6667f, 0}},
      {"bounce of a ball",
       false,
       {0, 60},
       0.5f,
       15,
       0.f,
       {1 / 56., 3 / 56., 6 / 56., 10 / 56., 15 / 56., 21 / 56., 0.5},
       {60, 0, 42.857f, 0, 25.714f, 0, 0}},
      {"rotation shake of an icon",
       true,
       {20, 0},
       1.2f,
       5,
       1.f,
       {1.2 / 21, 3.6 / 21, 7.2 / 21, 12 / 21., 18 / 21., 1.2},
       {20, -16.667f, 13.333f, -10, 6.6667f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    node->SetPosition(100, 200);
    node->SetRotation(45);
    if (c.rotation)
      tweens.PunchRotation(node, c.punch.x, c.duration, c.vibrato, c.elasticity);
    else
      tweens.PunchPosition(node, c.punch, c.duration, c.vibrato, c.elasticity);
    double now = 0;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      // Each update spans one whole segment, so the node is read right at a keyframe, where easing
      // within the segment no longer matters.
      float dt = static_cast<float>(c.segmentEnds[i] - now);
      now = c.segmentEnds[i];
      tweens.Update(dt, dt);
      if (c.rotation)
        EXPECT_NEAR(node->rotation() - 45, c.offsets[i], 0.01) << "keyframe " << i;
      else
        EXPECT_NEAR(node->position().y - 200, c.offsets[i], 0.01) << "keyframe " << i;
      EXPECT_EQ(node->position().x, 100.f);
    }
    tweens.Update(0.01f, 0.01f);  // past any rounding of the frame times
    EXPECT_EQ(node->position(), Vec2(100, 200));
    EXPECT_EQ(node->rotation(), 45.f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST_F(TweenTest, PunchSegmentsEaseOutQuad) {
  tweens.PunchPosition(node, {0, 20}, 0.3f, 10, 0.5f);
  // The first of the three segments lasts 0.05 s. At its middle, ease-out quad has covered 0.75 of
  // the 20 units, which is 15.
  tweens.Update(0.025f, 0.025f);  // half of the first swing
  EXPECT_NEAR(node->position().y, 20 * 0.75, 1e-3);
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartScale) {
  node->SetScale(1);
  tweens.PunchScale(node, {0.5f, 0.5f}, 0.3f, 10, 1.f);
  tweens.Update(0.05f, 0.05f);
  // The punch is added to the start scale, not multiplied into it by name alone: 1 + 0.5 = 1.5 at
  // the first keyframe, then back to exactly 1.
  EXPECT_NEAR(node->scale().x, 1.5, 1e-3);
  Run(0.25);
  EXPECT_EQ(node->scale(), Vec2(1, 1));
}

// Offsets at the end of each of the n segments of a shake of duration 1.
std::vector<Vec2> ShakePath(TweenManager& tweens, Node* node, float strength, int vibrato,
                            float randomness) {
  // Starting from the origin makes each recorded position equal to the shake's offset.
  node->SetPosition(0, 0);
  tweens.ShakePosition(node, 1, strength, vibrato, randomness);
  // Holds only because the duration is fixed at 1: the segment count is vibrato times duration.
  int n = vibrato;
  std::vector<Vec2> path;
  double now = 0;
  for (int i = 0; i + 1 < n; ++i) {
    double end = 0;
    // Segment j takes (j + 1) parts out of n(n + 1) / 2, so later jolts last longer. With n = 10
    // the first ends at 2/110 s and the second at 6/110 s.
    for (int j = 0; j <= i; ++j) end += 2.0 * (j + 1) / (n * (n + 1.0));
    float dt = static_cast<float>(end - now);
    now = end;
    tweens.Update(dt, dt);
    path.push_back(node->position());
  }
  // The last segment gets far more time than it needs, so rounding in the summed steps cannot
  // leave the shake unfinished.
  tweens.Update(1, 1);  // to the end
  path.push_back(node->position());
  return path;
}

TEST_F(TweenTest, ShakeJoltsFadeOutAndTurnBackEachTime) {
  const int n = 30;
  const float strength = 5;
  auto path = ShakePath(tweens, node, strength, n, 90);
  for (int i = 0; i + 1 < n; ++i) {
    SCOPED_TRACE("keyframe " + std::to_string(i));
    // The length shrinks by strength / n per keyframe: 5 at keyframe 0 and 2.5 at keyframe 15. The
    // final keyframe is left out of the loop because it must be exactly zero, as checked below.
    EXPECT_NEAR(path[i].Length(), strength - i * strength / n, 1e-3);
    // Each jolt heads back within 90 degrees of straight back: opposite half-planes.
    if (i > 0) {
      EXPECT_LE(path[i].x * path[i - 1].x + path[i].y * path[i - 1].y, 1e-3);
    }
  }
  EXPECT_EQ(path.back(), Vec2(0, 0));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeWithoutRandomnessTurnsStraightBack) {
  auto path = ShakePath(tweens, node, 3, 10, 0);
  // Stops before the last keyframe, whose offset is zero and could not be divided by its length.
  for (int i = 1; i + 1 < 10; ++i) {
    Vec2 a = path[i - 1] / path[i - 1].Length(), b = path[i] / path[i].Length();
    // The dot product of two unit vectors is -1 exactly when they point in opposite directions.
    EXPECT_NEAR(a.x * b.x + a.y * b.y, -1, 1e-4) << "keyframe " << i;
  }
}

TEST_F(TweenTest, ShakeSegmentsAreLinear) {
  tweens.ShakePosition(node, 1, 4, 10, 90);
  // Ten segments share 1 + 2 + ... + 10 = 55 parts of a second, so the first lasts 1/55 = 2/110 s.
  // Halfway through it, a linear segment has covered half of the way.
  float first = 2.f / 110;  // the first segment of ten
  tweens.Update(first / 2, first / 2);
  Vec2 half = node->position();
  tweens.Update(first / 2, first / 2);
  EXPECT_NEAR(half.x, node->position().x / 2, 1e-4);
  EXPECT_NEAR(half.y, node->position().y / 2, 1e-4);
}

TEST_F(TweenTest, ShakesAreReproducibleFromTheSeed) {
  // Separate managers with separate random sources: equal seeds must give bit-identical paths, and
  // nothing drawn for one may shift the others.
  Random a(42), b(42), c(43);
  TweenManager ta(&a), tb(&b), tc(&c);
  auto pa = ShakePath(ta, NewNode(), 5, 10, 90);
  auto pb = ShakePath(tb, NewNode(), 5, 10, 90);
  auto pc = ShakePath(tc, NewNode(), 5, 10, 90);
  EXPECT_EQ(pa, pb);
  EXPECT_NE(pa, pc);
}

TEST_F(TweenTest, ShakeRotationTurnsWithinTheFadingStrengthAndEndsStraight) {
  node->SetRotation(10);
  tweens.ShakeRotation(node, 1, 20, 10, 90);
  float peak = 0;
  for (int i = 0; i < 64; ++i) {
    tweens.Update(1.f / 64, 1.f / 64);
    // Sampled on each of the 64 frames that make up the whole second. The lower bound below only
    // proves that the node turned at all; the upper one keeps it within the given strength of its
    // start angle, 10.
    peak = std::max(peak, std::abs(node->rotation() - 10));
  }
  EXPECT_GT(peak, 0.f);
  EXPECT_LE(peak, 20.f);
  EXPECT_EQ(node->rotation(), 10.f);
}

TEST_F(TweenTest, LoopsRestartReverseOrIncrementAndCarryLeftoverTime) {
  struct Case {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> frames;
    float x;
    bool active;
  };
  // One loop takes 1 s and covers 10 units. After 1.25 s, Restart is a quarter into a new run at
  // 2.5, Yoyo is a quarter of the way back at 7.5, and Incremental has 10 + 2.5 = 12.5. A single
  // update may span several loops: 2.5 s of Incremental gives 25. Time beyond the last loop is
  // dropped, so 5 s of three loops ends at 30.
  const Case cases[] = {
      {"restart", LoopType::Restart, 3, {1.25f}, 2.5f, true},
      {"restart carries leftover", LoopType::Restart, 3, {0.75f, 0.5f}, 2.5f, true},
      {"yoyo runs back", LoopType::Yoyo, 3, {1.25f}, 7.5f, true},
      {"yoyo at a loop's end", LoopType::Yoyo, 3, {1.f}, 10.f, true},
      {"incremental", LoopType::Incremental, 3, {1.25f}, 12.5f, true},
      {"several loops in one frame", LoopType::Incremental, 3, {2.5f}, 25.f, true},
      {"incremental ends after all loops", LoopType::Incremental, 3, {5.f}, 30.f, false},
      {"even yoyo ends at the start", LoopType::Yoyo, 2, {0.5f, 4.5f}, 0.f, false},
      {"restart ends at the end", LoopType::Restart, 2, {5.f}, 10.f, false},
      {"endless", LoopType::Restart, -1, {1000.f, 0.25f}, 2.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    node->SetPosition(0, 0);
    completions = 0;
    auto tween = tweens.MoveX(node, 10, 1)
                     .SetEase(Ease::Linear)
                     .SetLoops(c.loops, c.type)
                     .OnComplete(countCompletion);
    for (float dt : c.frames) tweens.Update(dt, dt);
    EXPECT_FLOAT_EQ(node->position().x, c.x);
    EXPECT_EQ(tween.IsActive(), c.active);
    // The callback belongs to the tween as a whole: it runs once after the last loop and not at
    // the end of each.
    EXPECT_EQ(completions, c.active ? 0 : 1);
    // Cases that end while active would otherwise keep writing x during the next one.
    tweens.Clear();
  }
}

TEST_F(TweenTest, EndlessIncrementalTurnsKeepAddingWithoutWrapping) {
  tweens.Rotate(node, -60, 1)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .OnComplete(countCompletion);
  Run(7.5);
  // 7.5 loops of -60 degrees add up to -450; the angle is kept as it is and not brought back into
  // one turn.
  EXPECT_FLOAT_EQ(node->rotation(), -450.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallbacks) {
  tweens.MoveX(node, 10, 1).SetEase(Ease::Linear).SetId(20001).OnComplete(countCompletion);
  Run(0.5);
  EXPECT_EQ(tweens.Kill(20001), 1);
  // Runs past the time at which the tween would have ended, so a tween that was only paused or
  // hidden would show up here.
  Run(1);
  EXPECT_EQ(node->position().x, 5.f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsTweening(20001));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallback) {
  Node* other = NewNode();
  tweens.MoveX(node, 10, 1).SetId("ComboTween").SetLoops(3, LoopType::Incremental);
  tweens.Scale(node, 2, 1).SetId("ComboTween").OnComplete(countCompletion);
  tweens.Scale(other, 2, 1).SetId("Other");
  Run(0.5);
  EXPECT_EQ(tweens.Kill("ComboTween", true), 2);
  // Completing covers the loops still to come: three incremental loops of 10 end at 30, although
  // only half of the first had run.
  EXPECT_EQ(node->position().x, 30.f);
  EXPECT_EQ(node->scale(), Vec2(2, 2));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_TRUE(tweens.IsTweening("Other"));
}

TEST_F(TweenTest, CompletingATweenStillInItsDelayStartsItAndEndsIt) {
  node->SetPosition(3, 0);
  tweens.MoveX(node, 10, 1).SetRelative().SetDelay(5).OnComplete(countCompletion);
  Run(1);
  // The tween is found by node without any SetTarget call. Its delay has 4 s left, so it first has
  // to read its start, 3, and then jump to 3 + 10 = 13.
  EXPECT_EQ(tweens.KillTarget(node, true), 1);
  EXPECT_EQ(node->position().x, 13.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompletingAnEndlessLoopStopsAtTheEndOfTheCurrentLoop) {
  tweens.Rotate(node, 60, 0.8f).SetEase(Ease::Flash).SetLoops(-1).OnComplete(countCompletion);
  // 2 s / 0.8 s = 2.5 loops.
  Run(2);                                  // in the third loop
  auto untargeted = tweens.NewSequence();  // a kill by target reaches only what carries it
  EXPECT_EQ(tweens.KillTarget(node, true), 1);
  EXPECT_EQ(node->rotation(), 60.f);
  // An endless tween has no last loop to finish, so even a completing kill runs no completion
  // callback.
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens.IsTweeningTarget(node));
  EXPECT_TRUE(untargeted.IsActive());
}

TEST_F(TweenTest, HandlesKillAndReportTheirTween) {
  auto tween = tweens.MoveX(node, 10, 1).OnComplete(countCompletion);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FLOAT_EQ(tween.Duration(), 1.f);
  tween.Kill(true);
  EXPECT_EQ(node->position().x, 10.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);  // a finished tween: nothing happens
  EXPECT_EQ(completions, 1);
  Tween empty;
  // A handle without a tween accepts the whole chain of setters and ignores it, so callers need
  // not test it first.
  empty.SetEase(Ease::InBack).SetDelay(1).Kill();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ATweenOfADestroyedNodeIsKilledOnItsNextUpdate) {
  tweens.MoveX(node, 10, 1).OnComplete(countCompletion);
  Run(0.25);
  float x = node->position().x;
  // Holding a reference separates the two conditions: the tween must stop because the node was
  // destroyed, not because its memory is gone.
  NodePtr keep = node->Shared();  // destroyed, but still in memory
  node->Destroy();
  Run(0.25);
  EXPECT_EQ(node->position().x, x);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, ATweenOfAFreedNodeOrAGoneTargetNeverTouchesIt) {
  NodePtr loose = Node::Create("loose");
  tweens.MoveX(loose.get(), 10, 1);
  NodePtr target = Node::Create("target");
  // The moved node stays alive here and only the tween's target goes away; that alone must end the
  // tween, so x remains 0.
  tweens.MoveX(node, 10, 1).SetTarget(target.get());
  loose.reset();
  target.reset();
  Run(0.25);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(node->position().x, 0.f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Node* other = NewNode();
  tweens.MoveX(node, 10, 1).SetEase(Ease::Linear).SetUnscaledTime();
  tweens.MoveX(other, 10, 1).SetEase(Ease::Linear);
  // Update takes the scaled step first and the unscaled one second. The next call passes different
  // values for each, so mixing them up would show: 5 + 1.25 = 6.25 unscaled, 2.5 scaled.
  tweens.Update(0.f, 0.5f);  // time scale 0
  EXPECT_EQ(node->position().x, 5.f);
  EXPECT_EQ(other->position().x, 0.f);
  tweens.Update(0.25f, 0.125f);
  EXPECT_EQ(node->position().x, 6.25f);
  EXPECT_EQ(other->position().x, 2.5f);
}

TEST_F(TweenTest, ZeroDurationTweensSnapOnTheirFirstUpdate) {
  tweens.MoveX(node, -420, 0).OnComplete(countCompletion);
  // Even a zero-length tween writes nothing when it is created; the value changes in the next
  // update.
  EXPECT_EQ(node->position().x, 0.f);
  tweens.Update(1.f / 64, 1.f / 64);
  EXPECT_EQ(node->position().x, -420.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextUpdate) {
  Node* other = NewNode();
  tweens.MoveX(node, 10, 0.5f).OnComplete([&] {
    tweens.MoveX(other, 10, 1).SetEase(Ease::Linear).SetId(7);
    EXPECT_TRUE(tweens.IsTweening(7));
  });
  Run(0.5);
  EXPECT_EQ(other->position().x, 0.f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Run(0.5);
  // Exactly 32 of 64 frames. Had the new tween also been advanced in the update that created it, x
  // would be one frame further, at 5.15625.
  EXPECT_EQ(other->position().x, 5.f);
}

TEST_F(TweenTest, KillingAndClearingInsideCallbacksIsSafe) {
  Node* other = NewNode();
  // The first completes and kills the second, which comes later in the same update.
  tweens.MoveX(node, 10, 0.5f).OnComplete([&] { tweens.Kill(2); });
  tweens.MoveX(other, 10, 1).SetId(2).OnComplete(countCompletion);
  Run(0.5);
  float x = other->position().x;
  Run(1);
  EXPECT_EQ(other->position().x, x);
  EXPECT_EQ(completions, 0);

  // A navigation from a callback clears everything, the caller included.
  tweens.MoveX(node, 0, 0.25f).OnComplete([&] { tweens.Clear(); });
  tweens.MoveX(other, 0, 1).OnComplete(countCompletion);
  // Asks for its own completion from inside its setter. The completion writes the end value and so
  // calls Kill once more, which must not start another round.
  tweens.Count(0, 9, 0.25f, [&](int) { tweens.Kill(99, true); }).SetId(99);
  Run(0.5);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompletingItselfFromItsOwnUpdateWaitsUntilThatUpdateEnds) {
  int writes = 0;
  auto tween = tweens
                   .Count(0, 10, 1,
                          [&](int) {
                            // Only the second write asks for the kill, so the write made by the
                            // completion itself does not ask again.
                            if (++writes == 2) tweens.Kill(5, true);
                          })
                   .SetId(5)
                   .OnComplete(countCompletion);
  tweens.Update(0.25f, 0.25f);
  tweens.Update(0.25f, 0.25f);
  EXPECT_EQ(writes, 3);  // its second update, then the completion's jump to the end
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CountsAndQueriesSeeTweensFromTheirCreation) {
  tweens.MoveX(node, 1, 1).SetId(3);
  // A sequence counts as active, and can be found by target, even with nothing in it.
  tweens.NewSequence().SetTarget(node);
  EXPECT_EQ(tweens.ActiveCount(), 2);
  EXPECT_TRUE(tweens.IsTweening(3));
  EXPECT_TRUE(tweens.IsTweeningTarget(node));
  EXPECT_FALSE(tweens.IsTweening(4));
  // Numeric and string ids never match each other, even when they read the same.
  EXPECT_FALSE(tweens.IsTweening("3"));
  EXPECT_EQ(tweens.KillTarget(node), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenOfNoNodeIsIgnored) {
  // The returned handle is empty, so the chained SetEase has nothing to act on.
  auto tween = tweens.Move(nullptr, {1, 1}, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The engine's own tweens and timed calls, through its frame.
class EngineTweensTest : public ::testing::Test {
 protected:
  // The engine is one object for the whole process; resetting before and after keeps tweens, time
  // scale and timed calls from leaking between tests.
  void SetUp() override { Engine::Get().ResetForTest(); }
  void TearDown() override { Engine::Get().ResetForTest(); }

  NodePtr root = Node::Create("root");
  Node* node = Node::New(root.get(), "n");
};

TEST_F(EngineTweensTest, TheFrameRunsTweensAndTimedCallsOnScaledAndUnscaledTime) {
  Engine& engine = Engine::Get();
  int fired = 0;
  tw::MoveX(node, 10, 1).SetEase(Ease::Linear);
  tw::MoveY(node, 10, 1).SetEase(Ease::Linear).SetUnscaledTime();
  Routine(node).Wait(0.5f).Then([&] { ++fired; }).Start();
  engine.time().timeScale = 0.5f;
  // At half speed a 0.5 s frame is 0.25 s of scaled time: x reaches 2.5, while y on unscaled time
  // reaches 5. The routine waits in scaled time too, so it needs the second frame to reach 0.5 s.
  engine.Frame(0.5f);
  EXPECT_EQ(node->position(), Vec2(2.5f, 5));
  EXPECT_EQ(fired, 0);
  engine.Frame(0.5f);
  EXPECT_EQ(fired, 1);
}

TEST_F(EngineTweensTest, TheGlobalClearDropsTweensAndScheduledCalls) {
  Engine& engine = Engine::Get();
  int fired = 0;
  tw::NewSequence().AppendInterval(0.5f).AppendCallback([&] { ++fired; });
  tw::MoveX(node, 10, 1).OnComplete([&] { ++fired; });
  Routine(nullptr).Wait(0.5f).Then([&] { ++fired; }).Start();
  engine.scheduler().EndOfFrame(node, [&] { ++fired; });
  engine.ClearAllAnimations();
  EXPECT_EQ(tw::Manager().ActiveCount(), 0);
  EXPECT_EQ(engine.scheduler().PendingCount(), 0);
  // Two seconds, longer than any of the four pending calls would have needed, so one that survived
  // the clear would have fired.
  for (int i = 0; i < 4; ++i) engine.Frame(0.5f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(node->position().x, 0.f);
}

TEST_F(EngineTweensTest, ShakesDrawFromTheEnginesSeededRandomSource) {
  auto path = [this](uint64_t seed) {
    Engine::Get().ResetForTest(63900000000LL, seed);
    node->SetPosition(0, 0);
    tw::ShakePosition(node, 1, 5, 10, 90);
    // With ten segments, 0.125 s falls between the third keyframe at 12/110 s and the fourth at
    // 20/110 s, so the position read depends on several random draws.
    Engine::Get().Frame(0.125f);
    return node->position();
  };
  Vec2 first = path(11);
  EXPECT_EQ(path(11), first);
  EXPECT_NE(path(12), first);
}

}  // namespace
}  // namespace eng
