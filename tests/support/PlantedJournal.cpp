/*
 * Writes journals with contents of a test's choosing, and records what stands in a folder so that
 * states before and after can be compared. The folder's state holds inodes as well as contents, so
 * a file replaced by an equal one still shows. A thread that polls a named pipe keeps code that
 * opens it for reading from hanging the test.
 */
#include "support/PlantedJournal.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Every field ends with a NUL byte, and each list follows its count. A mark M without copies or
// entries gives the fields M, 0, 0 and end.
std::string JournalBytes(std::string_view mark, const std::vector<std::string>& copies,
                         const std::vector<JournalEntryText>& entries) {
  std::string bytes;
  const auto add = [&](std::string_view field) { (bytes += field) += '\0'; };
  add(mark);
  add(std::to_string(copies.size()));
  for (const std::string& copy : copies) add(copy);
  add(std::to_string(entries.size()));
  for (const JournalEntryText& entry : entries) {
    for (const std::string* name : {&entry.target, &entry.temporary, &entry.old}) add(*name);
    add(std::to_string(entry.old_inode));
    add(std::to_string(entry.new_inode));
  }
  add("end");
  return bytes;
}

std::map<std::string, std::string> FolderState(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    struct stat status = {};
    // A name that has gone since the listing is left out.
    if (lstat(entry.path().c_str(), &status) != 0) continue;
    std::string what;
    if (S_ISREG(status.st_mode)) {
      std::ifstream file(entry.path(), std::ios::binary);
      what =
          "file " + std::to_string(std::hash<std::string>()(
                        {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}));
    } else if (S_ISLNK(status.st_mode)) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else {
      what = S_ISDIR(status.st_mode) ? "folder" : S_ISFIFO(status.st_mode) ? "pipe" : "other";
    }
    state[entry.path().filename().string()] = what + ", inode " + std::to_string(status.st_ino);
  }
  return state;
}

std::uint64_t InodeAt(const fs::path& path) {
  struct stat status = {};
  return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The thread starts in the initializer list and uses both flags at once, so they must stay
// declared before it.
PipeWatch::PipeWatch(const fs::path& pipe)
    : thread_([this, pipe] {
        while (!stop_) {
          // Succeeds only while a reader has it open.
          const int descriptor = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (descriptor >= 0) {
            opened_ = true;
            // Closing at once gives the reader an end of file to read, not a wait for data.
            close(descriptor);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }) {}

PipeWatch::~PipeWatch() {
  // Must come before the join, which would otherwise wait for ever on the loop.
  stop_ = true;
  thread_.join();
}
