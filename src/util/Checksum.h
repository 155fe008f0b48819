#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The XXH64 checksum (seed 0) of bytes that come in pieces of any size. It tells apart contents
/// that differ, whatever their length and whenever they were written, but guards only against
/// accident: anyone can make two files of the same checksum.
class Checksum {
 public:
  Checksum();
  void Add(std::string_view bytes);
  /// Of the bytes added so far.
  std::uint64_t Value() const;

 private:
  static constexpr std::size_t kStripe = 32;

  std::array<std::uint64_t, 4> lanes_;
  std::uint64_t length_ = 0;
  std::array<char, kStripe> pending_{};  ///< The start of a stripe not yet full.
  std::size_t num_pending_ = 0;

  void AddStripe(const char* stripe);
};

/// What a file held, as far as its size and its `Checksum` tell.
struct FileChecksum {
  std::int64_t size = 0;
  std::uint64_t value = 0;

  bool operator==(const FileChecksum&) const = default;
};
