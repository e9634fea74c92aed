// Pages of the heap made resident in one call before the first frame's pictures need them.
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "platform/platform_internal.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace plat {

void PrefaultHeap(size_t bytes) {
  // Picture-sized blocks come from the heap rather than from a fresh mapping each, and
  // freed ones stay for the next picture instead of going back to the system.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  void* block = std::malloc(bytes);
  if (block == nullptr) return;
  // One call maps every page; touching them one by one takes a fault each, and in a
  // virtual machine a fault can cost ten times the page's share of this call. On a kernel
  // without it the pages are simply faulted in later, as before.
  const uintptr_t page = 4096;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
  std::free(block);
}

}  // namespace plat
