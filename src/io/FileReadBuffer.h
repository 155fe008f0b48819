#pragma once

#include <cstdint>
#include <optional>
#include <streambuf>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "util/Checksum.h"

/// The stream buffer under `InputFile`. Unlike `std::filebuf` it lends out its bytes, and it knows
/// the size of the file and its place in it without asking the system.
class FileReadBuffer : public std::streambuf {
 public:
  /// Opens plain files only.
  explicit FileReadBuffer(const wxString& path);
  ~FileReadBuffer() override;
  FileReadBuffer(const FileReadBuffer&) = delete;
  FileReadBuffer& operator=(const FileReadBuffer&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  /// The system's code for why the file could not be opened or read to its end, or 0.
  int Error() const { return error_; }
  std::int64_t Size() const { return size_; }
  std::int64_t Position() const { return block_start_ + (gptr() - eback()); }

  std::optional<std::string_view> Take(std::int64_t count);

  /// Of the whole file once every byte of it has been read, and read in order from the start as
  /// far as it was read at all; else nothing. Rereading a part or skipping ahead costs nothing but
  /// the checksum.
  std::optional<FileChecksum> WholeChecksum() const;

 protected:
  /// Throws, which a stream turns into its bad state, when the file gives less than its size.
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode mode) override;
  pos_type seekpos(pos_type position, std::ios::openmode) override;

 private:
  /// Loads a block that begins at the current position and has at least `count` bytes.
  bool Load(std::int64_t count);

  int descriptor_ = -1;
  int error_ = 0;
  std::int64_t size_ = 0;
  std::int64_t block_start_ = 0;
  std::vector<char> block_;
  Checksum checksum_;
  std::int64_t checksummed_ = 0;  ///< Bytes from the start.
};
