#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

/// What a save into a folder shares with the recovery of a save cut short there: the names that
/// its own files bear, the locks under which the two take turns, and syncing the folder.
namespace staging {

inline constexpr std::string_view kPrefix = ".plexa-";

/// How a machine's name stands in the names of its temporaries.
std::string MachineTag(std::string_view host_name);

/// A free name beside `target`: `.plexa-HOST-PID-COUNT` and the extension. It does not hold the
/// target's name, which may be as long as a name can be.
std::filesystem::path UnusedNameBeside(const std::filesystem::path& target, const char* extension);

/// The process of this machine that named a temporary with `UnusedNameBeside`, or nothing for
/// another name, or one made on another machine.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view extension);

/// Takes a lock of that kind on the whole file for as long as the open file description lives,
/// whichever process it passes to. With `wait`, waits for a lock of another to go.
bool LockWhole(int descriptor, short kind, bool wait);

bool IsSameFile(const struct stat& a, const struct stat& b);

/// The access list of the file at `path`, which grants users and groups beyond its owner and group
/// what it lists, as the file system keeps it; empty where it has none.
std::string AccessListOf(const std::filesystem::path& path);

/// Gives the file open at `descriptor` the owner, group, permissions and access list of one that it
/// is to replace, as far as this user may. Where the group cannot be given, the file keeps a group
/// for which those permissions were not meant: that group may then do no more than anyone, and the
/// list goes, since it grants the group too.
void GivePermissions(int descriptor, uid_t owner, gid_t group, mode_t mode,
                     const std::string& access_list);

/// Makes the renames last through a power cut. Some file systems cannot, and the files are in place
/// either way.
void SyncFolder(const std::filesystem::path& folder);

/// An exclusive lock on a folder while it lives, under which commits into the folder and the
/// recovery of those cut short take turns, in this process and in others.
class FolderLock {
 public:
  /// Without `wait`, gives up at once when another holds the lock. A folder that cannot be locked,
  /// as on some network file systems, counts as locked.
  FolderLock(const std::filesystem::path& folder, bool wait);
  ~FolderLock();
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
  explicit FolderLocks(std::vector<std::filesystem::path> folders);

  /// Adds a folder's lock only if it can be had at once, since waiting for it could close a circle.
  bool TryAdd(const std::filesystem::path& folder);

  std::vector<std::filesystem::path> Folders() const;

 private:
  std::map<std::filesystem::path, std::unique_ptr<FolderLock>> locks_;
};

}  // namespace staging
