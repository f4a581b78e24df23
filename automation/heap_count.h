// A count of the program's heap allocations (every operator new), for the frame profiler.
#pragma once

#include <cstdint>

namespace automation {

// Allocations made through operator new since the program started, on every thread.
uint64_t HeapAllocations();

}  // namespace automation
