#include "util/CommitJournal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileNames.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace fs = std::filesystem;

namespace staging {

std::string Journal::Bytes() const {
  std::string bytes;
  const auto add = [&](std::string_view field) { (bytes += field) += '\0'; };
  add(kMark);
  add(std::to_string(copies.size()));
  for (const fs::path& copy : copies) add(copy.native());
  add(std::to_string(entries.size()));
  for (const Entry& entry : entries) {
    for (const fs::path* path : {&entry.target, &entry.temporary, &entry.old}) add(path->native());
    add(std::to_string(entry.old_inode));
    add(std::to_string(entry.new_inode));
  }
  add(kEnd);
  return bytes;
}

std::optional<Journal> Journal::Parse(std::string_view bytes) {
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

ino_t InodeOf(const fs::path& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_ino : 0;
}

namespace {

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
    if (!IsPlainPath(entry.target) || !IsStagingName(entry.temporary, folder, ".new") ||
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
    State state{
        .new_waits = InodeOf(entry.temporary) == entry.new_inode,
        .target_is_new = target == entry.new_inode,
        .target_is_old = entry.old_inode != 0 && target == entry.old_inode,
        .target_absent = !fs::exists(fs::symlink_status(entry.target, error)),
        .old_kept = !entry.old.empty() && InodeOf(entry.old) == entry.old_inode,
    };
    finishable =
        finishable &&
        (state.target_is_new ||
         (state.new_waits && (state.target_is_old ||
                              (state.target_absent && (entry.old_inode == 0 || state.old_kept)))));
    states.push_back(state);
  }
  // The file renamed last is new only once every rename is done: what changed since is later.
  finishable = finishable || (!states.empty() && states.back().target_is_new);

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
      if (states[i].new_waits && std::rename(entry.temporary.c_str(), entry.target.c_str()) != 0) {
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
    const bool target_is_new = target == entry.new_inode;
    const bool old_kept = !entry.old.empty() && InodeOf(entry.old) == entry.old_inode;
    std::error_code error;
    const bool ours = target_is_new || (entry.old_inode != 0 && target == entry.old_inode) ||
                      !fs::exists(fs::symlink_status(entry.target, error));
    if (old_kept && ours) {
      if (std::rename(entry.old.c_str(), entry.target.c_str()) != 0) return refused(entry.target);
      // Renaming does nothing when both names are links to one file.
      unlink(entry.old.c_str());
    } else if (old_kept) {
      left_aside += "\nThe earlier contents of " + Quoted(entry.target) + " are in " +
                    Quoted(entry.old) + ".";
    } else if (entry.old_inode == 0 && target_is_new && unlink(entry.target.c_str()) != 0 &&
               errno != ENOENT) {
      return refused(entry.target);
    }
    // The new contents go only once the old are back.
    if (InodeOf(entry.temporary) == entry.new_inode) unlink(entry.temporary.c_str());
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

}  // namespace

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

JournalCopies::~JournalCopies() {
  for (const auto& [path, descriptor] : copies_) {
    if (!kept_) unlink(path.c_str());
    close(descriptor);
  }
}

bool JournalCopies::Write(Journal journal, const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) {
    journal.copies.push_back(UnusedNameBeside(folder / "journal", kJournalExtension));
  }
  const std::string bytes = journal.Bytes();
  for (const fs::path& path : journal.copies) {
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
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

bool JournalCopies::Fail() {
  error_ = errno;
  return false;
}

}  // namespace staging
