#include "mutation/Mutator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/FileBytes.h"

namespace {

constexpr std::int32_t kIntegers[] = {
    0,      1,  2,  3,   5,       8,       13,      33,      50,        255,      256,
    0xFFFF, -1, -2, 999, 1 << 20, 1 << 24, 1 << 28, 1 << 30, INT32_MAX, INT32_MIN};
constexpr double kReals[] = {NAN, INFINITY, -INFINITY, 1e308, -1e308, 5e-324, 0};
constexpr const char* kTexts[] = {",",     "\"",  "\n",         "\n0",  "\r",
                                  " ",     "-",   "*",          ".",    "0",
                                  "1e999", "nan", "2000000000", "\xE9", "99999999999999999999"};

enum Kind { kCut, kByte, kText, kLoss, kRepeat, kFlood, kNumber };

}  // namespace

std::string Mutator::Damage(std::string bytes) {
  for (std::size_t count = 1 + Below(3); count > 0 && !bytes.empty(); --count) DamageOnce(bytes);
  return bytes;
}

void Mutator::DamageOnce(std::string& bytes) {
  // The counts that matter most are in the headers.
  constexpr std::size_t kHeaders = 40;
  const std::size_t at = Below(Below(4) == 0 ? std::min(bytes.size(), kHeaders) : bytes.size());
  constexpr int kSharesOfNumbers = 4;
  switch (Below(kNumber + kSharesOfNumbers)) {
    case kCut: bytes.resize(at); break;
    case kByte: bytes[at] = static_cast<char>(Below(256)); break;
    case kText: {
      const std::size_t replaced = Below(3);
      bytes.replace(at, replaced, OneOf(kTexts));
      break;
    }
    case kLoss: bytes.erase(at, 1 + Below(32)); break;
    case kRepeat: bytes.insert(at, bytes.substr(at, 1 + Below(64))); break;
    case kFlood: {
      const std::string text = OneOf(kTexts);
      for (std::size_t count = Below(300); count > 0; --count) bytes.insert(at, text);
      break;
    }
    default: bytes = Patched(bytes, at - at % 4, BinaryNumber());
  }
}

std::string Mutator::BinaryNumber() {
  switch (Below(4)) {
    case 0: return Doubles({OneOf(kReals)});
    case 1: return BigEndian(OneOf(kIntegers));
    case 2: return LittleEndian(OneOf(kIntegers));
    default: return LittleEndian(OneOf(kIntegers), 2);
  }
}
