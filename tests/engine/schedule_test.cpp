// Timed sequences and routines: waits in frames, firing order, cancelling, owners and clear.
#include "engine/schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {
namespace {

// Checks the frame scheduler and the routines built on it by logging what fires and when. The
// fixture's Frame plays the engine's loop: it raises the frame counter, lets Update fire timed
// calls, runs the test's behaviours callback, then calls RunEndOfFrame. LogFrame reads that
// counter when its call fires, so an entry shows the frame it ran in. The tests mostly compare the
// whole log, so a wrong order, an extra call or a missing one all fail.
class ScheduleTest : public ::testing::Test {
 protected:
  // One engine frame: timed calls, then the behaviours' work, then the end-of-frame calls.
  void Frame(float dt = 0.125f, float timeScale = 1) {
    ++frame;
    // Scaled time goes first and real time second; a time scale of 0 therefore still moves the
    // calls scheduled as unscaled.
    scheduler.Update(dt * timeScale, dt);
    if (behaviours) behaviours();
    scheduler.RunEndOfFrame();
  }
  std::function<void()> Log(std::string s) {
    return [this, s] { log.push_back(s); };
  }
  // Log entry tagged with the frame it ran in.
  std::function<void()> LogFrame(std::string s) {
    return [this, s] { log.push_back(s + "@" + std::to_string(frame)); };
  }

  // Declared before root and so destroyed after it: the nodes go away while the scheduler still
  // exists.
  Scheduler scheduler;
  NodePtr root = Node::Create("root");
  Node* owner = Node::New(root.get(), "owner");
  std::function<void()> behaviours;
  std::vector<std::string> log;
  int frame = 0;
};

TEST_F(ScheduleTest, AWaitFiresOnTheFirstFrameWhoseTimeReachesIt) {
  struct Case {
    float seconds, dt;
    int frame;
  };
  // At 0.125 s a frame the clock reads 0.25 after two frames and 0.375 after three, so a 0.3 s
  // wait ends on the third. Zero and negative waits fire on the first Update.
  const Case cases[] = {
      {1.5f, 1.f / 60, 90}, {0.f, 1.f / 60, 1}, {1.f / 60, 1.f / 60, 1},
      {0.25f, 0.125f, 2},   {0.3f, 0.125f, 3},  {-1.f, 0.125f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s at frames of " + std::to_string(c.dt));
    Scheduler fresh;  // its clock starts at 0
    int frames = 0, firedAt = 0;
    fresh.After(owner, c.seconds, [&] { firedAt = frames; });
    // 0 stands for not fired yet, and the cap of 1000 ends the loop if the call never comes,
    // leaving firedAt at 0 to fail the check.
    while (firedAt == 0 && frames < 1000) {
      ++frames;
      fresh.Update(c.dt, c.dt);
    }
    EXPECT_EQ(firedAt, c.frame);
  }
}

TEST_F(ScheduleTest, DueCallsFireInTimeOrderAndTiesInSchedulingOrder) {
  scheduler.After(owner, 0.3f, Log("c"));
  scheduler.After(nullptr, 0.1f, Log("a"));
  scheduler.After(owner, 0.2f, Log("b"));
  scheduler.After(owner, 0.1f, Log("a2"));
  scheduler.NextFrame(owner, Log("next"));
  scheduler.After(owner, 5, Log("later"));
  // One frame of 1 s passes every wait but the 5 s one. The next-frame call was scheduled fifth
  // yet comes first, ahead of the calls due at 0.1.
  Frame(1);
  EXPECT_EQ(log, (std::vector<std::string>{"next", "a", "a2", "b", "c"}));
  EXPECT_EQ(scheduler.PendingCount(), 1);
}

TEST_F(ScheduleTest, CallsScheduledWhileCallsFireWaitForTheirOwnTurn) {
  // This fires in frame 1's Update. The zero wait it adds is left for frame 2 instead of joining
  // the Update in progress, while its end-of-frame call still makes frame 1.
  scheduler.After(owner, 0, [&] {
    scheduler.After(owner, 0, LogFrame("after 0"));
    scheduler.NextFrame(owner, LogFrame("next frame"));
    scheduler.EndOfFrame(owner, LogFrame("end of frame"));
  });
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"end of frame@1", "after 0@2", "next frame@2"}));
}

TEST_F(ScheduleTest, EndOfFrameRunsAfterTheBehavioursAndOnlyOncePerFrame) {
  behaviours = [&] {
    if (frame == 1) {
      log.push_back("behaviours@1");
      // The inner call is added while RunEndOfFrame is running, so it waits for the end of frame
      // 2, after that frame's Update has fired the next-frame call.
      scheduler.EndOfFrame(owner, [&] {
        log.push_back("save@" + std::to_string(frame));
        scheduler.EndOfFrame(owner, LogFrame("again"));
      });
      scheduler.NextFrame(owner, LogFrame("next frame"));
    }
  };
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"behaviours@1", "save@1", "next frame@2", "again@2"}));
}

TEST_F(ScheduleTest, CancelledCallsNeverFire) {
  auto a = scheduler.After(owner, 0.1f, Log("a"));
  auto b = scheduler.EndOfFrame(owner, Log("b"));
  scheduler.After(nullptr, 0.1f, Log("unowned"));
  EXPECT_TRUE(scheduler.IsPending(a));
  scheduler.Cancel(a);
  EXPECT_FALSE(scheduler.IsPending(a));
  EXPECT_TRUE(scheduler.IsPending(b));
  // Only b is left for this owner, since a was cancelled by its handle; the call with a null owner
  // stays.
  scheduler.CancelOwnedBy(owner);
  scheduler.Cancel({});  // an empty handle names nothing
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"unowned"});
}

TEST_F(ScheduleTest, ADestroyedOwnerCancelsItsCalls) {
  Node* other = Node::New(root.get(), "other");
  NodePtr loose = Node::Create("loose");
  scheduler.After(owner, 0.5f, Log("owner"));
  scheduler.EndOfFrame(other, Log("other"));
  scheduler.After(loose.get(), 0.5f, Log("loose"));
  scheduler.After(nullptr, 0.5f, Log("nobody's"));
  NodePtr keep = owner->Shared();  // destroyed, but still in memory
  owner->Destroy();
  root->Destroy();  // takes `other` with it
  loose.reset();
  // The count drops as the owners go, before any frame has run.
  EXPECT_EQ(scheduler.PendingCount(), 1);
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(log, std::vector<std::string>{"nobody's"});
  // The owner pointer can still be passed only because keep holds the node; a destroyed owner gets
  // an empty handle back.
  EXPECT_FALSE(scheduler.After(owner, 0, Log("too late")));
}

TEST_F(ScheduleTest, ClearDropsEveryPendingCall) {
  scheduler.After(owner, 1, Log("a"));
  scheduler.NextFrame(nullptr, Log("b"));
  scheduler.EndOfFrame(owner, Log("c"));
  Routine(scheduler, owner).Wait(0.1f).Then(Log("d")).Start();
  scheduler.Clear();
  EXPECT_EQ(scheduler.PendingCount(), 0);
  // Ten frames make 1.25 s, longer than the longest wait above, so a call that survived Clear
  // would show in the log.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(ScheduleTest, UnscaledCallsIgnoreTheTimeScale) {
  scheduler.After(owner, 0.25f, LogFrame("unscaled"), true);
  scheduler.After(owner, 0.25f, LogFrame("scaled"));
  Frame(0.125f, 0);
  Frame(0.125f, 0);
  // Real time reached 0.25 in frame 2. Scaled time stood at 0 until this frame adds 0.125 * 2 =
  // 0.25.
  Frame(0.125f, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"unscaled@2", "scaled@3"}));
}

TEST_F(ScheduleTest, ARoutineRunsItsStepsAsItsWaitsEnd) {
  behaviours = [&] { log.push_back("frame " + std::to_string(frame)); };
  // Steps before the first wait run inside Start, hence frame 0. Timed and next-frame waits end in
  // Update, so their steps log before that frame's behaviours; Wait(0) begun in frame 3 ends in
  // frame 4.
  auto handle = Routine(scheduler, owner)
                    .Then(LogFrame("begin"))
                    .Wait(0.25f)
                    .Then(LogFrame("waited"))
                    .WaitEndOfFrame()
                    .Then(LogFrame("end of frame"))
                    .WaitNextFrame()
                    .Then(LogFrame("next frame"))
                    .Wait(0)
                    .Then(LogFrame("wait 0"))
                    .Start();
  EXPECT_TRUE(scheduler.IsPending(handle));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(
      log, (std::vector<std::string>{"begin@0", "frame 1", "waited@2", "frame 2", "end of frame@2",
                                     "next frame@3", "frame 3", "wait 0@4", "frame 4", "frame 5"}));
  EXPECT_FALSE(scheduler.IsPending(handle));
}

TEST_F(ScheduleTest, ARoutineWithoutWaitsRunsAtOnce) {
  auto handle = Routine(scheduler, nullptr).Then(Log("a")).Then(Log("b")).Start();
  // Nothing is left to wait for when Start returns, so there is nothing for a handle to name.
  EXPECT_FALSE(handle);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ScheduleTest, CancellingARoutineDropsTheRestOfItsSteps) {
  ScheduleHandle self;
  auto byHandle = Routine(scheduler, owner).Wait(0.125f).Then(Log("a")).Wait(1).Then(Log("b"));
  auto handle = byHandle.Start();
  // The step captures self by reference because the handle exists only once Start returns; the
  // leading wait keeps the step from running earlier. Cancelling must also stop the next step,
  // which has no wait before it.
  self = Routine(scheduler, nullptr)
             .Wait(0.125f)
             .Then([&] { scheduler.Cancel(self); })
             .Then(Log("after self-cancel"))
             .Wait(0.125f)
             .Then(Log("later"))
             .Start();
  Frame();
  // The routine is now in its second wait, and the handle from Start still names it.
  scheduler.Cancel(handle);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_FALSE(scheduler.IsPending(handle));
  EXPECT_FALSE(scheduler.IsPending(self));
}

TEST_F(ScheduleTest, ARoutineStopsWhenItsOwnerIsDestroyed) {
  Routine(scheduler, owner)
      .Wait(0.125f)
      .Then([&] { owner->Destroy(); })
      .Then(Log("after destroy"))
      .Start();
  // A routine of another owner must go on: it ends its wait in frame 4.
  Routine(scheduler, root.get()).Wait(0.5f).Then(Log("root")).Start();
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(log, std::vector<std::string>{"root"});
}

TEST_F(ScheduleTest, ClearingFromARoutineStopsItAndEverythingElse) {
  Routine(scheduler, owner)
      .Wait(0.125f)
      .Then([&] { scheduler.Clear(); })
      .Then(Log("after clear"))
      .Start();
  // Due in the same Update as the routine's Clear but scheduled later, so Clear must also reach
  // calls that are already due.
  scheduler.After(owner, 0.125f, Log("same frame, later"));
  scheduler.After(owner, 1, Log("later"));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler.PendingCount(), 0);
}

}  // namespace
}  // namespace eng
