#include "mutation/MemoryLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include <malloc.h>

namespace {

constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

std::atomic<std::int64_t> in_use = 0;
std::atomic<std::int64_t> limit = kNoLimit;
std::atomic<bool> exceeded = false;

void* Allocate(std::size_t size) noexcept {
  if (std::cmp_greater(size, limit - in_use)) {
    exceeded = true;
    return nullptr;
  }
  void* const memory = std::malloc(std::max<std::size_t>(size, 1));
  in_use += malloc_usable_size(memory);
  return memory;
}

void* AllocateOrThrow(std::size_t size) {
  if (void* const memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}

void Release(void* memory) noexcept {
  in_use -= malloc_usable_size(memory);
  std::free(memory);
}

}  // namespace

MemoryLimit::MemoryLimit(std::int64_t bytes) {
  exceeded = false;
  limit = in_use + bytes;
}

MemoryLimit::~MemoryLimit() { limit = kNoLimit; }

bool MemoryLimit::WasExceeded() const { return exceeded; }

// Every form, since the address sanitizer has its own of each and none calls another.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { Release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { Release(memory); }
