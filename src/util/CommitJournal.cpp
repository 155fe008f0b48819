#include "util/CommitJournal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileNames.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace fs = std::filesystem;

namespace staging {

namespace {

/// A commit journals a set of a few files, a layer's and perhaps a table's, by names of at most 255
/// bytes each: a few kilobytes, and this is ten times the most that tens of such files take. A
/// larger file was not written by a commit, and reading it would only cost time and memory.
constexpr off_t kMostJournalBytes = 64 << 10;

/// A name as a commit writes it into a journal relative to its folder: a file name, after as many
/// ".." as lead to the folder of another copy, and nothing else.
bool IsPlainRelativePath(const fs::path& path) {
  bool past_parents = false;
  for (const fs::path& part : path) {
    if (part == "." || part.empty() || (part == ".." && past_parents)) return false;
    past_parents = past_parents || part != "..";
  }
  return past_parents && !path.is_absolute() && path.has_filename();
}

}  // namespace

std::string Journal::Bytes(const fs::path& folder) const {
  std::string bytes;
  const auto add = [&](std::string_view field) { (bytes += field) += '\0'; };
  const auto add_path = [&](const fs::path& path) {
    add(path.empty() ? std::string() : path.lexically_relative(folder).native());
  };
  add(kMark);
  add(std::to_string(copies.size()));
  for (const fs::path& copy : copies) add_path(copy);
  add(std::to_string(entries.size()));
  for (const Entry& entry : entries) {
    for (const fs::path* path : {&entry.target, &entry.temporary, &entry.old}) add_path(*path);
    add(std::to_string(entry.old_inode));
    add(std::to_string(entry.new_inode));
  }
  add(kEnd);
  return bytes;
}

std::optional<Journal> Journal::Parse(std::string_view bytes, const fs::path& folder) {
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
  const std::optional<std::string_view> mark = field();
  const bool relative = mark == kMark;
  if (!relative && mark != kEarlierMark) return std::nullopt;
  // An absolute path stays as it is written, for the checks of a recovery to judge.
  const auto path = [&](bool may_be_empty) -> std::optional<fs::path> {
    const std::optional<std::string_view> text = field();
    if (!text || (text->empty() && !may_be_empty)) return std::nullopt;
    if (text->empty() || !relative) return fs::path(*text);
    const fs::path named(*text);
    if (!IsPlainRelativePath(named)) return std::nullopt;
    return (folder / named).lexically_normal();
  };
  Journal journal;
  const std::optional<std::uint64_t> copies = number();
  for (std::uint64_t i = 0; copies && i < *copies && i < fields.size(); ++i) {
    const auto copy = path(false);
    if (!copy) return std::nullopt;
    journal.copies.push_back(*copy);
  }
  const std::optional<std::uint64_t> entries = number();
  for (std::uint64_t i = 0; entries && i < *entries && i < fields.size(); ++i) {
    Entry entry;
    for (fs::path* name : {&entry.target, &entry.temporary, &entry.old}) {
      // A removal has no temporary.
      const auto text = path(name != &entry.target);
      if (!text) return std::nullopt;
      *name = *text;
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

/// A few of the files, and how many more: a journal may name hundreds, and a folder may hold as
/// many journals.
wxString ListOf(const std::vector<fs::path>& paths) {
  constexpr std::size_t kMostNamed = 4;
  const std::size_t named = paths.size() <= kMostNamed ? paths.size() : kMostNamed - 1;
  wxString list;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += i + 1 == paths.size() ? " and " : ", ";
    list += Quoted(paths[i]);
  }
  if (named < paths.size()) list += " and " + std::to_string(paths.size() - named) + " more";
  return list;
}

wxString ListOfFiles(const std::vector<Journal::Entry>& entries) {
  std::vector<fs::path> targets;
  for (const Journal::Entry& entry : entries) targets.push_back(entry.target);
  return ListOf(targets);
}

/// A path as a recovery follows it: absolute, with no "." or ".." on its way.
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

/// Whether the entry is one of a removal, as a commit records it: no temporary and no new inode,
/// and the removed file kept aside under a second name, with its inode. Nothing else has an entry
/// without a new inode.
bool IsRemoval(const Journal::Entry& entry) {
  return entry.temporary.empty() && entry.new_inode == 0 && !entry.old.empty() &&
         entry.old_inode != 0;
}

/// Whether the journal at `own` may be what a commit wrote: it is among its copies, each of its
/// copies, temporaries and old contents bears a name that a commit gives, in a folder of the set,
/// every target is a plain path, no path is named twice, and its inodes are such as a commit
/// records. Any other is not ours to follow, since a recovery renames and removes what its journal
/// names.
bool IsOwnJournal(const Journal& journal, const fs::path& own) {
  // A commit writes a journal only for a set of two or more files.
  if (journal.entries.size() < 2) return false;
  std::set<fs::path> named;
  const auto once = [&](const fs::path& path) { return path.empty() || named.insert(path).second; };
  std::vector<fs::path> copy_folders;
  for (const fs::path& copy : journal.copies) {
    if (!IsStagingName(copy, copy.parent_path(), kJournalExtension) || !once(copy)) return false;
    copy_folders.push_back(copy.parent_path());
  }
  std::vector<fs::path> target_folders;
  for (const Journal::Entry& entry : journal.entries) {
    const fs::path folder = entry.target.parent_path();
    if (!IsPlainPath(entry.target) ||
        (!IsRemoval(entry) && !IsStagingName(entry.temporary, folder, ".new")) ||
        (!entry.old.empty() && !IsStagingName(entry.old, folder, ".old")) ||
        (!IsRemoval(entry) && entry.new_inode == 0) ||
        (!entry.old.empty() && entry.old_inode == 0) || !once(entry.target) ||
        !once(entry.temporary) || !once(entry.old)) {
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
  bool left_alone = false;  ///< Nothing was changed, nor will be on the next try.
  bool of_others = false;   ///< Left alone since another user could have written what it relies on.
};

/// Why the file at `status`, `named` so for the user, may not be what a commit of this user's left:
/// another user owns it, or others may write it. Empty where it is this user's alone. A folder that
/// others may write lets them plant anything beside the user's files, with the user's inodes in it,
/// since a listing shows them; only what the user alone can have written bears out a journal. A
/// link cannot be written, only replaced by whoever may write its folder. With `users_mode`, the
/// file has permissions that the user gave it, and only its owner counts.
wxString NotTheUsersAlone(const struct stat& status, const wxString& named,
                          bool users_mode = false) {
  if (status.st_uid != geteuid()) return "another user owns " + named;
  if (!users_mode && !S_ISLNK(status.st_mode) && (status.st_mode & (S_IWGRP | S_IWOTH))) {
    return "other users may write " + named;
  }
  return {};
}

/// Whether the user is yet to hear of the journal at `path`, which stays as it is: once is enough,
/// while it does not change.
bool FirstTold(const fs::path& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return true;
  static std::mutex mutex;
  static std::set<std::tuple<dev_t, ino_t, off_t, std::int64_t, long>> told;
  const std::lock_guard lock(mutex);
  return told
      .emplace(status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
               status.st_mtim.tv_nsec)
      .second;
}

/// For a journal that is not followed, for `why`: nothing has been changed.
Recovery LeftAlone(const Journal& journal, const fs::path& own,
                   const wxString& why = "those files do not match it", bool of_others = false) {
  return {"There is a record of a save of " + ListOfFiles(journal.entries) +
              " that was cut short, in " + Quoted(own) + ", but " + why +
              ". None of them has been changed.",
          false, true, of_others};
}

/// Whether `path` names a file that a commit made or kept aside: a plain file, not a link, with
/// the inode that its journal recorded, on `device`, and with at most `most_names` names. An
/// inode of 0 is recorded for no file. `link` asks the same of a link instead.
bool IsCommitFile(const fs::path& path, ino_t recorded, dev_t device,
                  nlink_t most_names = static_cast<nlink_t>(-1), bool link = false) {
  struct stat status;
  return recorded != 0 && lstat(path.c_str(), &status) == 0 &&
         (link ? S_ISLNK(status.st_mode) : S_ISREG(status.st_mode)) && status.st_ino == recorded &&
         status.st_dev == device && status.st_nlink <= most_names;
}

/// Where an entry's files stand, as far as the files themselves show.
struct State {
  bool new_waits;  ///< The temporary is still there.
  bool target_is_new;
  bool target_is_old;
  bool target_absent;
  bool old_kept;  ///< The old contents lie under their second name.
  bool removal = false;
  /// A removed link lies under its second name. It is taken away with a finished removal, but never
  /// put back: a link given a name may lead a later save anywhere, and a sender may plant one.
  bool old_link_kept = false;

  /// Whether the target is a file that a recovery may rename over or remove.
  bool TargetIsOurs() const { return target_is_new || target_is_old || target_absent; }
  /// Whether any file of the entry shows that the commit made it. A removal's absent target shows
  /// nothing: anyone can leave a file out.
  bool Shown() const {
    return new_waits || (target_is_new && !removal) || target_is_old || old_kept;
  }
  /// Whether the entry shows that its rename, the last of the commit, was made.
  bool ShowsRenamed() const { return target_is_new && (!removal || old_kept); }
};

/// The device of an entry's folder, and whether its target is absent.
struct Place {
  dev_t device;
  bool target_absent;
};

/// Nothing where the entry's folder cannot be seen, or its target cannot be told.
std::optional<Place> PlaceOf(const Journal::Entry& entry) {
  struct stat folder;
  if (lstat(entry.target.parent_path().c_str(), &folder) != 0) return std::nullopt;
  struct stat target;
  const bool target_absent = lstat(entry.target.c_str(), &target) != 0;
  if (target_absent && errno != ENOENT) return std::nullopt;
  return Place{folder.st_dev, target_absent};
}

/// Nothing where the entry's folder cannot be seen, or its target cannot be told.
std::optional<State> Look(const Journal::Entry& entry) {
  const std::optional<Place> place = PlaceOf(entry);
  if (!place) return std::nullopt;
  const auto [device, target_absent] = *place;
  // A temporary never has a second name; an old copy has the target's while it is kept.
  return State{
      .new_waits = IsCommitFile(entry.temporary, entry.new_inode, device, 1),
      .target_is_new = IsCommitFile(entry.target, entry.new_inode, device),
      .target_is_old = IsCommitFile(entry.target, entry.old_inode, device),
      .target_absent = target_absent,
      .old_kept = !entry.old.empty() && IsCommitFile(entry.old, entry.old_inode, device),
  };
}

/// Where a removal's files stand: its new state is no file, and it waits to be made while the
/// target is still the old file, which finishing it removes. Only the files of the old inode show
/// it, and only with one name each: a removal renames, and never gives its old file a second name.
/// The old file may be a link, which finishing removes, and never what it points to.
std::optional<State> LookAtRemoval(const Journal::Entry& entry) {
  const std::optional<Place> place = PlaceOf(entry);
  if (!place) return std::nullopt;
  const auto [device, target_absent] = *place;
  const bool target_is_old = IsCommitFile(entry.target, entry.old_inode, device, 1) ||
                             IsCommitFile(entry.target, entry.old_inode, device, 1, true);
  return State{
      .new_waits = target_is_old,
      .target_is_new = target_absent,
      .target_is_old = target_is_old,
      .target_absent = target_absent,
      .old_kept = IsCommitFile(entry.old, entry.old_inode, device, 1),
      .removal = true,
      .old_link_kept = IsCommitFile(entry.old, entry.old_inode, device, 1, true),
  };
}

/// Whether the entry's temporary has the owner and permissions of the old file that it is to
/// replace, which is still in place.
bool TakesTargetsPermissions(const Journal::Entry& entry, const State& state) {
  struct stat temporary;
  struct stat target;
  return state.target_is_old && lstat(entry.temporary.c_str(), &temporary) == 0 &&
         lstat(entry.target.c_str(), &target) == 0 && temporary.st_uid == target.st_uid &&
         (temporary.st_mode & ACCESSPERMS) == (target.st_mode & ACCESSPERMS);
}

/// Why a file that the recovery of the entry relies on, as `state` shows it, may have been written
/// by another user; empty where none may.
/// An old copy is the user's old file: whoever may write it may write the file that it stood for,
/// and it is put back only where that stood, so only its owner counts. A temporary that has the
/// owner and permissions of the old file that it is to replace, as a commit gives them just before
/// its rename, may be written by no one who may not write that file.
wxString NotTheUsersAlone(const Journal::Entry& entry, const State& state) {
  const auto look = [](const fs::path& path, bool users_mode) -> wxString {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) return {};
    return NotTheUsersAlone(status, Quoted(path) + ", which it names", users_mode);
  };
  wxString why;
  if (state.new_waits && !state.removal && !TakesTargetsPermissions(entry, state)) {
    why = look(entry.temporary, false);
  }
  if (why.empty() && (state.old_kept || state.old_link_kept)) why = look(entry.old, true);
  return why;
}

/// Gives a temporary the owner and permissions of the old file that it is to replace, as its commit
/// would have just before its rename, as far as this user allows. A new file has nothing beside it
/// to show its permissions, and stays its owner's alone.
void GiveTargetsPermissions(const Journal::Entry& entry) {
  struct stat target;
  if (lstat(entry.target.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return;
  const int descriptor =
      open(entry.temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat opened;
  if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
      opened.st_ino == entry.new_inode) {
    GivePermissions(descriptor, target.st_uid, target.st_gid, target.st_mode,
                    AccessListOf(entry.target));
  }
  close(descriptor);
}

/// Makes the entry's change that still waits: renames its temporary over the target, or for a
/// removal removes the target, which is still the old file.
bool MakeWaitingChange(const Journal::Entry& entry, const State& state) {
  if (!state.new_waits) return true;
  if (state.removal) return unlink(entry.target.c_str()) == 0 || errno == ENOENT;
  if (state.target_is_old) GiveTargetsPermissions(entry);
  return std::rename(entry.temporary.c_str(), entry.target.c_str()) == 0;
}

/// Puts a set whose commit was cut short together again: with its new files where every one of
/// them is still there, or where the commit made all of its renames, else with its old ones. A
/// file that has changed since is left as it is, and what it leaves aside is named. Where the
/// folder refuses a rename, nothing more is changed, and the journal stays for the next try. A
/// journal whose files show nothing of its commit, or which would have a file of another renamed
/// over, is left with them as they are.
Recovery Recover(const Journal& journal, const fs::path& own) {
  std::vector<State> states;
  bool finishable = true;
  bool shown = false;
  for (const Journal::Entry& entry : journal.entries) {
    const std::optional<State> state = IsRemoval(entry) ? LookAtRemoval(entry) : Look(entry);
    if (!state) return LeftAlone(journal, own);
    finishable =
        finishable && (state->target_is_new ||
                       (state->new_waits &&
                        (state->target_is_old ||
                         (state->target_absent && (entry.old_inode == 0 || state->old_kept)))));
    shown = shown || state->Shown();
    states.push_back(*state);
  }
  if (!shown) return LeftAlone(journal, own);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const wxString why = NotTheUsersAlone(journal.entries[i], states[i]);
    if (!why.empty()) return LeftAlone(journal, own, why, true);
  }
  // The file renamed last is new only once every rename is done: what changed since is later.
  finishable = finishable || states.back().ShowsRenamed();
  if (finishable && std::ranges::any_of(states, [](const State& state) {
        return state.new_waits && !state.TargetIsOurs();
      })) {
    return LeftAlone(journal, own);
  }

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
      if (!MakeWaitingChange(entry, states[i])) return refused(entry.target);
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
      if (states[i].old_kept || states[i].old_link_kept) unlink(journal.entries[i].old.c_str());
    }
    return {"A save of " + files +
            " was cut short. It has now been finished, so that the files belong together."};
  }

  // Each file that is not as it was before the save, and why: only what was done is told.
  wxString not_back;
  bool changed = false;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Journal::Entry& entry = journal.entries[i];
    const State& state = states[i];
    if (state.old_kept && state.TargetIsOurs()) {
      if (std::rename(entry.old.c_str(), entry.target.c_str()) != 0) return refused(entry.target);
      // Renaming does nothing when both names are links to one file.
      unlink(entry.old.c_str());
      changed = true;
    } else if (entry.old_inode == 0 && (state.target_is_new || state.target_absent)) {
      if (state.target_is_new && unlink(entry.target.c_str()) != 0 && errno != ENOENT) {
        return refused(entry.target);
      }
      changed = changed || state.target_is_new;
    } else if (state.old_link_kept && state.target_absent) {
      not_back += "\n" + Quoted(entry.target) +
                  " was a link, and has not been put back; it is now " + Quoted(entry.old) + ".";
    } else if (state.target_absent) {
      not_back += "\n" + Quoted(entry.target) + " has not been put back.";
    } else if (state.target_is_new) {
      not_back += "\n" + Quoted(entry.target) +
                  " has the new contents of the save: its earlier ones could not be put back.";
    } else if (!state.target_is_old) {
      not_back +=
          "\n" + Quoted(entry.target) + " is not as the save left it, and has been left as it is.";
      if (state.old_kept) {
        not_back +=
            " So has " + Quoted(entry.old) + ", which the record names as its earlier contents.";
      }
    }
    // The new contents go only once the old are back.
    if (state.new_waits && !state.removal) {
      unlink(entry.temporary.c_str());
      changed = true;
    }
  }
  if (not_back.empty()) {
    return {
        "A save of " + files +
        " was cut short. It has now been undone, so that the files are as they were before it."};
  }
  // Files that show a commit of ours, none of which could be put back, are no proof of it.
  if (!changed) return LeftAlone(journal, own);
  return {"A save of " + files +
          " was cut short. It has now been undone, but not every file is as it was before it." +
          not_back};
}

/// A descriptor of the plain file at `path`, or -1 for anything else. No link is followed, and the
/// open never waits, as it would for a named pipe.
int OpenPlainFile(const fs::path& path, struct stat& opened) {
  struct stat named;
  if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return -1;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || !IsSameFile(opened, named)) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

/// The bytes of a journal, or nothing for a file larger than any commit writes.
std::optional<std::string> ReadJournal(int descriptor, const struct stat& opened) {
  if (opened.st_size > kMostJournalBytes) return std::nullopt;
  std::string bytes;
  char block[4096];
  for (ssize_t got;
       bytes.size() <= kMostJournalBytes && (got = read(descriptor, block, sizeof block)) > 0;)
    bytes.append(block, got);
  if (bytes.size() > kMostJournalBytes) return std::nullopt;
  return bytes;
}

/// Whether the file is a copy of `journal`.
bool HoldsJournal(const fs::path& copy, const Journal& journal) {
  struct stat opened;
  const int descriptor = OpenPlainFile(copy, opened);
  if (descriptor < 0) return false;
  const std::optional<std::string> bytes = ReadJournal(descriptor, opened);
  close(descriptor);
  return NotTheUsersAlone(opened, {}).empty() && bytes &&
         Journal::Parse(*bytes, copy.parent_path()) == journal;
}

/// Whether the bytes may be the start of a journal that a commit stopped writing: it has made no
/// rename yet.
bool IsStartOfJournal(std::string_view bytes) {
  return std::ranges::any_of(
      std::initializer_list{Journal::kMark, Journal::kEarlierMark}, [&](std::string_view mark) {
        const std::size_t size = std::min(bytes.size(), mark.size() + 1);
        return bytes.substr(0, size) == std::string(mark).append(1, '\0').substr(0, size);
      });
}

/// Finishes or undoes the commit of the journal found at `own`, in its folders that still hold a
/// copy of it: from one whose copy has gone, a recovery has already taken it away, and the journal
/// alone is no proof that its files there are of the set; nor is a copy that another user could
/// have written. Tells the user what was done, and leaves a journal left alone to the caller.
Recovery RecoverFromJournal(Journal journal, const fs::path& own, FolderLocks& locks) {
  std::vector<fs::path> copies;
  for (const fs::path& copy : journal.copies) {
    if (copy == own || HoldsJournal(copy, journal)) copies.push_back(copy);
  }
  std::erase_if(journal.entries, [&](const Journal::Entry& entry) {
    return std::ranges::none_of(copies, [&](const fs::path& copy) {
      return copy.parent_path() == entry.target.parent_path();
    });
  });
  const auto lockable = [&](const Journal::Entry& entry) {
    return locks.TryAdd(entry.target.parent_path());
  };
  if (!std::ranges::all_of(journal.entries, lockable)) return {{}, false};
  const Recovery recovery = Recover(journal, own);
  if (recovery.over) {
    for (const fs::path& copy : copies) unlink(copy.c_str());
  }
  if (recovery.left_alone) return recovery;
  for (const fs::path& other : locks.Folders()) SyncFolder(other);
  UserMessages::Notice(recovery.told);
  return recovery;
}

/// Tells the user in one notice of the journals of `folder` that were left alone, with the files
/// that they name, of which the user has not heard while they stayed as they are: an archive may
/// bring hundreds.
void TellLeftAlone(const fs::path& folder, std::vector<std::pair<fs::path, Recovery>> left) {
  std::erase_if(left, [](const auto& journal) { return !FirstTold(journal.first); });
  if (left.size() == 1) UserMessages::Notice(left.front().second.told);
  if (left.size() < 2) return;
  std::ranges::sort(left, {}, &std::pair<fs::path, Recovery>::first);
  std::vector<fs::path> unmatched;
  std::vector<fs::path> of_others;
  for (const auto& [journal, recovery] : left) {
    (recovery.of_others ? of_others : unmatched).push_back(journal.filename());
  }
  wxString told = "There are records of " + std::to_string(left.size()) +
                  " saves that were cut short, in " + Quoted(folder) +
                  ", and none of the files that they name has been changed.";
  if (!unmatched.empty()) told += "\nThose files do not match " + ListOf(unmatched) + ".";
  if (!of_others.empty()) {
    told += "\nOther users may have written " + ListOf(of_others) + ", or files that " +
            (of_others.size() == 1 ? "it names." : "they name.");
  }
  UserMessages::Notice(told);
}

}  // namespace

std::set<fs::path> RecoverCommits(FolderLocks& locks) {
  std::set<fs::path> kept;
  const auto keep = [&](const Journal& journal) {
    for (const Journal::Entry& entry : journal.entries) kept.insert(entry.temporary);
  };
  for (const fs::path& folder : locks.Folders()) {
    std::error_code error;
    std::vector<fs::path> journals;
    std::vector<std::pair<fs::path, Recovery>> left_alone;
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
      struct stat opened;
      const int descriptor = OpenPlainFile(path, opened);
      if (descriptor < 0) continue;
      struct stat named;
      // A commit that runs holds its journal. Once this holds it, no commit can take it back.
      if (LockWhole(descriptor, F_RDLCK, false) && lstat(path.c_str(), &named) == 0 &&
          IsSameFile(opened, named)) {
        const std::optional<std::string> bytes = ReadJournal(descriptor, opened);
        std::optional<Journal> journal;
        if (bytes) journal = Journal::Parse(*bytes, folder);
        const wxString of_others = NotTheUsersAlone(opened, "that record");
        if (bytes && !journal && IsStartOfJournal(*bytes) && named.st_nlink == 1 &&
            of_others.empty()) {
          // Written in part, so before any rename: the files are as they were.
          unlink(path.c_str());
        } else if (journal && of_others.empty() && IsOwnJournal(*journal, path)) {
          const Recovery recovery = RecoverFromJournal(*journal, path, locks);
          if (!recovery.over) keep(*journal);
          if (recovery.left_alone) left_alone.emplace_back(path, recovery);
        } else if (journal) {
          keep(*journal);
          if (!journal->entries.empty()) {
            left_alone.emplace_back(path, of_others.empty()
                                              ? LeftAlone(*journal, path)
                                              : LeftAlone(*journal, path, of_others, true));
          }
        }
      }
      close(descriptor);
    }
    TellLeftAlone(folder, std::move(left_alone));
  }
  return kept;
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
  for (const fs::path& path : journal.copies) {
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return Fail(path, errno);
    copies_.emplace_back(path, descriptor);
    // Held, so that no recovery takes it for that of a commit cut short.
    LockWhole(descriptor, F_WRLCK, true);
    const std::string bytes = journal.Bytes(path.parent_path());
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const ssize_t written = write(descriptor, rest.data(), rest.size());
      // A write that takes nothing has found no room.
      if (written <= 0) return Fail(path, written < 0 ? errno : ENOSPC);
      rest.remove_prefix(written);
    }
    if (fsync(descriptor) != 0) return Fail(path, errno);
  }
  for (const fs::path& folder : folders) SyncFolder(folder);
  return true;
}

wxString JournalCopies::Error() const {
  if (!error_) return {};
  return GenUtils::FileProblem("Problem writing", GenUtils::FromFileBytes(failed_.native()),
                               error_);
}

bool JournalCopies::Fail(const fs::path& copy, int code) {
  failed_ = copy;
  error_ = code;
  return false;
}

}  // namespace staging
