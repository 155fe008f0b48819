#pragma once

#include <csignal>
#include <functional>

#include "support/TempFolder.h"

/// While it lives, one of the system calls by which our code puts a file on disk fails: creating,
/// writing, syncing, linking or renaming. The linker sends those calls here.
class FailingDisk {
 public:
  /// Lets `calls` calls through, fails the next `failures`, and lets the rest through again.
  explicit FailingDisk(int calls, int failures = 1);
  ~FailingDisk();
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  bool HasFailed() const { return calls_left_ < 0; }

  /// Counts a call. True when it is to fail.
  static bool FailsNow();

 private:
  int calls_left_;
  const int failures_;
};

/// While it lives, the process sends itself `signal` just before its `renames`-th call of rename,
/// as a save is cut short between its renames by a kill, or stopped there by SIGSTOP. Other calls
/// go through.
class DyingDisk {
 public:
  explicit DyingDisk(int renames, int signal = SIGKILL);
  ~DyingDisk();
  DyingDisk(const DyingDisk&) = delete;
  DyingDisk& operator=(const DyingDisk&) = delete;

  static void BeforeRename();

 private:
  int renames_left_;
  const int signal_;
};

/// Runs `write` in a child process that dies at its `renames`-th rename. False when the child ran
/// to its end before that.
bool KilledAtRename(int renames, const std::function<void()>& write);

/// Runs `write`, which returns whether it succeeded, once for each of its disk calls with that call
/// failing. Each time `folder` must end up as it was, with failure reported, or as a run without
/// faults leaves it, with success reported. Leaves the new files in the folder.
void ExpectAllOrNothing(const TempFolder& folder, const std::function<bool()>& write);
