/*
 * Serves a regular file as a read-only stream buffer, loading it in blocks with pread. Stream
 * reads, through underflow, and Take draw on the same block and position, so they can be mixed.
 * Load also feeds a checksum with bytes it meets for the first time, which covers the file only if
 * no gap was left.
 */
#include "io/FileReadBuffer.h"

#include <algorithm>
#include <cerrno>
#include <ios>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileNames.h"

FileReadBuffer::FileReadBuffer(const wxString& path)
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    : descriptor_(open(GenUtils::NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
  if (!IsOpen()) {
    error_ = errno;
    return;
  }
  struct stat status;
  if (fstat(descriptor_, &status) != 0) {
    error_ = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error_ = S_ISDIR(status.st_mode) ? EISDIR : ENOTSUP;
  } else {
    size_ = status.st_size;
    return;
  }
  // Reached only when the file is refused; the -1 keeps the destructor from closing the descriptor
  // again.
  close(std::exchange(descriptor_, -1));
}

FileReadBuffer::~FileReadBuffer() {
  if (IsOpen()) close(descriptor_);
}

std::optional<std::string_view> FileReadBuffer::Take(std::int64_t count) {
  if (count < 0 || count > size_ - Position()) return std::nullopt;
  // Loads from the current position, not from the block's end, so that the bytes come in one
  // piece. The view returned points into the block and lasts only until the next load.
  if (count > egptr() - gptr() && !Load(count)) return std::nullopt;
  const std::string_view bytes(gptr(), count);
  setg(eback(), gptr() + count, egptr());
  return bytes;
}

bool FileReadBuffer::Load(std::int64_t count) {
  // Small enough for a reader that jumps about, large enough for one that does not.
  constexpr std::int64_t kBlockSize = 1 << 14;
  block_start_ = Position();
  setg(nullptr, nullptr, nullptr);
  // A block does not reach past the file's end: at 16384 in a file of 20000 bytes it is 3616 bytes
  // long.
  block_.resize(std::min(std::max(count, kBlockSize), size_ - block_start_));

  std::int64_t loaded = 0;
  while (loaded < std::ssize(block_)) {
    const ssize_t got =
        pread(descriptor_, block_.data() + loaded, block_.size() - loaded, block_start_ + loaded);
    if (got > 0) {
      loaded += got;
    } else if (got == 0 || errno != EINTR) {
      // The file has shrunk since it was opened.
      error_ = got == 0 ? EIO : errno;
      break;
    }
  }
  setg(block_.data(), block_.data(), block_.data() + loaded);
  // What the reader has not seen yet, and only that: a block may start behind the end of the last.
  const std::int64_t end = block_start_ + loaded;
  // With 1000 bytes summed, a block from 800 to 1500 adds its last 500. One that starts at 2000
  // adds nothing, and the sum waits until the gap is read.
  if (block_start_ <= checksummed_ && checksummed_ < end) {
    checksum_.Add({block_.data() + (checksummed_ - block_start_),
                   static_cast<std::size_t>(end - checksummed_)});
    checksummed_ = end;
  }
  return loaded >= count;
}

std::optional<FileChecksum> FileReadBuffer::WholeChecksum() const {
  if (!IsOpen() || error_ != 0 || checksummed_ != size_) return std::nullopt;
  return FileChecksum{size_, checksum_.Value()};
}

FileReadBuffer::int_type FileReadBuffer::underflow() {
  if (Position() == size_) return traits_type::eof();
  // Thrown so that a failed read is not taken for the end of the file; a formatted or unformatted
  // input function of the stream turns it into badbit.
  if (!Load(1)) throw std::ios::failure("the file cannot be read to its end");
  return traits_type::to_int_type(*gptr());
}

FileReadBuffer::pos_type FileReadBuffer::seekoff(off_type offset, std::ios::seekdir from,
                                                 std::ios::openmode mode) {
  const off_type origin = from == std::ios::beg ? 0 : from == std::ios::cur ? Position() : size_;
  return seekpos(origin + offset, mode);
}

FileReadBuffer::pos_type FileReadBuffer::seekpos(pos_type position, std::ios::openmode) {
  const std::int64_t target = position;
  if (target < 0 || target > size_) return -1;
  // A target within the block, or just at its end, only moves the pointer. Any other drops the
  // block, and the next read loads from there.
  if (target >= block_start_ && target - block_start_ <= egptr() - eback()) {
    setg(eback(), eback() + (target - block_start_), egptr());
  } else {
    block_start_ = target;
    setg(nullptr, nullptr, nullptr);
  }
  return position;
}
