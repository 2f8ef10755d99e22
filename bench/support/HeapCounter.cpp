/*
 * Replaces the C allocation functions with versions that forward to glibc's __libc_ entry points
 * and keep two atomic totals, the bytes in use and their highest value. A new block is added once
 * it exists and an old one subtracted before its release, because the size is read from the block
 * itself. The heap_counter functions read these totals or restart the peak.
 */
#include "bench/support/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Constant-initialized, so allocations made before main already find valid totals.
std::atomic<int64_t> heapNow{0};
std::atomic<int64_t> heapPeak{0};

void Took(void* pointer) {
  if (!pointer) return;
  const int64_t now = heapNow += static_cast<int64_t>(malloc_usable_size(pointer));
  int64_t peak = heapPeak.load();
  // A failed exchange reloads peak: with now at 300, another thread's 250 means a new try, its 350
  // ends the loop.
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
}

void Gave(void* pointer) {
  if (pointer) heapNow -= static_cast<int64_t>(malloc_usable_size(pointer));
}

}  // namespace

namespace heap_counter {

int64_t InUse() { return heapNow.load(); }
int64_t Peak() { return heapPeak.load(); }
void ResetPeak() { heapPeak = heapNow.load(); }

}  // namespace heap_counter

// Every allocation of the process passes through these, so the heap of the libraries counts.
extern "C" {
void* malloc(size_t size) {
  void* pointer = __libc_malloc(size);
  Took(pointer);
  return pointer;
}
void* calloc(size_t count, size_t size) {
  void* pointer = __libc_calloc(count, size);
  Took(pointer);
  return pointer;
}
void* realloc(void* pointer, size_t size) {
  Gave(pointer);
  void* moved = __libc_realloc(pointer, size);
  // A failed resize leaves the old block alive, so it is counted again; size 0 has freed it, so
  // nothing is.
  Took(moved ? moved : (size == 0 ? nullptr : pointer));
  return moved;
}
void* memalign(size_t alignment, size_t size) {
  void* pointer = __libc_memalign(alignment, size);
  Took(pointer);
  return pointer;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  *out = memalign(alignment, size);
  return *out ? 0 : 12;  // ENOMEM
}
void free(void* pointer) {
  Gave(pointer);
  __libc_free(pointer);
}
}
