/*
 * Makes chosen disk calls fail, or ends the process before a chosen rename, to show what a write
 * leaves behind. The __wrap_ functions receive the calls and ask the living FailingDisk or
 * DyingDisk, found through a global pointer, what to do. Calls that are let through go on to the
 * __real_ functions. KilledAtRename and ExpectAllOrNothing run a whole write under these
 * conditions.
 */
#include "support/FailingDisk.h"

#include <cerrno>
#include <cstdarg>
#include <filesystem>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util/FileNames.h"

namespace {

// Null while no such object lives. There is room for one: a second would take the first one's
// place, and its end would clear the pointer for both.
FailingDisk* current_disk = nullptr;
DyingDisk* dying_disk = nullptr;

int FailWith(int code) {
  errno = code;
  return -1;
}

// Removes every file first, so that files added by a write disappear too.
void Restore(const TempFolder& folder, const std::map<std::string, std::string>& contents) {
  for (const auto& [name, bytes] : folder.Contents()) {
    std::filesystem::remove(GenUtils::NativePath(folder.Path(wxString::FromUTF8(name))));
  }
  for (const auto& [name, bytes] : contents) folder.Write(wxString::FromUTF8(name), bytes);
}

}  // namespace

FailingDisk::FailingDisk(int calls, int failures) : calls_left_(calls), failures_(failures) {
  current_disk = this;
}

FailingDisk::~FailingDisk() { current_disk = nullptr; }

// With calls 2 and failures 1, the count falls to 1, 0, -1, -2: the first two calls pass, the
// third fails and the fourth passes again.
bool FailingDisk::FailsNow() {
  if (!current_disk) return false;
  const int left = --current_disk->calls_left_;
  return left < 0 && -left <= current_disk->failures_;
}

DyingDisk::DyingDisk(int renames, int signal) : renames_left_(renames), signal_(signal) {
  dying_disk = this;
}

DyingDisk::~DyingDisk() { dying_disk = nullptr; }

void DyingDisk::BeforeRename() {
  if (dying_disk && --dying_disk->renames_left_ == 0) raise(dying_disk->signal_);
}

bool KilledAtRename(int renames, const std::function<void()>& write) {
  const pid_t child = fork();
  // The child sets up its own copy of the globals, so the parent's renames are unaffected. _exit
  // skips the exit handlers and buffers inherited from the parent.
  if (child == 0) {
    const DyingDisk disk(renames);
    write();
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void ExpectAllOrNothing(const TempFolder& folder, const std::function<bool()>& write) {
  const auto old_files = folder.Contents();
  ASSERT_TRUE(write());
  const auto new_files = folder.Contents();
  ASSERT_TRUE(new_files != old_files) << "the write changes nothing";

  int refusals = 0;
  // A write of 7 disk calls runs 8 times: calls 0 to 6 fail in turn, and the last run meets no
  // fault, which ends the loop and leaves the new files.
  for (int call = 0;; ++call) {
    // This must come before the FailingDisk is made, or its own disk calls would be counted.
    Restore(folder, old_files);
    const FailingDisk disk(call);
    const bool succeeded = write();
    EXPECT_TRUE(folder.Contents() == (succeeded ? new_files : old_files))
        << "disk call " << call << " failed, and " << (succeeded ? "success" : "failure")
        << " was reported";
    if (!disk.HasFailed()) break;
    refusals += !succeeded;
  }
  EXPECT_GT(refusals, 0) << "the write does not go through StagedFiles";
}

extern "C" {

int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int descriptor, const void* bytes, size_t count);
int __real_fsync(int descriptor);
int __real_link(const char* from, const char* to);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...) {
  // The mode argument is passed only when a file may be created, and reading it otherwise would be
  // undefined. Such plain opens are not counted.
  if (!(flags & O_CREAT)) return __real_open(path, flags);
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = va_arg(arguments, mode_t);
  va_end(arguments);
  return FailingDisk::FailsNow() ? FailWith(ENOSPC) : __real_open(path, flags, mode);
}

ssize_t __wrap_write(int descriptor, const void* bytes, size_t count) {
  return FailingDisk::FailsNow() ? FailWith(ENOSPC) : __real_write(descriptor, bytes, count);
}

int __wrap_fsync(int descriptor) {
  return FailingDisk::FailsNow() ? FailWith(EIO) : __real_fsync(descriptor);
}

int __wrap_link(const char* from, const char* to) {
  return FailingDisk::FailsNow() ? FailWith(EPERM) : __real_link(from, to);
}

int __wrap_rename(const char* from, const char* to) {
  // Comes first, so that the process ends with this rename not yet done.
  DyingDisk::BeforeRename();
  return FailingDisk::FailsNow() ? FailWith(EIO) : __real_rename(from, to);
}

}  // extern "C"
