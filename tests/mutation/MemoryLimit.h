#pragma once

#include <cstdint>

/// While it lives, `new` throws `std::bad_alloc` rather than let the memory in use grow by more
/// than `bytes`. This program replaces the global operators for that.
class MemoryLimit {
 public:
  explicit MemoryLimit(std::int64_t bytes);
  ~MemoryLimit();
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

  /// Also when the exception was swallowed, as streams do.
  bool WasExceeded() const;
};
