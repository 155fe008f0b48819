#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <type_traits>

// Binary fields of files. Name a type of fixed width: `long` has 64 bits here and 32 elsewhere.

static_assert(std::endian::native == std::endian::little,
              "Little-endian fields are copied to and from memory as they are.");

namespace GenUtils {

/// `value` with its four bytes in reverse order.
constexpr std::uint32_t ReverseUint(std::uint32_t value) {
  return (value << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
}

constexpr std::int32_t ReverseInt(std::int32_t value) {
  return static_cast<std::int32_t>(ReverseUint(static_cast<std::uint32_t>(value)));
}

}  // namespace GenUtils

template <class T>
concept BinaryNumber = std::is_arithmetic_v<T>;

template <BinaryNumber T>
T LoadLittleEndian(const char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

template <BinaryNumber T>
void StoreLittleEndian(char* bytes, T value) {
  std::memcpy(bytes, &value, sizeof value);
}

template <BinaryNumber T>
std::istream& ReadLittleEndian(std::istream& in, T& value) {
  return in.read(reinterpret_cast<char*>(&value), sizeof value);
}

template <BinaryNumber T>
std::ostream& WriteLittleEndian(std::ostream& out, T value) {
  return out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

inline std::int32_t LoadBigEndianInt(const char* bytes) {
  return GenUtils::ReverseInt(LoadLittleEndian<std::int32_t>(bytes));
}

inline void StoreBigEndianInt(char* bytes, std::int32_t value) {
  StoreLittleEndian(bytes, GenUtils::ReverseInt(value));
}

/// 0, with the stream failed, when fewer than four bytes are left.
inline std::int32_t ReadBigEndianInt(std::istream& in) {
  std::int32_t value = 0;
  return ReadLittleEndian(in, value) ? GenUtils::ReverseInt(value) : 0;
}

inline std::ostream& WriteBigEndianInt(std::ostream& out, std::int32_t value) {
  return WriteLittleEndian(out, GenUtils::ReverseInt(value));
}
