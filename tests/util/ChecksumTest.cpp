/*
 * Checks the checksum against known XXH64 values, feeding each text in pieces of several sizes.
 * The result may depend on the bytes alone, not on how calls to `Add` divide them.
 */
#include <string>

#include <gmock/gmock.h>

#include "util/Checksum.h"

namespace {

// Gives 4 * 256 + 3 = 1027 bytes: 32 whole blocks of the 32 bytes that XXH64 takes at a time, and
// a tail of 3.
std::string AllBytes() {
  std::string bytes;
  for (int copy = 0; copy < 4; ++copy) {
    for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  }
  return bytes + "xyz";
}

// The values of the reference implementation of XXH64, seed 0.
TEST(Checksum, IsXxh64HoweverTheBytesArePieced) {
  const struct {
    std::string bytes;
    std::uint64_t value;
  } cases[] = {
      {"", 0xEF46DB3751D8E999},
      {"a", 0xD24EC4F1A98C6E5B},
      {"abc", 0x44BC2CF5AD770999},
      {"0123456789abcdefghijklmnopqrstuvwxyz", 0x69196C1B3AF0BFF9},
      {AllBytes(), 0xE146CB31B65BC21A},
  };
  for (const auto& [bytes, value] : cases) {
    SCOPED_TRACE(bytes.size());
    // Sizes just below, at and above 32 leave a block partly filled between calls in different
    // ways; the last size passes the text whole.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{31},
                                    std::size_t{32}, std::size_t{33}, bytes.size() + 1}) {
      Checksum checksum;
      for (std::size_t start = 0; start < bytes.size(); start += piece) {
        checksum.Add(std::string_view(bytes).substr(start, piece));
      }
      checksum.Add("");
      EXPECT_EQ(checksum.Value(), value) << "in pieces of " << piece;
    }
  }
}

}  // namespace
