#include "util/StagedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/CommitJournal.h"
#include "util/FileNames.h"
#include "util/FileWriteBuffer.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace fs = std::filesystem;
using staging::FolderLocks;
using staging::InodeOf;
using staging::IsSameFile;
using staging::Journal;
using staging::JournalCopies;
using staging::LockWhole;
using staging::SyncFolder;
using staging::UnusedNameBeside;
using staging::WriterOf;

namespace {

constexpr mode_t kAnyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t kNewFilePermissions = 0666;  // Less the umask.

/// `path` with its folder as the file system knows it.
fs::path InItsFolder(const fs::path& path) {
  std::error_code error;
  const fs::path folder = fs::canonical(fs::absolute(path, error).parent_path(), error);
  return error ? path : folder / path.filename();
}

/// The file that writing to `name` would change, even where a link points to none yet.
fs::path FollowLinks(const wxString& name) {
  return InItsFolder(GenUtils::FollowLinks(GenUtils::NativePath(name)));
}

/// Removes the plain file if no writer holds it, and says whether it did. Nothing else is opened:
/// opening a device may set it off.
bool RemoveUnlessHeld(const fs::path& path) {
  struct stat named;
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened;
  // Held, the name cannot be taken by a writer that is about to lock it.
  const bool removed = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       LockWhole(descriptor, F_RDLCK, false) && lstat(path.c_str(), &named) == 0 &&
                       IsSameFile(opened, named) && unlink(path.c_str()) == 0;
  close(descriptor);
  return removed;
}

/// Removes the new contents that a write killed midway on this machine left in `folder`, and only
/// those: a temporary whose writer still lives may yet be committed. Its writer holds a lock on it;
/// another process namespace may give that writer a process id that means nothing here. Old
/// contents kept aside during a commit stay, since they may be the only copy; so do the `kept`
/// temporaries, which a journal still names.
void RemoveAbandonedTemporaries(const fs::path& folder, const std::set<fs::path>& kept) {
  std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().native(), ".new");
    if (!writer || *writer == getpid() || kept.contains(entry->path())) continue;
    // Where the process runs under another user, the answer is "not permitted". A writer that held
    // no lock may still run under that id.
    if (kill(*writer, 0) == 0 || errno != ESRCH) continue;
    RemoveUnlessHeld(entry->path());
  }
}

}  // namespace

/// One file of the set on its way from a temporary to its target.
class StagedFiles::File {
 public:
  enum class Kind { write, removal };

  /// A removal takes a link away, and leaves the file that it points to.
  File(const wxString& name, Kind kind, Links links = Links::replace)
      : name_(name),
        target_(kind == Kind::write && links == Links::follow
                    ? FollowLinks(name)
                    : InItsFolder(GenUtils::NativePath(name))),
        removal_(kind == Kind::removal),
        replaces_link_(links == Links::replace),
        stream_(&buffer_) {}

  ~File() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
    Release();
  }

  std::ostream& Stream() { return stream_; }
  const wxString& Name() const { return name_; }
  const fs::path& Target() const { return target_; }

  void Prepare() {
    if (removal_) {
      CheckRemoval();
    } else {
      Create();
    }
  }

  void Create() {
    struct stat old;
    // Whatever a link to be replaced points to. One that is followed ends in a file or in none,
    // unless its links go round.
    const bool link = replaces_link_ && lstat(target_.c_str(), &old) == 0 && S_ISLNK(old.st_mode);
    const bool replaces = !link && stat(target_.c_str(), &old) == 0;
    if (!link && !replaces && errno != ENOENT) return RefuseToOpen(errno);
    if (!target_.has_filename()) return RefuseToOpen(ENOENT);
    if (replaces) {
      if (!S_ISREG(old.st_mode)) return RefuseToOpen(S_ISDIR(old.st_mode) ? EISDIR : ENOTSUP);
      // The superuser may write anything, but a file marked read-only is meant to stay.
      if (!(old.st_mode & kAnyWritePermission)) return RefuseToOpen(EACCES);
      if (access(target_.c_str(), W_OK) != 0) return RefuseToOpen(errno);
    }

    const auto [path, descriptor] = CreateHeldTemporary(replaces);
    if (descriptor < 0) return RefuseToOpen(errno);
    temporary_ = path;
    held_ = dup(descriptor);
    struct stat created;
    if (held_ < 0 || fstat(descriptor, &created) != 0) {
      const int code = errno;
      close(descriptor);
      return RefuseToOpen(code);
    }
    new_inode_ = created.st_ino;
    buffer_.Adopt(descriptor);
    // A new file is to have what the umask or the folder's default permissions gave the temporary.
    if (replaces) {
      old_owner_ = {old.st_uid, old.st_gid};
      access_list_ = staging::AccessListOf(target_);
    } else {
      fchmod(held_, kOwnerOnly);
    }
    mode_ = (replaces ? old.st_mode : created.st_mode) & ACCESSPERMS;
  }

  /// Gives the temporary its owner and permissions, as far as this user and this file system allow.
  /// Until it takes its target's place it is the user's alone, as a recovery requires of the files
  /// that it relies on. One that replaces a file takes that file's owner and permissions just
  /// before its rename, so that the file never has others, and a recovery takes those for the
  /// commit's: whoever they let write it may write the file that it replaces. A new file, with
  /// nothing beside it to show them, takes its permissions just after: cut short there, it keeps
  /// them to its owner.
  void TakePermissions() const {
    if (old_owner_) {
      staging::GivePermissions(held_, old_owner_->first, old_owner_->second, mode_, access_list_);
    } else {
      fchmod(held_, mode_);
    }
  }

  /// Refuses, as `Create` does, what must not be replaced. A target that is not there is no fault.
  void CheckRemoval() {
    struct stat old;
    if (lstat(target_.c_str(), &old) != 0) {
      if (errno != ENOENT) RefuseToOpen(errno);
      return;
    }
    if (S_ISLNK(old.st_mode)) return;
    if (!S_ISREG(old.st_mode)) return RefuseToOpen(S_ISDIR(old.st_mode) ? EISDIR : ENOTSUP);
    if (!(old.st_mode & kAnyWritePermission)) return RefuseToOpen(EACCES);
  }

  /// A new temporary that this process holds, so that no sweep of another removes it. A sweep
  /// may remove it between its creation and the lock; then it is made again under another name.
  std::pair<fs::path, int> CreateHeldTemporary(bool replaces) const {
    for (;;) {
      const fs::path path = UnusedNameBeside(target_, ".new");
      const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  replaces ? kOwnerOnly : kNewFilePermissions);
      if (descriptor < 0) return {path, descriptor};
      struct stat opened;
      struct stat named;
      // A file system without such locks gives none, and its temporaries are never swept.
      if (!LockWhole(descriptor, F_WRLCK, true) || fstat(descriptor, &opened) != 0 ||
          (lstat(path.c_str(), &named) == 0 && IsSameFile(opened, named))) {
        return {path, descriptor};
      }
      close(descriptor);
    }
  }

  void RefuseToOpen(int code) {
    open_error_ = code;
    stream_.setstate(std::ios::badbit);
  }

  [[nodiscard]] bool Finish() { return (removal_ || buffer_.SyncAndClose()) && Error().empty(); }

  /// What `MoveIntoPlace` is to do, for the journal: it names the old file's second name now. The
  /// file renamed last keeps no old one, since no rename after it can fail.
  /// A removal of nothing has nothing to journal.
  std::optional<Journal::Entry> Plan(bool renamed_last) {
    if (removal_) return PlanRemoval();
    const ino_t old_inode = InodeOf(target_);
    keeps_old_ = !renamed_last;
    if (old_inode != 0 && keeps_old_) planned_old_ = UnusedNameBeside(target_, ".old");
    return Journal::Entry{target_, temporary_, planned_old_, old_inode, new_inode_};
  }

  /// A removal keeps what it removes, however late it comes, since the rename that removes it is
  /// also the one that can fail.
  std::optional<Journal::Entry> PlanRemoval() {
    struct stat old;
    if (lstat(target_.c_str(), &old) != 0) return std::nullopt;
    planned_old_ = UnusedNameBeside(target_, ".old");
    return Journal::Entry{target_, {}, planned_old_, old.st_ino, 0};
  }

  /// Keeps the old file under a second name until `DropOld` or `RestoreOld`.
  [[nodiscard]] bool MoveIntoPlace() {
    if (removal_) {
      if (!planned_old_.empty() && !Rename(target_, planned_old_)) return false;
      old_ = planned_old_;
      in_place_ = true;
      return true;
    }
    struct stat old;
    if (keeps_old_ && lstat(target_.c_str(), &old) == 0) {
      // With a hard link the target's name is never vacant; not every file system has them.
      const fs::path path = planned_old_.empty() ? UnusedNameBeside(target_, ".old") : planned_old_;
      if (link(target_.c_str(), path.c_str()) != 0 && !Rename(target_, path)) return false;
      old_ = path;
    }
    if (old_owner_) TakePermissions();
    if (!Rename(temporary_, target_)) return false;
    if (!old_owner_) TakePermissions();
    temporary_.clear();
    Release();
    in_place_ = true;
    return true;
  }

  void DropOld() {
    if (!old_.empty()) unlink(old_.c_str());
    old_.clear();
  }

  void RestoreOld() {
    if (old_.empty()) {
      if (in_place_ && !removal_) unlink(target_.c_str());
    } else if (Rename(old_, target_)) {
      DropOld();  // Renaming does nothing when both names are links to one file.
    }
  }

  /// Whether the old contents are back in place, or there were none.
  bool IsRestored() const { return old_.empty(); }

  /// Where the old contents lie when they could not be put back; else empty.
  wxString StrandedNote() const {
    if (old_.empty()) return {};
    return "\nThe earlier contents of \"" + name_ + "\" are in \"" +
           GenUtils::FromFileBytes(old_.native()) + "\".";
  }

  wxString Error() const {
    if (removal_) {
      const int code = open_error_ ? open_error_ : rename_error_;
      return code ? Describe("Problem removing", code) : wxString();
    }
    if (open_error_) return Describe("Problem opening", open_error_);
    if (buffer_.Error()) return Describe("Problem writing", buffer_.Error());
    if (rename_error_) return Describe("Problem writing", rename_error_);
    if (!stream_) return Describe("Problem writing", EIO);
    return {};
  }

 private:
  void Release() {
    if (held_ >= 0) close(held_);
    held_ = -1;
  }

  bool Rename(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    if (!rename_error_) rename_error_ = errno;
    return false;
  }

  wxString Describe(const wxString& problem, int code) const {
    return GenUtils::FileProblem(problem, name_, code);
  }

  const wxString name_;  ///< As the user knows it.
  const fs::path target_;
  const bool removal_;
  const bool replaces_link_;
  fs::path temporary_;
  /// Holds the lock on the temporary once the buffer has closed its own descriptor.
  int held_ = -1;
  fs::path old_;
  fs::path planned_old_;
  bool keeps_old_ = true;
  ino_t new_inode_ = 0;
  mode_t mode_ = kOwnerOnly;  ///< The target's, once the temporary has taken its place.
  std::optional<std::pair<uid_t, gid_t>> old_owner_;
  std::string access_list_;  ///< The replaced file's, beyond its permissions.
  FileWriteBuffer buffer_;
  std::ostream stream_;
  int open_error_ = 0;
  int rename_error_ = 0;
  bool in_place_ = false;
};

StagedFiles::StagedFiles() = default;
StagedFiles::~StagedFiles() = default;

std::ostream& StagedFiles::Open(const wxString& target, Links links) {
  return Add(std::make_unique<File>(target, File::Kind::write, links))->Stream();
}

void StagedFiles::Remove(const wxString& target) {
  Add(std::make_unique<File>(target, File::Kind::removal));
}

StagedFiles::File* StagedFiles::Add(std::unique_ptr<File> file) {
  const auto same_target = [&](const auto& other) { return other->Target() == file->Target(); };
  const auto same_folder = [&](const auto& other) {
    return other->Target().parent_path() == file->Target().parent_path();
  };
  if (std::ranges::any_of(files_, same_target)) {
    file->RefuseToOpen(EEXIST);
  } else {
    if (std::ranges::none_of(files_, same_folder)) {
      // A commit cut short may still need its temporaries.
      FolderLocks locks({file->Target().parent_path()});
      RemoveAbandonedTemporaries(file->Target().parent_path(), RecoverCommits(locks));
    }
    file->Prepare();
  }
  return files_.emplace_back(std::move(file)).get();
}

void StagedFiles::Fail(const wxString& reason) {
  if (Error().empty()) reason_ = reason.empty() ? wxString("Problem writing a file") : reason;
}

bool StagedFiles::Commit() {
  if (!Error().empty() || !std::ranges::all_of(files_, &File::Finish)) return false;

  // Another commit of files in these folders waits until this one is over, and so the two never
  // leave a set of which each wrote some files.
  std::vector<fs::path> folders;
  for (const auto& file : files_) folders.push_back(file->Target().parent_path());
  FolderLocks locks(folders);
  RecoverCommits(locks);

  Journal journal;
  for (const auto& file : files_) {
    if (auto entry = file->Plan(file == files_.back())) journal.entries.push_back(*entry);
  }
  std::ranges::sort(folders);
  folders.erase(std::ranges::unique(folders).begin(), folders.end());
  // A single rename is never cut short midway.
  JournalCopies copies;
  if (journal.entries.size() > 1 && !copies.Write(journal, folders)) {
    reason_ = copies.Error();
    return false;
  }

  if (!std::ranges::all_of(files_, &File::MoveIntoPlace)) {
    wxString reason = Error();
    for (const auto& file : files_) {
      file->RestoreOld();
      reason += file->StrandedNote();
    }
    // The next commit or opening of these files puts them together again.
    if (!std::ranges::all_of(files_, &File::IsRestored)) copies.Keep();
    reason_ = reason;
    return false;
  }

  for (const auto& file : files_) {
    SyncFolder(file->Target().parent_path());
    file->DropOld();
  }
  return true;
}

void StagedFiles::RecoverInterrupted(const wxString& path) {
  FolderLocks locks({FollowLinks(path).parent_path()});
  RecoverCommits(locks);
}

wxString StagedFiles::Error() const {
  if (!reason_.empty()) return reason_;
  for (const auto& file : files_) {
    if (wxString error = file->Error(); !error.empty()) return error;
  }
  return {};
}
