/*
 * Checks that InputFile gives a checksum once it has read a file's bytes without a gap, and that
 * ChecksumOfFile agrees.
 */
#include <string>

#include <gmock/gmock.h>

#include "io/InputFile.h"
#include "support/TempFolder.h"

namespace {

FileChecksum ChecksumOf(const std::string& bytes) {
  Checksum checksum;
  checksum.Add(bytes);
  return {std::ssize(bytes), checksum.Value()};
}

TEST(InputFile, ChecksumsAFileThatWasReadWholeInOrder) {
  const TempFolder folder;
  const std::string bytes(100'000, 'b');
  const wxString path = folder.Write("f", bytes + "end");

  InputFile in_order(path);
  ASSERT_TRUE(in_order.Take(5));
  // Five bytes are not the whole file, so there is no checksum yet.
  EXPECT_EQ(in_order.WholeChecksum(), std::nullopt);
  in_order.seekg(2);  // What is read again counts once.
  in_order.ReadToEnd();
  EXPECT_EQ(in_order.WholeChecksum(), ChecksumOf(bytes + "end"));
  EXPECT_EQ(ChecksumOfFile(path), ChecksumOf(bytes + "end"));

  InputFile skipping(path);
  skipping.seekg(50'000);
  skipping.ReadToEnd();
  // The first 50,000 bytes were never read, so reaching the end is not enough.
  EXPECT_EQ(skipping.WholeChecksum(), std::nullopt);

  EXPECT_EQ(ChecksumOfFile(folder.Path("none")), std::nullopt);
  EXPECT_EQ(ChecksumOfFile(folder.Write("empty", "")), ChecksumOf(""));
}

}  // namespace
