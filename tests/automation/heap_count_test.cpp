// The counting operator new: every form of new and delete pairs up (the sanitized build reports a
// mismatch at once), and the count moves with allocations.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "automation/heap_count.h"

namespace {

struct alignas(64) Wide {
  char bytes[64];
};

TEST(HeapCount, EveryFormOfNewPairsWithItsDeleteAndTheScalarFormsAreCounted) {
  const uint64_t before = automation::HeapAllocations();
  auto* one = new int(3);
  delete one;
  auto* wide = new Wide();
  delete wide;
  auto* many = new int[5]();
  delete[] many;
  auto* quiet = new (std::nothrow) int(4);
  delete quiet;
  auto vector = std::make_unique<std::vector<double>>(100, 1.0);
  vector.reset();
  EXPECT_GE(automation::HeapAllocations() - before, 4u) << "new, aligned new and the vector's";
}

}  // namespace
