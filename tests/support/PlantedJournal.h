#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// An entry of a save's journal as anyone may write one: its names stand in the file as given.
struct JournalEntryText {
  std::string target, temporary, old;
  std::uint64_t old_inode = 0, new_inode = 0;
};

/// A journal in the format of a save's, headed by `mark`, that names whatever it is given.
std::string JournalBytes(std::string_view mark, const std::vector<std::string>& copies,
                         const std::vector<JournalEntryText>& entries);

/// What each name in `folder` stands for: the kind of file, its inode, and a digest of its bytes or
/// of what a link points to. Links are not followed and only plain files are opened, so a pipe
/// or a folder costs nothing.
std::map<std::string, std::string> FolderState(const std::filesystem::path& folder);

/// The inode of what stands at `path`, links not followed; 0 for nothing.
std::uint64_t InodeAt(const std::filesystem::path& path);

/// While it lives, lets go at once every open of a named pipe that waits for a writer, and says
/// whether there was one.
class PipeWatch {
 public:
  explicit PipeWatch(const std::filesystem::path& pipe);
  ~PipeWatch();
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  bool Opened() const { return opened_; }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<bool> opened_ = false;
  std::thread thread_;
};
