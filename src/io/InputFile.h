#pragma once

#include <algorithm>
#include <cstdint>
#include <istream>
#include <optional>
#include <string_view>

#include <wx/string.h>

#include "io/FileReadBuffer.h"

/// A binary stream on one of the user's files, read in blocks. Seeking within the block at hand
/// costs nothing. The stream has failed from the start when the file cannot be opened, and turns
/// bad when it cannot be read to its end.
class InputFile : public std::istream {
 public:
  explicit InputFile(const wxString& path) : std::istream(nullptr), buffer_(path) {
    rdbuf(&buffer_);
    if (!buffer_.IsOpen()) setstate(failbit);
  }

  std::int64_t Size() const { return buffer_.Size(); }
  /// The system's code for why the file could not be opened or read to its end, or 0.
  int Error() const { return buffer_.Error(); }
  std::int64_t Remaining() const { return buffer_.Size() - buffer_.Position(); }

  /// The next `count` bytes, valid until the next read. Nothing, with the stream failed, when there
  /// are not that many. That is tested before any memory is taken, so `count` may come straight
  /// from the file.
  std::optional<std::string_view> Take(std::int64_t count) {
    const auto bytes = fail() ? std::nullopt : buffer_.Take(count);
    if (!bytes) setstate(failbit);
    return bytes;
  }

  /// Reads the rest of the file, in blocks that need not fit in memory together.
  void ReadToEnd() {
    constexpr std::int64_t kBlockSize = 1 << 20;
    while (Remaining() > 0 && Take(std::min(Remaining(), kBlockSize))) {
    }
  }

  /// See `FileReadBuffer::WholeChecksum`.
  std::optional<FileChecksum> WholeChecksum() const { return buffer_.WholeChecksum(); }

 private:
  FileReadBuffer buffer_;
};

/// Of the whole file, or nothing when it cannot be read to its end.
inline std::optional<FileChecksum> ChecksumOfFile(const wxString& path) {
  InputFile file(path);
  file.ReadToEnd();
  return file.WholeChecksum();
}
