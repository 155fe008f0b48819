#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "util/StagingFolder.h"

namespace staging {

inline constexpr char kJournalExtension[] = ".commit";

/// What a commit is about to do, written into every folder of its set before its first rename, so
/// that a commit cut short there can be finished or undone.
struct Journal {
  struct Entry {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path old;  ///< Empty when the target did not exist.
    ino_t old_inode = 0;        ///< Of the target before the commit.
    ino_t new_inode = 0;        ///< Of the temporary, and of the target once it has been renamed.
  };

  std::vector<std::filesystem::path> copies;
  std::vector<Entry> entries;

  /// Fields end in a zero byte, which no path holds; the last mark tells a whole journal.
  std::string Bytes() const;

  /// Nothing for a journal that was not written whole.
  static std::optional<Journal> Parse(std::string_view bytes);

  static constexpr std::string_view kMark = "plexa commit 1";
  static constexpr std::string_view kEnd = "end";
};

/// The copies of a commit's journal on disk, held for as long as it runs, and removed when it is
/// over unless `Keep` leaves them to a later recovery.
class JournalCopies {
 public:
  JournalCopies() = default;
  ~JournalCopies();
  JournalCopies(const JournalCopies&) = delete;
  JournalCopies& operator=(const JournalCopies&) = delete;

  /// Every copy is on disk when this returns true; otherwise none is.
  [[nodiscard]] bool Write(Journal journal, const std::vector<std::filesystem::path>& folders);

  void Keep() { kept_ = true; }

  int Error() const { return error_; }

 private:
  bool Fail();

  std::vector<std::pair<std::filesystem::path, int>> copies_;
  bool kept_ = false;
  int error_ = 0;
};

/// The inode of a plain file, or 0 when there is none.
ino_t InodeOf(const std::filesystem::path& path);

/// Finishes or undoes each commit that was cut short with a journal in a folder of `locks`, and
/// tells the user which. A journal that its commit still holds is left to it; so is one whose set
/// reaches into a folder that another holds now.
void RecoverCommits(FolderLocks& locks);

}  // namespace staging
