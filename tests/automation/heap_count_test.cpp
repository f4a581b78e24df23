// The counting operator new: every form of new and delete pairs up (the sanitized build reports a
// mismatch at once), and the count moves with allocations.
#include <gtest/gtest.h>

#include <new>

#include "automation/heap_count.h"

namespace {

struct alignas(64) Wide {
  char bytes[64];
};

// Each allocation escapes through here, so that none of them is elided.
void* volatile sink = nullptr;

TEST(HeapCount, EveryFormOfNewPairsWithItsDeleteAndEachIsCounted) {
  const uint64_t before = automation::HeapAllocations();
  auto* one = new int(3);
  sink = one;
  delete one;
  auto* wide = new Wide();
  sink = wide;
  delete wide;
  auto* many = new int[5]();
  sink = many;
  delete[] many;
  auto* quiet = new (std::nothrow) int(4);
  sink = quiet;
  delete quiet;
  auto* wideMany = new Wide[2]();
  sink = wideMany;
  delete[] wideMany;
  EXPECT_EQ(automation::HeapAllocations() - before, 5u);
}

}  // namespace
