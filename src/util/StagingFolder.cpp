/*
 * Provides what a staged write needs from the file system: names that identify their writer, locks
 * on files and folders, and the transfer of permissions. UnusedNameBeside and WriterOf are two
 * halves of one format, host, process id and counter, so a change to either must be matched in the
 * other. Folder locks last as long as the objects that hold them.
 */
#include "util/StagingFolder.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace staging {

namespace {

/// This machine's name as it may stand in a file name, or empty when it has none. A folder may be
/// shared with other machines, whose process ids mean nothing here.
const std::string& HostName() {
  static const std::string name = [] {
    // The last byte stays zero, since a truncated host name may come back without a terminator.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return std::string();
    return MachineTag(host);
  }();
  return name;
}

}  // namespace

std::string MachineTag(std::string_view host_name) {
  // Every other byte becomes '_' and two hex digits, '_' among them, so no two names meet.
  std::string tag;
  for (const char c : host_name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '.' || c == '-') {
      tag += c;
    } else {
      constexpr char kDigits[] = "0123456789abcdef";
      // "my_pc" becomes "my_5fpc".
      tag += {'_', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  return tag;
}

fs::path UnusedNameBeside(const fs::path& target, const char* extension) {
  // Shared by all threads, so that no two calls in this process try the same number until it
  // wraps.
  static std::atomic<unsigned> counter = 0;
  for (;;) {
    const fs::path path =
        target.parent_path() / (std::string(kPrefix) + HostName() + "-" + std::to_string(getpid()) +
                                "-" + std::to_string(counter++) + extension);
    // The link itself is examined, so a dangling one counts as taken. Nothing reserves the name:
    // the caller must still create it exclusively.
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(path, ignored))) return path;
  }
}

std::optional<pid_t> WriterOf(std::string_view name, std::string_view extension) {
  const std::string& host = HostName();
  if (host.empty() || !name.starts_with(kPrefix) || !name.ends_with(extension)) {
    return std::nullopt;
  }
  name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - extension.size());
  // The host is matched whole because it may contain dashes itself. The dash required after it
  // keeps "pc" from claiming the files of "pc2".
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
  // A number too large for pid_t is an error here. Zero is refused because kill would take it for
  // the caller's own process group.
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  return error == std::errc() && pid > 0 ? std::optional(pid) : std::nullopt;
}

bool LockWhole(int descriptor, short kind, bool wait) {
  // Zero start and length cover the file to its end, however it grows. The lock belongs to the
  // open file description, so a duplicate descriptor keeps it after the first is closed.
  struct flock lock = {};
  lock.l_type = kind;
  lock.l_whence = SEEK_SET;
  return fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0;
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
  // Inode numbers are unique only within one device.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

constexpr char kAccessList[] = "system.posix_acl_access";

}  // namespace

std::string AccessListOf(const fs::path& path) {
  for (;;) {
    // The first call only measures; a file without a list, or a file system without such lists,
    // ends here.
    const ssize_t size = lgetxattr(path.c_str(), kAccessList, nullptr, 0);
    if (size <= 0) return {};
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = lgetxattr(path.c_str(), kAccessList, list.data(), list.size());
    if (got >= 0) return list.substr(0, static_cast<std::size_t>(got));
    // Grown since it was measured.
    if (errno != ERANGE) return {};
  }
}

void GivePermissions(int descriptor, uid_t owner, gid_t group, mode_t mode,
                     const std::string& access_list) {
  // Changing the owner usually takes privilege, so the group is then tried alone; -1 leaves the
  // owner as it is.
  const bool group_given = fchown(descriptor, owner, group) == 0 ||
                           fchown(descriptor, static_cast<uid_t>(-1), group) == 0;
  // The group keeps only the bits that others have too: 0664 becomes 0644, and 0640 becomes 0600.
  if (!group_given) mode = (mode & ~S_IRWXG) | (mode & S_IRWXG & ((mode & S_IRWXO) << 3));
  const bool listed = group_given && !access_list.empty();
  // One that the folder's default list gave it would keep granting what the replaced file did not.
  if (!listed) fremovexattr(descriptor, kAccessList);
  // Ownership is settled first, so the mode never opens the file to the wrong group. The list
  // comes last because chmod would alter its mask.
  fchmod(descriptor, mode & ACCESSPERMS);
  if (listed) fsetxattr(descriptor, kAccessList, access_list.data(), access_list.size(), 0);
}

void SyncFolder(const fs::path& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // Syncing a file does not make its name durable; a rename is recorded in the folder.
  fsync(descriptor);
  close(descriptor);
}

FolderLock::FolderLock(const fs::path& folder, bool wait)
    : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (descriptor_ < 0) return;
  int result = 0;
  do {
    // A signal may interrupt the wait, which is then taken up again.
    result = flock(descriptor_, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  // Only a refusal because of another holder counts; a file system that cannot lock fails with a
  // different error.
  taken_by_other_ = result != 0 && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

FolderLocks::FolderLocks(std::vector<fs::path> folders) {
  // A common order keeps two commits from each waiting for a folder that the other holds.
  std::ranges::sort(folders);
  for (const fs::path& folder : folders) {
    // A repeated folder would be opened anew, and its lock would wait forever for the one already
    // held here.
    if (!locks_.contains(folder))
      locks_.emplace(folder, std::make_unique<FolderLock>(folder, true));
  }
}

bool FolderLocks::TryAdd(const fs::path& folder) {
  if (locks_.contains(folder)) return true;
  // This folder comes outside the sorted order, so waiting for it could deadlock.
  auto lock = std::make_unique<FolderLock>(folder, false);
  if (!lock->Held()) return false;
  locks_.emplace(folder, std::move(lock));
  return true;
}

std::vector<fs::path> FolderLocks::Folders() const {
  std::vector<fs::path> folders;
  for (const auto& [folder, lock] : locks_) folders.push_back(folder);
  return folders;
}

}  // namespace staging
