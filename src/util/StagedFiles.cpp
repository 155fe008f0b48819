#include "util/StagedFiles.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileNames.h"
#include "util/FileWriteBuffer.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace fs = std::filesystem;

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

/// The file that writing to `path` would change, even where a link points to none yet.
fs::path FollowLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int links = 0; links < kMostLinks && fs::is_symlink(path, error); ++links) {
    path = path.parent_path() / fs::read_symlink(path, error);
  }
  return InItsFolder(path);
}

/// This machine's name as it may stand in a file name, or empty when it has none. A folder may be
/// shared with other machines, whose process ids mean nothing here.
const std::string& HostName() {
  static const std::string name = [] {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return std::string();
    return StagedFiles::MachineTag(host);
  }();
  return name;
}

constexpr std::string_view kPrefix = ".plexa-";

/// A free name beside `target`: `.plexa-HOST-PID-COUNT` and the extension. It does not hold the
/// target's name, which may be as long as a name can be.
fs::path UnusedNameBeside(const fs::path& target, const char* extension) {
  static std::atomic<unsigned> counter = 0;
  for (;;) {
    const fs::path path =
        target.parent_path() / (std::string(kPrefix) + HostName() + "-" + std::to_string(getpid()) +
                                "-" + std::to_string(counter++) + extension);
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(path, ignored))) return path;
  }
}

/// The process of this machine that named a temporary with `UnusedNameBeside`, or nothing for
/// another name, or one made on another machine.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view extension) {
  const std::string& host = HostName();
  if (host.empty() || !name.starts_with(kPrefix) || !name.ends_with(extension)) {
    return std::nullopt;
  }
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - extension.size());
  if (!name.starts_with(host) || name.substr(host.size(), 1) != "-") return std::nullopt;
  name.remove_prefix(host.size() + 1);
  const auto is_number = [](std::string_view digits) {
    return !digits.empty() &&
           std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || !is_number(name.substr(0, dash)) ||
      !is_number(name.substr(dash + 1))) {
    return std::nullopt;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  return error == std::errc() && pid > 0 ? std::optional(pid) : std::nullopt;
}

/// Takes a lock of that kind on the whole file for as long as the open file description lives,
/// whichever process it passes to. With `wait`, waits for a lock of another to go.
bool LockWhole(int descriptor, short kind, bool wait) {
  struct flock lock = {};
  lock.l_type = kind;
  lock.l_whence = SEEK_SET;
  return fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// Removes the file if no writer holds it, and says whether it did.
bool RemoveUnlessHeld(const fs::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened;
  struct stat named;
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
/// contents kept aside during a commit stay, since they may be the only copy.
void RemoveAbandonedTemporaries(const fs::path& folder) {
  std::error_code error;
  for (auto entry = fs::directory_iterator(folder, error);
       !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::optional<pid_t> writer = WriterOf(entry->path().filename().native(), ".new");
    if (!writer || *writer == getpid()) continue;
    // Where the process runs under another user, the answer is "not permitted". A writer that held
    // no lock may still run under that id.
    if (kill(*writer, 0) == 0 || errno != ESRCH) continue;
    RemoveUnlessHeld(entry->path());
  }
}

/// Makes the renames last through a power cut. Some file systems cannot, and the files are in place
/// either way.
void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

constexpr char kJournalExtension[] = ".commit";

/// An exclusive lock on a folder while it lives, under which commits into the folder and the
/// recovery of those cut short take turns, in this process and in others.
class FolderLock {
 public:
  /// Without `wait`, gives up at once when another holds the lock. A folder that cannot be locked,
  /// as on some network file systems, counts as locked.
  FolderLock(const fs::path& folder, bool wait)
      : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    int result = 0;
    do {
      result = flock(descriptor_, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    taken_by_other_ = result != 0 && errno == EWOULDBLOCK;
  }
  ~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return !taken_by_other_; }

 private:
  int descriptor_;
  bool taken_by_other_ = false;
};

/// The locks of several folders, taken in the order of their paths so that two sets that share
/// folders never wait for each other in a circle.
class FolderLocks {
 public:
  explicit FolderLocks(std::vector<fs::path> folders) {
    std::ranges::sort(folders);
    for (const fs::path& folder : folders) {
      if (!locks_.contains(folder))
        locks_.emplace(folder, std::make_unique<FolderLock>(folder, true));
    }
  }

  /// Adds a folder's lock only if it can be had at once, since waiting for it could close a circle.
  bool TryAdd(const fs::path& folder) {
    if (locks_.contains(folder)) return true;
    auto lock = std::make_unique<FolderLock>(folder, false);
    if (!lock->Held()) return false;
    locks_.emplace(folder, std::move(lock));
    return true;
  }

  std::vector<fs::path> Folders() const {
    std::vector<fs::path> folders;
    for (const auto& [folder, lock] : locks_) folders.push_back(folder);
    return folders;
  }

 private:
  std::map<fs::path, std::unique_ptr<FolderLock>> locks_;
};

/// What a commit is about to do, written into every folder of its set before its first rename, so
/// that a commit cut short there can be finished or undone.
struct Journal {
  /// A removal has no temporary and no new inode.
  struct Entry {
    fs::path target;
    fs::path temporary;
    fs::path old;         ///< Empty when the target did not exist.
    ino_t old_inode = 0;  ///< Of the target before the commit.
    ino_t new_inode = 0;  ///< Of the temporary, and of the target once it has been renamed.
  };

  std::vector<fs::path> copies;
  std::vector<Entry> entries;

  /// Fields end in a zero byte, which no path holds; the last mark tells a whole journal.
  std::string Bytes() const {
    std::string bytes;
    const auto add = [&](std::string_view field) { (bytes += field) += '\0'; };
    add(kMark);
    add(std::to_string(copies.size()));
    for (const fs::path& copy : copies) add(copy.native());
    add(std::to_string(entries.size()));
    for (const Entry& entry : entries) {
      for (const fs::path* path : {&entry.target, &entry.temporary, &entry.old})
        add(path->native());
      add(std::to_string(entry.old_inode));
      add(std::to_string(entry.new_inode));
    }
    add(kEnd);
    return bytes;
  }

  /// Nothing for a journal that was not written whole.
  static std::optional<Journal> Parse(std::string_view bytes) {
    std::vector<std::string_view> fields;
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\0');
      if (end == std::string_view::npos) return std::nullopt;
      fields.push_back(bytes.substr(0, end));
      bytes.remove_prefix(end + 1);
    }
    std::size_t next = 0;
    const auto field = [&]() -> std::optional<std::string_view> {
      if (next >= fields.size()) return std::nullopt;
      return fields[next++];
    };
    const auto number = [&]() -> std::optional<std::uint64_t> {
      const std::optional<std::string_view> text = field();
      std::uint64_t value = 0;
      if (!text || text->empty() ||
          std::from_chars(text->data(), text->data() + text->size(), value).ptr !=
              text->data() + text->size()) {
        return std::nullopt;
      }
      return value;
    };
    if (field() != kMark) return std::nullopt;
    Journal journal;
    const std::optional<std::uint64_t> copies = number();
    for (std::uint64_t i = 0; copies && i < *copies && i < fields.size(); ++i) {
      const auto copy = field();
      if (!copy) return std::nullopt;
      journal.copies.emplace_back(*copy);
    }
    const std::optional<std::uint64_t> entries = number();
    for (std::uint64_t i = 0; entries && i < *entries && i < fields.size(); ++i) {
      Entry entry;
      for (fs::path* path : {&entry.target, &entry.temporary, &entry.old}) {
        const auto text = field();
        if (!text) return std::nullopt;
        *path = *text;
      }
      const auto old_inode = number();
      const auto new_inode = number();
      if (!old_inode || !new_inode) return std::nullopt;
      entry.old_inode = *old_inode;
      entry.new_inode = *new_inode;
      journal.entries.push_back(std::move(entry));
    }
    if (!copies || !entries || journal.copies.size() != *copies ||
        journal.entries.size() != *entries || field() != kEnd || next != fields.size()) {
      return std::nullopt;
    }
    return journal;
  }

  static constexpr std::string_view kMark = "plexa commit 1";
  static constexpr std::string_view kEnd = "end";
};

/// The inode of a plain file, or of a link that a set removes, or 0 when there is none.
ino_t InodeOf(const fs::path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode))
             ? status.st_ino
             : 0;
}

wxString Quoted(const fs::path& path) {
  return "\"" + GenUtils::FromFileBytes(path.native()) + "\"";
}

wxString ListOfFiles(const std::vector<Journal::Entry>& entries) {
  wxString list;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) list += i + 1 == entries.size() ? " and " : ", ";
    list += Quoted(entries[i].target);
  }
  return list;
}

/// A path as a commit writes it into its journal: absolute, with no "." or ".." on its way.
bool IsPlainPath(const fs::path& path) {
  return path.is_absolute() && path.has_filename() && path == path.lexically_normal() &&
         std::ranges::none_of(path,
                              [](const fs::path& part) { return part == "." || part == ".."; });
}

/// Whether `path` is a name that `UnusedNameBeside` gives, in `folder`.
bool IsStagingName(const fs::path& path, const fs::path& folder, std::string_view extension) {
  const std::string name = path.filename().native();
  return IsPlainPath(path) && path.parent_path() == folder && name.starts_with(kPrefix) &&
         name.ends_with(extension) && name.size() > kPrefix.size() + extension.size();
}

/// Whether the journal at `own` may be what a commit wrote: it is among its copies, each of its
/// copies, temporaries and old contents bears a name that a commit gives, in a folder of the set,
/// and every target is a plain path. Any other is not ours to follow, since a recovery renames and
/// removes what its journal names.
bool IsOwnJournal(const Journal& journal, const fs::path& own) {
  std::vector<fs::path> copy_folders;
  for (const fs::path& copy : journal.copies) {
    if (!IsStagingName(copy, copy.parent_path(), kJournalExtension)) return false;
    copy_folders.push_back(copy.parent_path());
  }
  std::vector<fs::path> target_folders;
  for (const Journal::Entry& entry : journal.entries) {
    const fs::path folder = entry.target.parent_path();
    const bool removal = entry.temporary.empty() && entry.new_inode == 0;
    if (!IsPlainPath(entry.target) ||
        (!removal && !IsStagingName(entry.temporary, folder, ".new")) ||
        (!entry.old.empty() && !IsStagingName(entry.old, folder, ".old"))) {
      return false;
    }
    target_folders.push_back(folder);
  }
  for (std::vector<fs::path>* folders : {&copy_folders, &target_folders}) {
    std::ranges::sort(*folders);
    folders->erase(std::ranges::unique(*folders).begin(), folders->end());
  }
  return std::ranges::find(journal.copies, own) != journal.copies.end() &&
         copy_folders == target_folders;
}

/// What a recovery did, for the user, and whether it is over, or is to be tried again.
struct Recovery {
  wxString told;
  bool over = true;
};

/// Puts a set whose commit was cut short together again: with its new files where every one of
/// them is still there, or where the commit made all of its renames, else with its old ones. A
/// file that has changed since is left as it is, and what it leaves aside is named. Where the
/// folder refuses a rename, nothing more is changed, and the journal stays for the next try.
Recovery Recover(const Journal& journal) {
  struct State {
    bool new_waits;  ///< The temporary is still there.
    bool target_is_new;
    bool target_is_old;
    bool target_absent;
    bool old_kept;  ///< The old contents lie under their second name.
  };
  std::vector<State> states;
  bool finishable = true;
  for (const Journal::Entry& entry : journal.entries) {
    const ino_t target = InodeOf(entry.target);
    std::error_code error;
    const bool target_absent = !fs::exists(fs::symlink_status(entry.target, error));
    // A removal can always be made, and its new state is no file.
    const bool removal = entry.temporary.empty();
    State state{
        .new_waits = removal || InodeOf(entry.temporary) == entry.new_inode,
        .target_is_new = removal ? target_absent : target == entry.new_inode,
        .target_is_old = entry.old_inode != 0 && target == entry.old_inode,
        .target_absent = target_absent,
        .old_kept = !entry.old.empty() && InodeOf(entry.old) == entry.old_inode,
    };
    finishable =
        finishable &&
        (state.target_is_new ||
         (state.new_waits && (state.target_is_old ||
                              (state.target_absent && (entry.old_inode == 0 || state.old_kept)))));
    states.push_back(state);
  }
  // The file renamed last is new only once every rename is done: what changed since is later. A
  // removal's target may have been missing from the start.
  finishable = finishable || (!states.empty() && !journal.entries.back().temporary.empty() &&
                              states.back().target_is_new);

  const wxString files = ListOfFiles(journal.entries);
  const auto refused = [&](const fs::path& path) {
    const wxString problem =
        GenUtils::FileProblem("Problem writing", GenUtils::FromFileBytes(path.native()), errno);
    return Recovery{"A save of " + files + " was cut short, and it could not be put right: " +
                        problem + "\nThat will be tried again when they are next opened or saved.",
                    false};
  };
  if (finishable) {
    for (std::size_t i = 0; i < states.size(); ++i) {
      const Journal::Entry& entry = journal.entries[i];
      if (entry.temporary.empty()) {
        if (states[i].target_is_old && unlink(entry.target.c_str()) != 0) {
          return refused(entry.target);
        }
      } else if (states[i].new_waits &&
                 std::rename(entry.temporary.c_str(), entry.target.c_str()) != 0) {
        return refused(entry.target);
      }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i].old_kept) unlink(journal.entries[i].old.c_str());
    }
    return {"A save of " + files +
            " was cut short. It has now been finished, so that the files belong together."};
  }

  wxString left_aside;
  for (const Journal::Entry& entry : journal.entries) {
    const ino_t target = InodeOf(entry.target);
    const bool removal = entry.temporary.empty();
    std::error_code error;
    const bool target_absent = !fs::exists(fs::symlink_status(entry.target, error));
    const bool target_is_new = removal ? target_absent : target == entry.new_inode;
    const bool old_kept = !entry.old.empty() && InodeOf(entry.old) == entry.old_inode;
    const bool ours =
        target_is_new || (entry.old_inode != 0 && target == entry.old_inode) || target_absent;
    if (old_kept && ours) {
      if (std::rename(entry.old.c_str(), entry.target.c_str()) != 0) return refused(entry.target);
      // Renaming does nothing when both names are links to one file.
      unlink(entry.old.c_str());
    } else if (old_kept) {
      left_aside += "\nThe earlier contents of " + Quoted(entry.target) + " are in " +
                    Quoted(entry.old) + ".";
    } else if (!removal && entry.old_inode == 0 && target_is_new &&
               unlink(entry.target.c_str()) != 0 && errno != ENOENT) {
      return refused(entry.target);
    }
    // The new contents go only once the old are back.
    if (!removal && InodeOf(entry.temporary) == entry.new_inode) unlink(entry.temporary.c_str());
  }
  return {"A save of " + files +
          " was cut short. It has now been undone, so that the files are as "
          "they were before it." +
          left_aside};
}

/// The bytes of a journal, or nothing for a file far larger than any commit writes.
std::optional<std::string> ReadJournal(int descriptor, const struct stat& opened) {
  constexpr off_t kMostBytes = 16 << 20;
  if (opened.st_size > kMostBytes) return std::nullopt;
  std::string bytes;
  char block[4096];
  for (ssize_t got;
       bytes.size() <= kMostBytes && (got = read(descriptor, block, sizeof block)) > 0;)
    bytes.append(block, got);
  if (bytes.size() > kMostBytes) return std::nullopt;
  return bytes;
}

/// Whether the file is a copy of the journal `bytes`.
bool HoldsJournal(const fs::path& copy, const std::string& bytes) {
  const int descriptor = open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat opened;
  const bool same = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                    ReadJournal(descriptor, opened) == bytes;
  close(descriptor);
  return same;
}

/// Finishes or undoes the commit of the journal found at `own`, in its folders that still hold a
/// copy of it: from one whose copy has gone, a recovery has already taken it away, and the journal
/// alone is no proof that its files there are of the set.
void RecoverFromJournal(Journal journal, const std::string& bytes, const fs::path& own,
                        FolderLocks& locks) {
  std::vector<fs::path> copies;
  for (const fs::path& copy : journal.copies) {
    if (copy == own || HoldsJournal(copy, bytes)) copies.push_back(copy);
  }
  std::erase_if(journal.entries, [&](const Journal::Entry& entry) {
    return std::ranges::none_of(copies, [&](const fs::path& copy) {
      return copy.parent_path() == entry.target.parent_path();
    });
  });
  const auto lockable = [&](const Journal::Entry& entry) {
    return locks.TryAdd(entry.target.parent_path());
  };
  if (!std::ranges::all_of(journal.entries, lockable)) return;
  const Recovery recovery = Recover(journal);
  if (recovery.over) {
    for (const fs::path& copy : copies) unlink(copy.c_str());
  }
  for (const fs::path& other : locks.Folders()) SyncFolder(other);
  UserMessages::Notice(recovery.told);
}

/// Finishes or undoes each commit that was cut short with a journal in a folder of `locks`, and
/// tells the user which. A journal that its commit still holds is left to it; so is one whose set
/// reaches into a folder that another holds now.
void RecoverCommits(FolderLocks& locks) {
  for (const fs::path& folder : locks.Folders()) {
    std::error_code error;
    std::vector<fs::path> journals;
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
      const std::string name = entry->path().filename().native();
      if (name.starts_with(kPrefix) && name.ends_with(kJournalExtension)) {
        journals.push_back(entry->path());
      }
    }
    for (const fs::path& path : journals) {
      // Where a file system has no locks, a commit of another process of this machine that still
      // runs is told by its process.
      const std::optional<pid_t> writer = WriterOf(path.filename().native(), kJournalExtension);
      if (writer && *writer != getpid() && (kill(*writer, 0) == 0 || errno != ESRCH)) continue;
      const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (descriptor < 0) continue;
      struct stat opened;
      struct stat named;
      // A commit that runs holds its journal. Once this holds it, no commit can take it back.
      if (LockWhole(descriptor, F_RDLCK, false) && fstat(descriptor, &opened) == 0 &&
          lstat(path.c_str(), &named) == 0 && IsSameFile(opened, named)) {
        const std::optional<std::string> bytes = ReadJournal(descriptor, opened);
        std::optional<Journal> journal;
        if (bytes) journal = Journal::Parse(*bytes);
        if (bytes && !journal) {
          // Written in part, so before any rename: the files are as they were.
          unlink(path.c_str());
        } else if (journal && IsOwnJournal(*journal, path)) {
          RecoverFromJournal(*journal, *bytes, path, locks);
        }
      }
      close(descriptor);
    }
  }
}

/// The copies of a commit's journal on disk, held for as long as it runs, and removed when it is
/// over unless `Keep` leaves them to a later recovery.
class JournalCopies {
 public:
  ~JournalCopies() {
    for (const auto& [path, descriptor] : copies_) {
      if (!kept_) unlink(path.c_str());
      close(descriptor);
    }
  }

  /// Every copy is on disk when this returns true; otherwise none is.
  [[nodiscard]] bool Write(Journal journal, const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
      journal.copies.push_back(UnusedNameBeside(folder / "journal", kJournalExtension));
    }
    const std::string bytes = journal.Bytes();
    for (const fs::path& path : journal.copies) {
      const int descriptor =
          open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
      if (descriptor < 0) return Fail();
      copies_.emplace_back(path, descriptor);
      // Held, so that no recovery takes it for that of a commit cut short.
      LockWhole(descriptor, F_WRLCK, true);
      std::string_view rest = bytes;
      while (!rest.empty()) {
        const ssize_t written = write(descriptor, rest.data(), rest.size());
        if (written <= 0) return Fail();
        rest.remove_prefix(written);
      }
      if (fsync(descriptor) != 0) return Fail();
    }
    for (const fs::path& folder : folders) SyncFolder(folder);
    return true;
  }

  void Keep() { kept_ = true; }

  int Error() const { return error_; }

 private:
  bool Fail() {
    error_ = errno;
    return false;
  }

  std::vector<std::pair<fs::path, int>> copies_;
  bool kept_ = false;
  int error_ = 0;
};

}  // namespace

/// One file of the set on its way from a temporary to its target.
class StagedFiles::File {
 public:
  enum class Kind { write, removal };

  /// A removal takes a link away, and leaves the file that it points to.
  File(const wxString& name, Kind kind)
      : name_(name),
        target_(kind == Kind::removal ? InItsFolder(GenUtils::NativePath(name))
                                      : FollowLinks(GenUtils::NativePath(name))),
        removal_(kind == Kind::removal),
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
    const bool replaces = stat(target_.c_str(), &old) == 0;
    if (!replaces && errno != ENOENT) return RefuseToOpen(errno);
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
    if (fstat(descriptor, &created) == 0) new_inode_ = created.st_ino;
    buffer_.Adopt(descriptor);

    // As far as this user and this file system allow.
    if (replaces) {
      if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        std::ignore = fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
      }
      fchmod(descriptor, old.st_mode & ACCESSPERMS);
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
  Journal::Entry Plan(bool renamed_last) {
    const ino_t old_inode = InodeOf(target_);
    // A removal keeps what it removes, however late it comes, since the rename that removes it is
    // also the one that can fail.
    if (removal_) {
      if (old_inode != 0) planned_old_ = UnusedNameBeside(target_, ".old");
      return {target_, {}, planned_old_, old_inode, 0};
    }
    keeps_old_ = !renamed_last;
    if (old_inode != 0 && keeps_old_) planned_old_ = UnusedNameBeside(target_, ".old");
    return {target_, temporary_, planned_old_, old_inode, new_inode_};
  }

  /// Keeps the old file under a second name until `DropOld` or `RestoreOld`.
  [[nodiscard]] bool MoveIntoPlace() {
    if (removal_) {
      if (!planned_old_.empty() && !Rename(target_, planned_old_)) return false;
      old_ = planned_old_;
      in_place_ = true;
      return true;
    }
    if (keeps_old_ && access(target_.c_str(), F_OK) == 0) {
      // With a hard link the target's name is never vacant; not every file system has them.
      const fs::path path = planned_old_.empty() ? UnusedNameBeside(target_, ".old") : planned_old_;
      if (link(target_.c_str(), path.c_str()) != 0 && !Rename(target_, path)) return false;
      old_ = path;
    }
    if (!Rename(temporary_, target_)) return false;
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
  fs::path temporary_;
  /// Holds the lock on the temporary once the buffer has closed its own descriptor.
  int held_ = -1;
  fs::path old_;
  fs::path planned_old_;
  bool keeps_old_ = true;
  ino_t new_inode_ = 0;
  FileWriteBuffer buffer_;
  std::ostream stream_;
  int open_error_ = 0;
  int rename_error_ = 0;
  bool in_place_ = false;
};

StagedFiles::StagedFiles() = default;
StagedFiles::~StagedFiles() = default;

std::ostream& StagedFiles::Open(const wxString& target) {
  return Add(std::make_unique<File>(target, File::Kind::write))->Stream();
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
      RecoverCommits(locks);
      RemoveAbandonedTemporaries(file->Target().parent_path());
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
  for (const auto& file : files_) journal.entries.push_back(file->Plan(file == files_.back()));
  std::ranges::sort(folders);
  folders.erase(std::ranges::unique(folders).begin(), folders.end());
  // A single rename is never cut short midway.
  JournalCopies copies;
  if (files_.size() > 1 && !copies.Write(journal, folders)) {
    reason_ = GenUtils::FileProblem("Problem writing", files_.front()->Name(), copies.Error());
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
  FolderLocks locks({FollowLinks(GenUtils::NativePath(path)).parent_path()});
  RecoverCommits(locks);
}

std::string StagedFiles::MachineTag(std::string_view host_name) {
  // Every other byte becomes '_' and two hex digits, '_' among them, so no two names meet.
  std::string tag;
  for (const char c : host_name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '.' || c == '-') {
      tag += c;
    } else {
      constexpr char kDigits[] = "0123456789abcdef";
      tag += {'_', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return tag;
}

wxString StagedFiles::Error() const {
  if (!reason_.empty()) return reason_;
  for (const auto& file : files_) {
    if (wxString error = file->Error(); !error.empty()) return error;
  }
  return {};
}
