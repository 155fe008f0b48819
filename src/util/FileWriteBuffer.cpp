/*
 * Collects bytes in a 64 KiB put area and hands them to a file descriptor with `write`. Overflow,
 * sync, seeking and closing all pass through `Flush`, so the file gets its bytes in order. The
 * first error stays in `error_`, and from then on `Flush` writes nothing and reports failure.
 */
#include "util/FileWriteBuffer.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

FileWriteBuffer::~FileWriteBuffer() {
  if (descriptor_ >= 0) close(descriptor_);
}

void FileWriteBuffer::Adopt(int descriptor) {
  constexpr std::size_t kBufferSize = 1 << 16;
  descriptor_ = descriptor;
  pending_.resize(kBufferSize);
  setp(pending_.data(), pending_.data() + pending_.size());
}

bool FileWriteBuffer::SyncAndClose() {
  // On failure the descriptor stays open, and the destructor closes it.
  if (!Flush()) return false;
  // EINVAL: the file system has no way to sync.
  if (fsync(descriptor_) != 0 && errno != EINVAL) error_ = errno;
  // The member is -1 before `close` runs, so the destructor cannot close the same descriptor
  // again.
  if (close(std::exchange(descriptor_, -1)) != 0 && !error_) error_ = errno;
  setp(nullptr, nullptr);
  return !error_;
}

bool FileWriteBuffer::Flush() {
  if (descriptor_ < 0) return false;
  // `write` may take only part of the bytes, and a signal may interrupt it; both go round again. A
  // result of 0 becomes `EIO`, since it would otherwise repeat without end.
  for (const char* next = pbase(); next < pptr() && !error_;) {
    const ssize_t written = write(descriptor_, next, pptr() - next);
    if (written > 0) {
      next += written;
    } else if (written == 0 || errno != EINTR) {
      error_ = written == 0 ? EIO : errno;
    }
  }
  // The area is emptied even after a failure, and the bytes not written are dropped.
  setp(pbase(), epptr());
  return !error_;
}

FileWriteBuffer::int_type FileWriteBuffer::overflow(int_type c) {
  if (!Flush()) return traits_type::eof();
  if (c != traits_type::eof()) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

int FileWriteBuffer::sync() { return Flush() ? 0 : -1; }

FileWriteBuffer::pos_type FileWriteBuffer::seekoff(off_type offset, std::ios::seekdir from,
                                                   std::ios::openmode) {
  // The descriptor's own position lags behind by the buffered bytes, so they must go out before
  // `lseek` moves or reports it.
  if (!Flush()) return -1;
  const int whence = from == std::ios::beg ? SEEK_SET : from == std::ios::cur ? SEEK_CUR : SEEK_END;
  const off_t position = lseek(descriptor_, offset, whence);
  if (position < 0) error_ = errno;
  return position;
}

FileWriteBuffer::pos_type FileWriteBuffer::seekpos(pos_type position, std::ios::openmode mode) {
  return seekoff(position, std::ios::beg, mode);
}
