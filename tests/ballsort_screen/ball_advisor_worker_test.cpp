// The advice thread: answers are collected without waiting, cancelled searches stop and leave no
// answer, and the jobs give the rules' answers.
#include <gtest/gtest.h>

#include <semaphore>
#include <thread>

#include "games/ballsort/ball_advisor_worker.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::Level;

// Runs until its search is asked to stop, saying when it has started.
BallAdvisorWorker::Job UntilStopped(std::binary_semaphore& started) {
  return [&started](const std::atomic<bool>& stop) {
    started.release();
    while (!stop) std::this_thread::yield();
    return BallAdvice{};
  };
}

TEST(BallAdvisorWorkerTest, CollectingNeverWaitsForASearchUnderWay) {
  BallAdvisorWorker worker;
  std::binary_semaphore release(0);
  const uint64_t ticket = worker.Ask([&](const std::atomic<bool>&) {
    release.acquire();
    BallAdvice advice;
    advice.solvability = Solvability::Unsolvable;
    return advice;
  });
  // The search is held: a frame collecting now gets nothing and goes on.
  EXPECT_TRUE(worker.Collect().empty());
  EXPECT_TRUE(worker.Busy());
  release.release();
  const std::vector<BallAdvice> answers = worker.CollectAll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ticket, ticket);
  EXPECT_EQ(answers[0].solvability, Solvability::Unsolvable);
  EXPECT_FALSE(worker.Busy());
  EXPECT_TRUE(worker.Collect().empty());  // each answer is collected once
}

TEST(BallAdvisorWorkerTest, CancelStopsTheSearchUnderWayAndDropsItsAnswer) {
  BallAdvisorWorker worker;
  std::binary_semaphore started(0);
  worker.Ask(UntilStopped(started));
  worker.Ask(BallAdvisorWorker::Decide(Level("0,2,2;a,b,b,a"), 1000));  // queued behind it
  started.acquire();
  worker.Cancel();
  EXPECT_TRUE(worker.CollectAll().empty());  // would hang if the search were not stopped
  const uint64_t next = worker.Ask(BallAdvisorWorker::Decide(Level("0,2,2;a,b,b,a"), 1000));
  const std::vector<BallAdvice> answers = worker.CollectAll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ticket, next);
}

TEST(BallAdvisorWorkerTest, GoingAwayStopsTheSearchUnderWay) {
  std::binary_semaphore started(0);
  {
    BallAdvisorWorker worker;
    worker.Ask(UntilStopped(started));
    started.acquire();
  }  // would hang here if the search ran on
  SUCCEED();
}

TEST(BallAdvisorWorkerTest, JobsGiveTheRulesAnswers) {
  const BallPosition stuck = Level("0,3,4;a,c,b,a,b,c,a,c,b");
  const BallPosition level3 = Level("3,4,5;a,c,a,b,a,b,c,b,c,c,b,a");
  BallAdvisorWorker worker;
  worker.Ask(BallAdvisorWorker::Decide(stuck, 1000));
  worker.Ask(BallAdvisorWorker::Hint(stuck, 1000));
  worker.Ask(BallAdvisorWorker::Hint(level3, 100'000));
  worker.Ask(BallAdvisorWorker::Decide(level3, 1));  // out of room: the benefit of the doubt
  const std::vector<BallAdvice> answers = worker.CollectAll();
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0].solvability, Solvability::Unsolvable);
  EXPECT_FALSE(answers[0].hint);
  ASSERT_TRUE(answers[1].hint);
  EXPECT_EQ(answers[1].hint->kind, BallHint::Kind::NoWayOut);
  EXPECT_EQ(answers[1].solvability, Solvability::Unsolvable);
  ASSERT_TRUE(answers[2].hint);
  EXPECT_EQ(answers[2].hint->kind, BallHint::Kind::Move);
  EXPECT_EQ(answers[2].hint->movesLeft, 10);
  EXPECT_EQ(answers[2].solvability, Solvability::Solvable);
  EXPECT_EQ(answers[3].solvability, Solvability::Undecided);
}

}  // namespace
