#pragma once

#include <streambuf>
#include <vector>

/// The stream buffer under `StagedFiles`. Unlike `std::filebuf` it can force its bytes onto the
/// disk, and it remembers why a write failed.
class FileWriteBuffer : public std::streambuf {
 public:
  FileWriteBuffer() = default;
  /// Closes the file without writing what is still buffered.
  ~FileWriteBuffer() override;
  FileWriteBuffer(const FileWriteBuffer&) = delete;
  FileWriteBuffer& operator=(const FileWriteBuffer&) = delete;

  /// Takes over an open file. Before that, and after closing, every write fails.
  void Adopt(int descriptor);

  /// True when every byte has reached the disk.
  [[nodiscard]] bool SyncAndClose();

  /// The `errno` of the first failure, or 0.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;
  pos_type seekoff(off_type offset, std::ios::seekdir from, std::ios::openmode) override;
  pos_type seekpos(pos_type position, std::ios::openmode mode) override;

 private:
  bool Flush();

  int descriptor_ = -1;
  int error_ = 0;
  std::vector<char> pending_;
};
