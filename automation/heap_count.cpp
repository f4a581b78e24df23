// Replaces the global operator new with one that counts, and operator delete to match.
#include "automation/heap_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t size, std::size_t align) {
  // Counted once per request, ahead of the retry loop: retries add nothing, and a request that
  // fails still counts. Relaxed order is enough because no other data is published through the
  // counter.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the loop would take for failure, while operator new must
  // return a real pointer even for zero bytes.
  if (size == 0) size = 1;
  for (;;) {
    // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes at 64 become
    // 163 / 64 * 64 = 128.
    void* p = align <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(align, (size + align - 1) / align * align);
    if (p) return p;
    // Read again on each pass, as a handler may free memory, install another handler or throw.
    // With none installed the request fails.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

// Shares the counting and the handler loop with the throwing forms. Only bad_alloc turns into
// null; another exception from a handler would terminate the program here.
void* CountedAllocNoThrow(std::size_t size, std::size_t align) noexcept {
  try {
    return CountedAlloc(size, align);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

namespace automation {

// Frees are not subtracted, so the count only grows, and the difference between two readings is
// the number of allocations between them.
uint64_t HeapAllocations() {
  return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace automation

// Every replaceable form, so that all of them pair up whatever the runtime's own forms do (a
// sanitizer's runtime replaces each of them, and its delete is not free).
void* operator new(std::size_t size) {
  return CountedAlloc(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size) {
  return CountedAlloc(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align) {
  return CountedAlloc(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAlloc(size, static_cast<std::size_t>(align));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocNoThrow(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocNoThrow(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return CountedAllocNoThrow(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return CountedAllocNoThrow(size, static_cast<std::size_t>(align));
}

// What they took came from malloc: it goes back to free.
void operator delete(void* p) noexcept {
  // free accepts null and takes blocks from both malloc and aligned_alloc, so the forms below can
  // ignore size and alignment.
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
// The nothrow forms run when a constructor throws inside a new (std::nothrow) expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
