#include "util/StagedFiles.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/FileNames.h"
#include "util/FileWriteBuffer.h"
#include "util/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr mode_t kAnyWritePermission = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t kNewFilePermissions = 0666;  // Less the umask.

/// The file that writing to `path` would change, even where a link points to none yet.
fs::path FollowLinks(fs::path path) {
  constexpr int kMostLinks = 40;
  std::error_code error;
  for (int links = 0; links < kMostLinks && fs::is_symlink(path, error); ++links) {
    path = path.parent_path() / fs::read_symlink(path, error);
  }
  const fs::path folder = fs::canonical(fs::absolute(path, error).parent_path(), error);
  return error ? path : folder / path.filename();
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

}  // namespace

/// One file of the set on its way from a temporary to its target.
class StagedFiles::File {
 public:
  explicit File(const wxString& name)
      : name_(name), target_(FollowLinks(GenUtils::NativePath(name))), stream_(&buffer_) {}

  ~File() {
    if (!temporary_.empty()) unlink(temporary_.c_str());
    Release();
  }

  std::ostream& Stream() { return stream_; }
  const fs::path& Target() const { return target_; }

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
    buffer_.Adopt(descriptor);

    // As far as this user and this file system allow.
    if (replaces) {
      if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
        std::ignore = fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
      }
      fchmod(descriptor, old.st_mode & ACCESSPERMS);
    }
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

  [[nodiscard]] bool Finish() { return buffer_.SyncAndClose() && Error().empty(); }

  /// Keeps the old file under a second name until `DropOld` or `RestoreOld`.
  [[nodiscard]] bool MoveIntoPlace() {
    if (access(target_.c_str(), F_OK) == 0) {
      // With a hard link the target's name is never vacant; not every file system has them.
      const fs::path path = UnusedNameBeside(target_, ".old");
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
      if (in_place_) unlink(target_.c_str());
    } else if (Rename(old_, target_)) {
      DropOld();  // Renaming does nothing when both names are links to one file.
    }
  }

  /// Where the old contents lie when they could not be put back; else empty.
  wxString StrandedNote() const {
    if (old_.empty()) return {};
    return "\nThe earlier contents of \"" + name_ + "\" are in \"" +
           GenUtils::FromFileBytes(old_.native()) + "\".";
  }

  wxString Error() const {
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
  fs::path temporary_;
  /// Holds the lock on the temporary once the buffer has closed its own descriptor.
  int held_ = -1;
  fs::path old_;
  FileWriteBuffer buffer_;
  std::ostream stream_;
  int open_error_ = 0;
  int rename_error_ = 0;
  bool in_place_ = false;
};

StagedFiles::StagedFiles() = default;
StagedFiles::~StagedFiles() = default;

std::ostream& StagedFiles::Open(const wxString& target) {
  auto file = std::make_unique<File>(target);
  const auto same_target = [&](const auto& other) { return other->Target() == file->Target(); };
  const auto same_folder = [&](const auto& other) {
    return other->Target().parent_path() == file->Target().parent_path();
  };
  if (std::ranges::any_of(files_, same_target)) {
    file->RefuseToOpen(EEXIST);
  } else {
    if (std::ranges::none_of(files_, same_folder)) {
      RemoveAbandonedTemporaries(file->Target().parent_path());
    }
    file->Create();
  }
  return files_.emplace_back(std::move(file))->Stream();
}

void StagedFiles::Fail(const wxString& reason) {
  if (Error().empty()) reason_ = reason.empty() ? wxString("Problem writing a file") : reason;
}

bool StagedFiles::Commit() {
  if (!Error().empty() || !std::ranges::all_of(files_, &File::Finish)) return false;

  if (!std::ranges::all_of(files_, &File::MoveIntoPlace)) {
    wxString reason = Error();
    for (const auto& file : files_) {
      file->RestoreOld();
      reason += file->StrandedNote();
    }
    reason_ = reason;
    return false;
  }

  for (const auto& file : files_) {
    SyncFolder(file->Target().parent_path());
    file->DropOld();
  }
  return true;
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
