#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "io/FieldText.h"

/// The bytes of one DBF field for every observation, back to back. They start as `fill`.
class FieldArray {
 public:
  FieldArray(int size, int length, char fill = ' ')
      : size_(size), length_(length), bytes_(Offset(size), fill) {}

  int Size() const { return size_; }
  int Length() const { return length_; }

  std::span<char> Field(int obs) { return std::span(bytes_).subspan(Offset(obs), length_); }
  std::string_view Bytes(int obs) const { return {bytes_.data() + Offset(obs), Offset(1)}; }
  /// With its fill.
  std::string_view Text(int obs) const { return UpToZeroByte(Bytes(obs)); }

 private:
  std::size_t Offset(int obs) const { return static_cast<std::size_t>(obs) * length_; }

  int size_;
  int length_;
  std::string bytes_;
};
