#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <wx/string.h>

#include "util/StagingFolder.h"

/// The journal of a commit of `StagedFiles`, and the recovery of a commit cut short by it.
///
/// Before its first rename, a commit of two or more files writes into each folder of its set a
/// copy of its journal: for each file, its target, its temporary, the second name under which the
/// old file is kept, and the inodes of the old and of the new file; a file that the set removes has
/// no temporary and no new inode, and is kept aside until the commit is over. Names are relative to
/// the copy's folder, so that a folder moved, copied or reached by another path keeps its journal.
///
/// A journal comes with the folder it lies in, and a folder may come from anyone: in an archive,
/// a download, a shared folder. So a journal is followed only as far as the files show that a
/// commit of this user's made them; a journal alone proves nothing. Two kinds of sender are met:
/// - One who packs a folder elsewhere, in an archive or a download, cannot know the inodes that its
///   files will have here, and so names none of the user's files, nor of the files beside them.
/// - One who may write the folder itself, as every user may write a system's folder for temporary
///   files, or a group its shared project folder, sees the user's files and their inodes in a
///   listing, and can write a journal that names them as a commit's, with their real inodes. What
///   the user's files show cannot tell it from a journal of the user's; only ownership can. Another
///   user cannot make a file that the user owns, nor change one that only its owner may write.
///
/// A recovery
/// - reads a journal only where it is a plain file of at most a few kilobytes, opened without
///   following a link and without waiting;
/// - follows one only where it, and each copy of it that it relies on in other folders, belongs to
///   the user who runs the program and no one else may write it: a commit writes its journal for
///   its owner alone;
/// - follows one only where it is among its own copies, names two or more files, each beside its
///   target and by the names that a commit gives, and no name twice;
/// - takes a temporary or an old copy for the commit's only where it is a plain file, not a link,
///   with the inode that the journal recorded, on the device of its folder, and a temporary only
///   where it has no other name;
/// - follows a journal only where each temporary and old copy that it relies on belongs to the
///   user, and no one else may write a temporary. A commit keeps each temporary to its owner until
///   its rename; one that replaces a file takes that file's owner and permissions just before, and
///   may then be written only by whoever may write that file. An old copy is the user's old file,
///   with the permissions that the user gave it, and is only put back where it was;
/// - renames over a target only where that is the commit's old or new file, or absent, and removes
///   a target only where that is the old file of a removal. A removed link is shown as a file is,
///   and may be taken away, but is never put back: a name given to a link may lead a later save
///   anywhere. A temporary renamed over the old file takes its owner and permissions first; a new
///   file, with nothing beside it to show them, stays its owner's alone;
/// - tells of an undo that every file is as it was only where each is, and names the others;
/// - leaves a journal whose files show none of this, and every file it names, as they are, and says
///   so and why, once while the journal stays as it is: in one notice for a folder, which names a
///   few of its journals and how many more, since an archive may bring hundreds.
namespace staging {

inline constexpr char kJournalExtension[] = ".commit";

/// What a commit is about to do, written into every folder of its set before its first rename, so
/// that a commit cut short there can be finished or undone.
struct Journal {
  /// A removal has no temporary, no new inode, and always an old copy.
  struct Entry {
    std::filesystem::path target;
    std::filesystem::path temporary;
    std::filesystem::path old;  ///< Empty when the target did not exist.
    ino_t old_inode = 0;        ///< Of the target before the commit.
    ino_t new_inode = 0;        ///< Of the temporary, and of the target once it has been renamed.

    bool operator==(const Entry&) const = default;
  };

  /// Absolute paths, as every path below.
  std::vector<std::filesystem::path> copies;
  std::vector<Entry> entries;

  bool operator==(const Journal&) const = default;

  /// The copy for `folder`. Fields end in a zero byte, which no path holds; the last mark tells a
  /// whole journal.
  std::string Bytes(const std::filesystem::path& folder) const;

  /// The journal of a copy found in `folder`, or nothing for one that was not written whole.
  /// Earlier versions wrote absolute paths, under `kEarlierMark`.
  static std::optional<Journal> Parse(std::string_view bytes, const std::filesystem::path& folder);

  static constexpr std::string_view kMark = "plexa commit 2";
  static constexpr std::string_view kEarlierMark = "plexa commit 1";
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

  /// For the user: `Problem writing "copy"` and the cause. Empty while nothing has failed.
  wxString Error() const;

 private:
  bool Fail(const std::filesystem::path& copy, int code);

  std::vector<std::pair<std::filesystem::path, int>> copies_;
  bool kept_ = false;
  std::filesystem::path failed_;
  int error_ = 0;
};

/// The inode of a plain file, or 0 when there is none.
ino_t InodeOf(const std::filesystem::path& path);

/// Finishes or undoes each commit that was cut short with a journal in a folder of `locks`, and
/// tells the user which. A journal that its commit still holds is left to it; so is one whose set
/// reaches into a folder that another holds now. Gives the temporaries that the journals left in
/// place name: the new contents that a later recovery, or the user, may still need.
std::set<std::filesystem::path> RecoverCommits(FolderLocks& locks);

}  // namespace staging
