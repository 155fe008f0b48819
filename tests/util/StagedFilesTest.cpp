/*
 * Tests the writing of files that have to change together. `StagedFiles` writes new contents to
 * `.new` files in the target's folder, records a commit in a `.commit` journal and renames the
 * files into place, with old ones kept under `.old` names meanwhile. Most tests write the set a, b
 * and c, break it off with a kill or a failing disk, and compare the folder with the old or the
 * new set. After a kill, `RecoverInterrupted` or the next save has to finish or undo the set and
 * say so. Leftover files show up in the comparison as well.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <grp.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "support/FailingDisk.h"
#include "support/PlantedJournal.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"
#include "util/StagingFolder.h"

namespace fs = std::filesystem;
using GenUtils::NativePath;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

// Replaces a and c, which the old set has, and makes b, which it lacks; undoing it therefore means
// putting two files back and taking one away. The error has to be empty exactly when the commit
// succeeds.
bool WriteSet(const TempFolder& folder, wxString* error = nullptr) {
  StagedFiles files;
  files.Open(folder.Path("a")) << "new a";
  files.Open(folder.Path("b")) << std::string(200'000, 'b');
  files.Open(folder.Path("c")) << "new c";
  const bool written = files.Commit();
  EXPECT_EQ(files.Error().empty(), written);
  if (error) *error = files.Error();
  return written;
}

/// The same set with other contents.
bool WriteOtherSet(const TempFolder& folder) {
  StagedFiles files;
  files.Open(folder.Path("a")) << "other a";
  files.Open(folder.Path("b")) << "other b";
  files.Open(folder.Path("c")) << "other c";
  return files.Commit();
}

using Contents = std::map<std::string, std::string>;

const Contents kOldSet = {{"a", "old a"}, {"c", "old c"}};
const Contents kNewSet = {{"a", "new a"}, {"b", std::string(200'000, 'b')}, {"c", "new c"}};
const Contents kOtherSet = {{"a", "other a"}, {"b", "other b"}, {"c", "other c"}};

void WriteOldSet(const TempFolder& folder) {
  for (const auto& [name, bytes] : kOldSet) folder.Write(wxString::FromUTF8(name), bytes);
}

/// How a notice names the three files of the set.
std::string SetNamed(const TempFolder& folder) {
  const auto quoted = [&](const char* name) {
    // Notices give paths with links resolved. The folder's own path may lead through a link, so it
    // is resolved here too before the texts are compared.
    return "\"" + (fs::canonical(NativePath(folder.Path(""))) / name).string() + "\"";
  };
  return quoted("a") + ", " + quoted("b") + " and " + quoted("c");
}

TEST(StagedFiles, ASetCutShortBetweenItsRenamesIsPutTogetherWhenItsFolderIsOpened) {
  const struct {
    int renames;  ///< The kill comes before this one.
    bool temporaries_lost;
    bool finished;
  } cases[] = {
      {1, false, true},
      {2, false, true},
      {3, false, true},
      // Without every new file, it is undone.
      {1, true, false},
      {2, true, false},
      {3, true, false},
  };
  for (const auto& [renames, temporaries_lost, finished] : cases) {
    SCOPED_TRACE(testing::Message() << "killed at rename " << renames << ", temporaries "
                                    << (temporaries_lost ? "lost" : "kept"));
    const TempFolder folder;
    WriteOldSet(folder);
    ASSERT_TRUE(KilledAtRename(renames, [&] { WriteSet(folder); }));
    // The names have been read into a map before the first removal, so removing files does not
    // disturb the loop.
    for (const auto& [name, bytes] : folder.Contents()) {
      if (temporaries_lost && name.ends_with(".new")) {
        fs::remove(NativePath(folder.Path(wxString::FromUTF8(name))));
      }
    }
    // Makes sure that the kill left something to put right; otherwise the checks after the
    // recovery could pass without it having done anything.
    ASSERT_NE(folder.Contents(), finished ? kNewSet : kOldSet);

    RecordedMessages messages;
    // Any file of the set leads to the recovery, even b, which does not exist yet when the kill
    // comes before the first rename.
    StagedFiles::RecoverInterrupted(folder.Path("b"));
    EXPECT_THAT(messages.Take(),
                ElementsAre("Message: A save of " + SetNamed(folder) + " was cut short. " +
                            (finished ? "It has now been finished, so that the files belong "
                                        "together."
                                      : "It has now been undone, so that the files are as they "
                                        "were before it.")));
    EXPECT_EQ(folder.Contents(), finished ? kNewSet : kOldSet);
    // A recovery is done and reported once: the second finds no journal to follow and stays
    // silent.
    StagedFiles::RecoverInterrupted(folder.Path("b"));
    EXPECT_THAT(messages.Take(), testing::IsEmpty());
  }
}

TEST(StagedFiles, ASetThatItsGroupMayWriteIsPutTogetherWhereverItWasCutShort) {
  // As in a folder shared by a group, whose members' umask lets the group write what they make.
  constexpr mode_t kGroupMayWrite = 0664;
  for (const int renames : {1, 2, 3}) {
    for (const bool temporaries_lost : {false, true}) {
      SCOPED_TRACE(testing::Message() << "killed at rename " << renames << ", temporaries "
                                      << (temporaries_lost ? "lost" : "kept"));
      const TempFolder folder;
      WriteOldSet(folder);
      for (const char* name : {"a", "c"})
        chmod(NativePath(folder.Path(name)).c_str(), kGroupMayWrite);
      ASSERT_TRUE(KilledAtRename(renames, [&] {
        // With this umask a plain new file gets 0666 without 002, which is 0664, so the group may
        // write it. It is set inside the work that gets killed, which leaves the test's own umask
        // alone.
        umask(002);
        WriteSet(folder);
      }));
      // What a recovery relies on is the user's alone, or has the permissions of the user's file
      // that it is to replace.
      for (const auto& [name, bytes] : folder.Contents()) {
        struct stat status = {};
        ASSERT_EQ(lstat(NativePath(folder.Path(wxString::FromUTF8(name))).c_str(), &status), 0);
        // Keeps the permission and special bits and drops the file type, which `st_mode` holds as
        // well.
        const mode_t mode = status.st_mode & 07777;
        if (name.ends_with(".commit")) {
          EXPECT_EQ(mode, 0600u) << name;
        } else if (name.ends_with(".new")) {
          EXPECT_TRUE(mode == 0600u || mode == kGroupMayWrite) << name << " " << mode;
          if (temporaries_lost) fs::remove(NativePath(folder.Path(wxString::FromUTF8(name))));
        }
      }

      RecordedMessages messages;
      StagedFiles::RecoverInterrupted(folder.Path("b"));
      EXPECT_THAT(messages.Take(),
                  ElementsAre(HasSubstr(temporaries_lost
                                            ? "It has now been undone, so that the files are as "
                                              "they were before it."
                                            : "It has now been finished")));
      EXPECT_EQ(folder.Contents(), temporaries_lost ? kOldSet : kNewSet);
      // Only a and c had permissions before the save, so b is left out. They have to survive both
      // ways out, the finished set and the undone one.
      for (const char* name : {"a", "c"}) {
        EXPECT_EQ(fs::status(NativePath(folder.Path(name))).permissions(),
                  static_cast<fs::perms>(kGroupMayWrite))
            << name;
      }
    }
  }
}

TEST(StagedFiles, TheNextSaveOfASetCutShortPutsItTogetherFirst) {
  const TempFolder folder;
  WriteOldSet(folder);
  ASSERT_TRUE(KilledAtRename(2, [&] { WriteSet(folder); }));
  RecordedMessages messages;
  ASSERT_TRUE(WriteOtherSet(folder));
  // The contents at the end would be the same had the cut short set been ignored. Only the notice
  // shows that it was finished before the new one was written.
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("It has now been finished")));
  EXPECT_EQ(folder.Contents(), kOtherSet);
}

/// Whether the process waits for a lock on a file, as the kernel lists them.
bool WaitsForLock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::vector<std::string> fields{std::istream_iterator<std::string>(words), {}};
    // A waiting request is listed as "1: -> FLOCK ADVISORY WRITE 4711 ...", so the arrow is field
    // 1 and the process id field 5. In the line of a lock that is held there is no arrow, and the
    // type stands in field 1.
    if (fields.size() > 5 && fields[1] == "->" && fields[5] == std::to_string(pid)) return true;
  }
  return false;
}

TEST(StagedFiles, TwoCommitsOfOneSetTakeTurns) {
  const TempFolder folder;
  WriteOldSet(folder);
  // The first stops between its renames.
  const pid_t first = fork();
  if (first == 0) {
    // Stopped and not killed, the first process stays alive between its renames with its lock
    // still held, which is the moment the second commit must not get into.
    const DyingDisk disk(2, SIGSTOP);
    // `_exit` ends the child without running destructors, so its copy of `folder` does not clean
    // up the folder that the parent still uses.
    _exit(WriteSet(folder) ? 0 : 1);
  }
  int status = 0;
  // Without WUNTRACED the call would return only once the child has ended, which a stopped child
  // never does.
  ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
  ASSERT_TRUE(WIFSTOPPED(status));

  const pid_t second = fork();
  if (second == 0) _exit(WriteOtherSet(folder) ? 0 : 1);
  // Until the second has ended, or waits for the first.
  bool second_ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // The assignment matters: if the second has ended, this call has already collected it, and it
  // must not be waited for again below.
  while (!(second_ended = waitpid(second, &status, WNOHANG) == second) && !WaitsForLock(second)) {
    if (std::chrono::steady_clock::now() > deadline) {
      // Both are killed before giving up, since a stopped process would otherwise stay behind for
      // good. SIGKILL works on it even while it is stopped.
      kill(first, SIGKILL);
      kill(second, SIGKILL);
      FAIL() << "the second commit neither ended nor waited for a lock within a minute";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(second_ended) << "the second commit ran while the first was between its renames";

  ASSERT_EQ(kill(first, SIGCONT), 0);
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!second_ended) {
    ASSERT_EQ(waitpid(second, &status, 0), second);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The second commit had to wait for the first, so its contents are the last ones written.
  EXPECT_EQ(folder.Contents(), kOtherSet);
}

TEST(StagedFiles, ChangesNothingBeforeCommit) {
  const TempFolder folder;
  folder.Write("a", "old");
  {
    // Never committed, so its files vanish when it goes out of scope. Flushing sends the bytes to
    // the disk first, which shows that they went somewhere other than the target.
    StagedFiles dropped;
    dropped.Open(folder.Path("a")) << "new" << std::flush;
    dropped.Open(folder.Path("b")) << "new" << std::flush;
    EXPECT_EQ(folder.Read("a"), "old");

    StagedFiles failed;
    failed.Open(folder.Path("a")) << "new";
    failed.Fail("too long");
    // The first failure is the one reported; later ones are often only its consequences.
    failed.Fail("something later");
    EXPECT_FALSE(failed.Commit());
    EXPECT_EQ(failed.Error(), "too long");
  }
  EXPECT_THAT(folder.Contents(), ElementsAre(Pair("a", "old")));
}

TEST(StagedFiles, LetsAWriterGoBackToItsHeader) {
  const TempFolder folder;
  StagedFiles files;
  std::ostream& out = files.Open(folder.Path("a"));
  // Four bytes hold the place of the header, so with the body the position is 8. After the header
  // is filled in, a writer can return to the end and go on.
  out << "????body";
  EXPECT_EQ(out.tellp(), 8);
  out.seekp(0) << "head";
  out.seekp(0, std::ios::end) << "!";
  ASSERT_TRUE(files.Commit());
  EXPECT_THAT(folder.Contents(), ElementsAre(Pair("a", "headbody!")));
}

TEST(StagedFiles, ReplacesTheWholeSetOrNothing) {
  const TempFolder folder;
  folder.Write("a", "old a");
  folder.Write("c", "old c");
  ExpectAllOrNothing(folder, [&] { return WriteSet(folder); });
  EXPECT_THAT(
      folder.Contents(),
      ElementsAre(Pair("a", "new a"), Pair("b", testing::SizeIs(200'000)), Pair("c", "new c")));
}

TEST(StagedFiles, SaysWhereTheOldContentsAreWhenTheDiskDiesMidway) {
  int stranded = 0;
  for (int call = 0;; ++call) {
    const TempFolder folder;
    folder.Write("a", "old a");
    // With so many failures from the given call on, the undoing fails too, and the old contents
    // can be left under another name. Each round starts the failure one call later, until a save
    // gets through before it.
    const FailingDisk disk(call, /*failures=*/1000);
    wxString error;
    if (WriteSet(folder, &error)) break;
    // The old file is still in place, so there is nothing to search for in the message.
    if (folder.Read("a") == "old a") continue;

    ++stranded;
    // Takes the file name from the last quoted path in the message: the text after the last slash
    // and up to the closing quote.
    const wxString kept = error.AfterLast('/').BeforeFirst('"');
    EXPECT_EQ(folder.Read(kept), "old a") << error.utf8_string();
  }
  // Guards against a loop in which no failure ever left the old contents elsewhere, so that the
  // check above never ran.
  EXPECT_GT(stranded, 0);
}

TEST(StagedFiles, KeepsPermissionsAndFollowsLinks) {
  const TempFolder folder;
  const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(NativePath(folder.Write("real", "old")), permissions);
  fs::create_symlink("real", NativePath(folder.Path("a")));
  // This link points to a file that does not exist. Saving through it makes that file and leaves
  // the link itself in place.
  fs::create_symlink("not yet", NativePath(folder.Path("c")));

  ASSERT_TRUE(WriteSet(folder));
  EXPECT_TRUE(fs::is_symlink(NativePath(folder.Path("a"))));
  EXPECT_EQ(folder.Read("real"), "new a");
  EXPECT_EQ(folder.Read("not yet"), "new c");
  EXPECT_EQ(fs::status(NativePath(folder.Path("real"))).permissions(), permissions);
}

/// An access list as the file system keeps it: each entry a tag, permissions and a user or group.
std::string AccessList(
    std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
  // The list starts with its version, 2, in four bytes. Each entry adds 2 bytes of tag, 2 of
  // permissions and 4 of id, so a list of five entries takes 4 + 5 * 8 = 44 bytes.
  std::string bytes = {2, 0, 0, 0};
  const auto add = [&](auto value) {
    // Writes the lowest byte first, whatever the machine's own order: the 16-bit tag 0x10 becomes
    // the bytes 10 00.
    for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>(value >> (8 * i));
  };
  for (const auto& [tag, permissions, id] : entries) {
    add(tag);
    add(permissions);
    add(id);
  }
  return bytes;
}

std::string AccessListAt(const fs::path& path, const char* kind = "system.posix_acl_access") {
  char bytes[512];
  // Reads the list of the path itself, without following a link. A file with no list gives an
  // empty string, which is how the cases below write "no list".
  const ssize_t size = lgetxattr(path.c_str(), kind, bytes, sizeof bytes);
  return size < 0 ? std::string() : std::string(bytes, size);
}

TEST(StagedFiles, AReplacedFileGrantsNoOneMoreThanItDid) {
  constexpr std::uint16_t kOwner = 1, kUser = 2, kGroup = 4, kMask = 0x10, kOthers = 0x20;
  constexpr std::uint32_t kNone = -1, kAnotherUser = 4242;
  // A file that its owner shares with one other user alone, its group left out.
  const std::string shared = AccessList({{kOwner, 6, kNone},
                                         {kUser, 6, kAnotherUser},
                                         {kGroup, 0, kNone},
                                         {kMask, 6, kNone},
                                         {kOthers, 0, kNone}});
  // A folder that would let that user read what is made in it from now on.
  const std::string folder_default = AccessList({{kOwner, 6, kNone},
                                                 {kUser, 6, kAnotherUser},
                                                 {kGroup, 4, kNone},
                                                 {kMask, 6, kNone},
                                                 {kOthers, 0, kNone}});
  const struct {
    const char* what;
    std::string list;  ///< The file's.
    std::string folder_list;
    // With a list, the group digit shows the mask and not what the group may do: the shared file
    // reads 0660 although its group has no rights. A copy that carried over the mode but not the
    // list would open the file to the group.
    fs::perms mode;  ///< As the file system shows it, with the list.
  } cases[] = {
      {"a file shared with one user", shared, "", static_cast<fs::perms>(0660)},
      {"a file of a folder whose new files another user may read", "", folder_default,
       static_cast<fs::perms>(0640)},
  };
  for (const auto& c : cases) {
    for (const bool cut_short : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (cut_short ? ", cut short" : ""));
      const TempFolder folder;
      WriteOldSet(folder);
      const fs::path a = NativePath(folder.Path("a"));
      fs::permissions(a, c.mode);
      if (!c.list.empty() &&
          lsetxattr(a.c_str(), "system.posix_acl_access", c.list.data(), c.list.size(), 0) != 0) {
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
      }
      const fs::path in = a.parent_path();
      // Set only after the old files were written, so they have no list of their own while the new
      // files made in the folder inherit one. The replaced file must end up without it.
      if (!c.folder_list.empty() && lsetxattr(in.c_str(), "system.posix_acl_default",
                                              c.folder_list.data(), c.folder_list.size(), 0) != 0) {
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
      }
      // Checks that the file system shows the mode expected for this case before the save, so that
      // a difference afterwards is due to the save.
      ASSERT_EQ(fs::status(a).permissions(), c.mode);

      if (cut_short) {
        ASSERT_TRUE(KilledAtRename(1, [&] { WriteSet(folder); }));
        RecordedMessages messages;
        StagedFiles::RecoverInterrupted(folder.Path("b"));
        EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("It has now been finished")));
      } else {
        ASSERT_TRUE(WriteSet(folder));
      }
      EXPECT_EQ(folder.Contents(), kNewSet);
      EXPECT_EQ(fs::status(a).permissions(), c.mode);
      // The mode alone would not reveal an entry for another user that was added or lost, so the
      // list is compared byte for byte.
      EXPECT_EQ(AccessListAt(a), c.list);
    }
  }
}

TEST(StagedFiles, AReplacedFileWhoseGroupCannotBeGivenGrantsItsNewGroupNoMoreThanAnyone) {
  // Only the superuser can give a user a file of a group that the user is not in, as an
  // administrator does, or a user's file once the user has left its group.
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser";
  constexpr uid_t kUser = 65534;
  constexpr gid_t kUsersGroup = 65534, kOtherGroup = 4243;
  const TempFolder folder;
  WriteOldSet(folder);
  const fs::path a = NativePath(folder.Path("a"));
  const fs::path in = a.parent_path();
  // The user has to own the folder to make and rename files in it, while the files in it belong to
  // a group that the user is not in.
  ASSERT_EQ(chown(in.c_str(), kUser, kUsersGroup), 0);
  for (const char* name : {"a", "c"}) {
    ASSERT_EQ(chown((in / name).c_str(), kUser, kOtherGroup), 0);
    ASSERT_EQ(chmod((in / name).c_str(), 0664), 0);
  }

  const pid_t child = fork();
  if (child == 0) {
    const gid_t none[] = {kUsersGroup};
    // The order is fixed: groups can be changed only with the superuser's rights, which `setuid`
    // gives up, so it comes last. The save runs only if each step has worked.
    _exit(setgroups(1, none) == 0 && setgid(kUsersGroup) == 0 && setuid(kUser) == 0 &&
                  WriteSet(folder)
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(folder.Contents(), kNewSet);
  for (const char* name : {"a", "c"}) {
    struct stat saved = {};
    ASSERT_EQ(stat((in / name).c_str(), &saved), 0);
    EXPECT_EQ(saved.st_gid, kUsersGroup) << name;
    // The old mode 0664 let the old group write. The new file has a different group, which gets
    // only what everyone had, 4, so the result is 0644.
    EXPECT_EQ(saved.st_mode & 07777, 0644u) << name;
  }
}

TEST(StagedFiles, RefusesTargetsThatMustNotBeReplaced) {
  const TempFolder folder;
  folder.Write("first", "old");
  fs::permissions(NativePath(folder.Write("read-only", "old")), fs::perms::owner_read);
  fs::create_directory(NativePath(folder.Path("folder")));
  fs::create_symlink("first", NativePath(folder.Path("alias")));
  const auto before = folder.Contents();

  // These are a file that may not be written, a folder with and without a slash, a path whose
  // folder does not exist, and a link to "first", which is already in the set.
  for (const char* name : {"read-only", "folder", "folder/", "missing/file", "alias"}) {
    SCOPED_TRACE(name);
    {
      StagedFiles files;
      files.Open(folder.Path("first")) << "new";
      EXPECT_FALSE(files.Open(folder.Path(name)));
      // One refused target spoils the whole set, even though "first" was opened without trouble.
      EXPECT_FALSE(files.Commit());
      EXPECT_THAT(files.Error().utf8_string(),
                  HasSubstr("Problem opening \"" + folder.Path(name).utf8_string() + "\""));
    }
    // Compared after the block, once the temporary of "first" has been removed along with `files`.
    EXPECT_EQ(folder.Contents(), before);
  }
}

std::string OwnHostName() {
  char host[256] = {};
  // One byte less than the buffer is offered, because a name that is cut off need not come with a
  // closing zero.
  EXPECT_EQ(gethostname(host, sizeof host - 1), 0);
  return host;
}

TEST(StagedFiles, NamesItsTemporariesAfterTheMachineAndTheProcess) {
  const TempFolder folder;
  StagedFiles files;
  files.Open(folder.Path("a")) << "new a";
  const auto contents = folder.Contents();
  // The temporary is the only file so far: the target and the journal do not appear before the
  // commit.
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_THAT(contents.begin()->first, testing::StartsWith(".plexa-" + OwnHostName() + "-" +
                                                           std::to_string(getpid()) + "-"));
}

TEST(StagedFiles, RemovesTheTemporariesOfWritesThatDiedOnThisMachineAndOnlyThose) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  // Collecting the child matters, because until then its process id still counts as in use.
  // Afterwards the id belongs to a process that has ended.
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string host = OwnHostName();
  const std::string dead = ".plexa-" + host + "-" + std::to_string(ended);
  const std::string alive = ".plexa-" + host + "-" + std::to_string(getpid());
  // The same process id means another process on another machine, or in another container.
  const std::string elsewhere = ".plexa-" + host + "x-" + std::to_string(ended);
  const std::string unnamed = ".plexa-" + std::to_string(ended);

  const TempFolder folder;
  folder.Write(wxString::FromUTF8(dead + "-3.new"), "left by a killed save");
  // Each name misses the pattern in one way: a process that lives, such as this one or process 1;
  // the ending `.old`; a counter that is no number; something added behind or in front; no
  // counter; another machine; no machine. Any of them may belong to someone else, so only the
  // exact pattern of a dead writer on this machine is removed.
  const std::string kept[] = {
      alive + "-9999.new", ".plexa-" + host + "-1-2.new", dead + "-3.old", dead + "-x.new",
      dead + "-3.new~",    "x" + dead + "-3.new",         dead + ".new",   elsewhere + "-3.new",
      unnamed + "-3.new"};
  for (const std::string& name : kept) folder.Write(wxString::FromUTF8(name), "kept");

  ASSERT_TRUE(WriteSet(folder));
  std::vector<std::string> expected = {"a", "b", "c"};
  expected.insert(expected.end(), std::begin(kept), std::end(kept));
  // The folder's contents are listed in the order of their names, so the expected names are sorted
  // to match.
  std::ranges::sort(expected);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folder.Contents()) names.push_back(name);
  EXPECT_EQ(names, expected);
}

TEST(StagedFiles, OpensNothingButPlainFilesToRemoveTheTemporariesOfDeadWriters) {
  // A folder from elsewhere may hold anything under such a name; opening a device may set it off.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string dead = ".plexa-" + OwnHostName() + "-" + std::to_string(ended);
  const TempFolder folder;
  const fs::path pipe = NativePath(folder.Path(wxString::FromUTF8(dead + "-1.new")));
  const fs::path device = NativePath(folder.Path(wxString::FromUTF8(dead + "-2.new")));
  // Opening a pipe can block until someone opens its other end, so a clean-up that opened it could
  // hang the save.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::vector<fs::path> planted = {pipe};
  // Only the superuser may make a device, as when unpacking an archive.
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) planted.push_back(device);

  // Non-blocking, so that reading from it when nothing was opened returns at once with EAGAIN and
  // does not wait for an event.
  const int opens = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(opens, 0);
  // The watches have to be in place before the save, since only later openings are reported.
  for (const fs::path& path : planted)
    ASSERT_GE(inotify_add_watch(opens, path.c_str(), IN_OPEN), 0);
  ASSERT_TRUE(WriteSet(folder));
  char events[4096];
  const ssize_t got = read(opens, events, sizeof events);
  EXPECT_TRUE(got < 0 && errno == EAGAIN) << "a pipe or a device was opened";
  close(opens);
  // Looks at the entries without opening them. They stay in the folder although their names fit
  // those of a dead writer's temporaries.
  for (const fs::path& path : planted) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
}

TEST(StagedFiles, LeavesTheTemporaryOfAWriterThatLivesWhateverProcessItsNameGives) {
  // A writer in another process namespace of this machine names itself by a number that means
  // another process here, or none.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);

  const TempFolder folder;
  StagedFiles living;
  living.Open(folder.Path("theirs")) << "their new contents";
  const auto contents = folder.Contents();
  ASSERT_EQ(contents.size(), 1u);
  const std::string own_name = contents.begin()->first;
  // This is the name that the clean-up removes elsewhere in these tests: this machine's tag with
  // the id of a process that has ended.
  const std::string foreign_name =
      ".plexa-" + staging::MachineTag(OwnHostName()) + "-" + std::to_string(ended) + "-0.new";
  const fs::path own = NativePath(folder.Path(wxString::FromUTF8(own_name)));
  const fs::path foreign = NativePath(folder.Path(wxString::FromUTF8(foreign_name)));
  // Renaming does not disturb the open file, so the writer still holds it. The save below has to
  // notice that, since the name says the writer is dead.
  ASSERT_EQ(std::rename(own.c_str(), foreign.c_str()), 0);

  ASSERT_TRUE(WriteSet(folder));
  EXPECT_TRUE(fs::exists(foreign));
  // The writer knows its temporary by the old name, so that name has to be back before it commits.
  ASSERT_EQ(std::rename(foreign.c_str(), own.c_str()), 0);
  EXPECT_TRUE(living.Commit()) << living.Error();
  EXPECT_EQ(folder.Read("theirs"), "their new contents");
}

TEST(StagedFiles, TagsNoTwoMachinesAlike) {
  // Several names differ only in a character that a simple replacement would make the same.
  // "my_20host" would equal "my host" if a space were written as _20 and an underscore were left
  // alone.
  const std::string names[] = {"vm",        "my host",    "my_host",        "my-host", "my.host",
                               "my_20host", "my\x01host", "m\xc3\xbcnster", ""};
  std::vector<std::string> tags;
  for (const std::string& name : names) {
    const std::string tag = staging::MachineTag(name);
    // The cast is needed because `isalnum` is undefined for negative values, which a plain `char`
    // can have beyond ASCII.
    EXPECT_TRUE(std::ranges::all_of(tag, [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    })) << tag;
    tags.push_back(tag);
  }
  EXPECT_EQ(tags[0], "vm");
  EXPECT_EQ(tags[3], "my-host");
  // A set drops duplicates, so equal sizes mean that all tags differ, the one for the empty name
  // included.
  EXPECT_EQ(std::set(tags.begin(), tags.end()).size(), tags.size()) << testing::PrintToString(tags);
}

}  // namespace

/// Of journals that name files by their absolute paths.
constexpr char kEarlierMark[] = "plexa commit 1";

ino_t Inode(const fs::path& path) {
  // Looks at the entry itself, so a link gives its own number and not that of the file it points
  // to.
  struct stat status = {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// A journal can arrive with a folder, so its paths may name anything. Each case plants one with a
// path that leaves the folder, is relative, or names a file that no commit would have made. The
// recovery may then do nothing to the files outside, nor change the bytes of those inside,
// whatever it makes of the journal itself.
TEST(StagedFiles, ARecoveryTouchesNoFileThatAJournalNamesOutsideItsSet) {
  const TempFolder outside;
  const TempFolder folder;
  const fs::path out = fs::canonical(NativePath(outside.Path("")));
  const fs::path in = fs::canonical(NativePath(folder.Path("")));
  const fs::path victim = NativePath(outside.Write("victim", "precious"));
  const fs::path other = NativePath(outside.Write("other", "also precious"));
  const fs::path own = in / ".plexa-elsewhere-1-0.commit";
  const fs::path layer = NativePath(folder.Write("layer.dbf", "the layer"));
  // A set whose other file cannot be finished nor put back, so that the commit is undone.
  const JournalEntryText lost{in / "layer.shp", in / ".plexa-elsewhere-1-1.new",
                              in / ".plexa-elsewhere-1-2.old", 12345, 12346};

  const struct {
    const char* what;
    std::vector<std::string> copies;
    // An entry gives the target, its temporary, its old copy, and the inode numbers of the old and
    // the new file. Where there was no old file, the path is empty and the number 0.
    std::vector<JournalEntryText> entries;
  } cases[] = {
      {"a copy of the journal outside", {own, victim}, {}},
      {"a copy through ..", {own, in / ".." / out.filename() / "victim"}, {}},
      {"an old copy outside",
       {own},
       {{layer, in / ".plexa-elsewhere-1-1.new", victim, Inode(victim), Inode(layer)}}},
      {"a temporary outside", {own}, {{in / "new.dbf", victim, {}, 0, Inode(victim)}}},
      {"a temporary of another name",
       {own},
       {{in / "new.dbf", in / "layer.dbf", {}, 0, Inode(layer)}}},
      {"a target outside, with its journal claimed there",
       {own, out / ".plexa-elsewhere-1-0.commit"},
       {{victim, out / ".plexa-elsewhere-1-3.new", {}, 0, Inode(victim)}, lost}},
      {"a target through ..",
       {own},
       {{in / ".." / out.filename() / "victim",
         in / ".plexa-elsewhere-1-3.new",
         {},
         0,
         Inode(victim)},
        lost}},
      {"a relative target", {own}, {{"victim", in / ".plexa-elsewhere-1-3.new", {}, 0, 1}, lost}},
      {"an old copy that is the target of another",
       {own},
       {{in / "new.dbf", in / ".plexa-elsewhere-1-1.new", other, Inode(other), 0}, lost}},
      {"a journal that is not among its copies", {victim}, {}},
  };
  const auto outside_before = outside.Contents();
  for (const auto& [what, copies, entries] : cases) {
    SCOPED_TRACE(what);
    folder.Write(wxString::FromUTF8(own.filename().native()),
                 JournalBytes(kEarlierMark, copies, entries));
    const auto before = folder.Contents();
    RecordedMessages messages;
    StagedFiles::RecoverInterrupted(folder.Path("layer.dbf"));
    EXPECT_EQ(outside.Contents(), outside_before);
    for (const auto& [name, bytes] : folder.Contents()) {
      // What happens to the journal is left open here, as it may be kept or removed. Any other
      // file has to hold the bytes it had, and a name that was not there before makes `at` throw.
      if (!name.ends_with(".commit")) {
        EXPECT_EQ(bytes, before.at(name)) << name;
      }
    }
    messages.Take();
    // Clears the way for the next case; removing a journal that is already gone is no error.
    fs::remove(own);
  }
}

TEST(StagedFiles, ARecoveryThatCannotRenameKeepsTheNewFilesAndTriesAgainLater) {
  const struct {
    const char* when;
    std::function<void(const TempFolder&)> reach;
  } cases[] = {
      {"its folder is opened",
       [](const TempFolder& folder) { StagedFiles::RecoverInterrupted(folder.Path("b")); }},
      // Which also removes the temporaries of writers that died.
      {"another file is saved into its folder",
       [](const TempFolder& folder) {
         // Opening a file is enough to reach the recovery. Nothing is committed, so "d" never
         // appears.
         StagedFiles other;
         other.Open(folder.Path("d")) << "d";
       }},
  };
  for (const auto& [when, reach] : cases) {
    SCOPED_TRACE(when);
    const TempFolder folder;
    WriteOldSet(folder);
    ASSERT_TRUE(KilledAtRename(2, [&] { WriteSet(folder); }));
    const auto cut_short = folder.Contents();
    RecordedMessages messages;
    {
      // As where a target refuses to be renamed over, in a folder that still lets files go.
      const FailingDisk disk(0, /*failures=*/1000);
      reach(folder);
    }
    EXPECT_THAT(messages.Take(), ElementsAre(testing::AllOf(
                                     HasSubstr("A save of " + SetNamed(folder) + " was cut short"),
                                     HasSubstr("could not be put right"),
                                     testing::Not(HasSubstr("It has now been")))));
    // The folder has to be just as the kill left it, `.new` files included. Their writer is dead,
    // so the clean-up would remove them as leftovers, and the set could then no longer be
    // finished.
    EXPECT_EQ(folder.Contents(), cut_short);

    // The failing disk is gone with its block, so the same recovery now gets through.
    StagedFiles::RecoverInterrupted(folder.Path("b"));
    EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("It has now been finished")));
    EXPECT_EQ(folder.Contents(), kNewSet);
  }
}

TEST(StagedFiles, ACommitWhoseRenamesAllHappenedIsFinishedThoughAFileWasEditedSince) {
  // Killed once every new file was in place, as it removed the old ones; another program has
  // saved "a" since.
  const TempFolder folder;
  const fs::path in = fs::canonical(NativePath(folder.Path("")));
  std::vector<JournalEntryText> entries;
  for (const char* name : {"a", "b", "c"}) {
    const fs::path target = NativePath(folder.Write(name, std::string("new ") + name));
    // The old copy of c has already been removed, so the set can no longer be undone as a whole
    // and finishing it is the only way out.
    const bool last = name == std::string("c");
    const fs::path old = in / (std::string(".plexa-elsewhere-1-") + name + ".old");
    if (!last)
      folder.Write(wxString::FromUTF8(old.filename().native()), std::string("old ") + name);
    entries.push_back({in / name, in / (std::string(".plexa-elsewhere-1-") + name + ".new"),
                       last ? fs::path() : old, last ? 99999 : Inode(old), Inode(target)});
  }
  const fs::path own = in / ".plexa-elsewhere-1-0.commit";
  folder.Write(wxString::FromUTF8(own.filename().native()),
               JournalBytes(kEarlierMark, {own}, entries));
  // As a commit writes it: one that others may write is not followed.
  fs::permissions(own, fs::perms::owner_read | fs::perms::owner_write);
  folder.Write("edited", "their a");
  // The renamed file brings its own inode, so "a" no longer matches the number in the journal. The
  // recovery must not take this for a rename that never happened, nor replace the other program's
  // contents.
  fs::rename(in / "edited", in / "a");

  RecordedMessages messages;
  StagedFiles::RecoverInterrupted(folder.Path("b"));
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("It has now been finished")));
  EXPECT_EQ(folder.Contents(), (Contents{{"a", "their a"}, {"b", "new b"}, {"c", "new c"}}));
}

TEST(StagedFiles, AJournalFarLargerThanAnyCommitWritesIsLeftAlone) {
  const TempFolder folder;
  const wxString journal = folder.Write(".plexa-elsewhere-1-0.commit", "plexa commit 1");
  fs::resize_file(NativePath(journal), std::uintmax_t(1) << 40);  // Sparse, so it costs nothing.
  RecordedMessages messages;
  StagedFiles::RecoverInterrupted(folder.Path("layer.dbf"));
  // The file starts with the right mark but claims 2^40 bytes. Reading it whole would exhaust the
  // memory, so it has to be passed over by its size, without a notice.
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
  EXPECT_EQ(fs::file_size(NativePath(journal)), std::uintmax_t(1) << 40);
}

/// The set of `WriteSet`, which also takes "stale" away, and "missing", which is not there.
bool WriteSetRemovingOne(const TempFolder& folder) {
  // The order sets the renames that the tests count: a is put in place first, "stale" is moved
  // away second, then come b and c. The missing file needs no rename.
  StagedFiles files;
  files.Open(folder.Path("a")) << "new a";
  files.Remove(folder.Path("missing"));
  files.Remove(folder.Path("stale"));
  files.Open(folder.Path("b")) << std::string(200'000, 'b');
  files.Open(folder.Path("c")) << "new c";
  return files.Commit();
}

TEST(StagedFiles, RemovesAFileWithTheSetOrNotAtAll) {
  const TempFolder folder;
  WriteOldSet(folder);
  folder.Write("stale", "old index");
  ExpectAllOrNothing(folder, [&] { return WriteSetRemovingOne(folder); });
  EXPECT_EQ(folder.Contents(), kNewSet);
}

TEST(StagedFiles, ARemovalCutShortIsFinishedOrUndoneWithItsSet) {
  const struct {
    int renames;  ///< The kill comes before this one.
    bool temporaries_lost;
    bool finished;
  } cases[] = {
      {2, false, true}, {3, false, true}, {4, false, true},
      {2, true, false}, {3, true, false}, {4, true, false},
  };
  // A removed link is never put back: a recovery gives no name a link that the folder's sender
  // may have planted. The notice says so, and where the link is.
  for (const bool link : {false, true}) {
    for (const auto& [renames, temporaries_lost, finished] : cases) {
      SCOPED_TRACE(testing::Message() << "killed at rename " << renames << ", temporaries "
                                      << (temporaries_lost ? "lost" : "kept") << ", "
                                      << (link ? "a link" : "a file") << " removed");
      const TempFolder folder;
      WriteOldSet(folder);
      if (link) {
        folder.Write("real", "old index");
        fs::create_symlink("real", NativePath(folder.Path("stale")));
      } else {
        folder.Write("stale", "old index");
      }
      Contents new_set = kNewSet;
      Contents old_set = kOldSet;
      // The file behind the link belongs to neither change, so it is expected in both outcomes.
      if (link) new_set["real"] = old_set["real"] = "old index";
      // The second rename moves "stale" away. A kill before it finds the link still in place; a
      // kill before the third or fourth finds it moved.
      const bool link_moved = link && renames > 2;
      if (!link_moved) old_set["stale"] = "old index";
      ASSERT_TRUE(KilledAtRename(renames, [&] { WriteSetRemovingOne(folder); }));
      // Has to be looked up before the recovery, whose notice is expected to name this path.
      const fs::path moved_to = [&] {
        for (const auto& entry : fs::directory_iterator(NativePath(folder.Path("")))) {
          if (entry.path().extension() == ".old" && entry.is_symlink()) return entry.path();
        }
        return fs::path();
      }();
      for (const auto& [name, bytes] : folder.Contents()) {
        if (temporaries_lost && name.ends_with(".new")) {
          fs::remove(NativePath(folder.Path(wxString::FromUTF8(name))));
        }
      }
      RecordedMessages messages;
      StagedFiles::RecoverInterrupted(folder.Path("b"));
      const std::string undone =
          link_moved ? "It has now been undone, but not every file is as it was before it.\n\"" +
                           (fs::canonical(NativePath(folder.Path(""))) / "stale").string() +
                           "\" was a link, and has not been put back; it is now \"" +
                           moved_to.string() + "\"."
                     : "It has now been undone, so that the files are as they were before it.";
      EXPECT_THAT(messages.Take(),
                  ElementsAre(HasSubstr(finished ? "It has now been finished" : undone)));
      // The link stays under its `.old` name, and reading through it still gives the contents of
      // "real".
      if (!finished && link_moved) old_set[moved_to.filename()] = "old index";
      EXPECT_EQ(folder.Contents(), finished ? new_set : old_set);
      // Only one outcome leaves a link under the name "stale": the set was undone and the kill had
      // come before the link was moved.
      EXPECT_EQ(fs::is_symlink(NativePath(folder.Path("stale"))), link && !finished && !link_moved);
    }
  }
}

TEST(StagedFiles, RemovesALinkAndLeavesWhatItPointsTo) {
  const TempFolder folder;
  folder.Write("real", "another layer's index");
  fs::create_symlink("real", NativePath(folder.Path("alias")));
  StagedFiles files;
  files.Open(folder.Path("a")) << "new a";
  files.Remove(folder.Path("alias"));
  files.Remove(folder.Path("missing"));
  ASSERT_TRUE(files.Commit()) << files.Error().utf8_string();
  // Asks about the link itself, so one that was left behind would be found even if it pointed
  // nowhere.
  EXPECT_FALSE(fs::exists(fs::symlink_status(NativePath(folder.Path("alias")))));
  EXPECT_THAT(folder.Contents(),
              ElementsAre(Pair("a", "new a"), Pair("real", "another layer's index")));
}

// A folder that someone sent may hold links among a layer's files to anything of the user's.
TEST(StagedFiles, ReplacesALinkThatGoesWithTheChosenFileAndLeavesWhatItPointsTo) {
  const TempFolder folder;
  fs::create_directory(NativePath(folder.Path("elsewhere")));
  fs::create_directory(NativePath(folder.Path("layer")));
  fs::permissions(NativePath(folder.Write("elsewhere/settings", "the user's")),
                  fs::perms::owner_read);
  fs::create_symlink("../elsewhere/store", NativePath(folder.Path("layer/chosen")));
  const char* const names[] = {"a", "b", "c"};
  // Puts the three links back for every round, since a successful commit has replaced them with
  // files. Removing a link leaves its target alone. They point to a read-only file, to a folder
  // and to nothing, each of which would go wrong if it were followed.
  const auto plant = [&] {
    folder.Write("elsewhere/store", "old store");
    for (const char* name : names) fs::remove(NativePath(folder.Path("layer/") + name));
    fs::create_symlink("../elsewhere/settings", NativePath(folder.Path("layer/a")));
    fs::create_symlink("../elsewhere", NativePath(folder.Path("layer/b")));
    fs::create_symlink("../elsewhere/none", NativePath(folder.Path("layer/c")));
  };
  const auto write = [&](StagedFiles& files) {
    // The chosen file is written through its link, as the user picked it. The others go along with
    // it, so their links are replaced by plain files.
    files.Open(folder.Path("layer/chosen")) << "new chosen";
    for (const char* name : names) {
      files.Open(folder.Path("layer/") + name, StagedFiles::Links::replace) << "new " << name;
    }
  };
  // Equal contents would not reveal that the file had been replaced by a copy; an equal inode
  // number does.
  const ino_t settings = Inode(NativePath(folder.Path("elsewhere/settings")));
  const auto expect_written = [&](bool written) {
    EXPECT_EQ(folder.Read("elsewhere/store"), written ? "new chosen" : "old store");
    EXPECT_EQ(folder.Read("elsewhere/settings"), "the user's");
    EXPECT_EQ(Inode(NativePath(folder.Path("elsewhere/settings"))), settings);
    // Following the link of c would have created this file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(NativePath(folder.Path("elsewhere/none")))));
    EXPECT_TRUE(fs::is_symlink(NativePath(folder.Path("layer/chosen"))));
    for (const char* name : names) {
      const fs::path path = NativePath(folder.Path("layer/") + name);
      EXPECT_EQ(fs::is_regular_file(fs::symlink_status(path)), written) << name;
      EXPECT_EQ(fs::is_symlink(path), !written) << name;
      if (written) {
        EXPECT_EQ(folder.Read(wxString("layer/") + name), std::string("new ") + name);
      }
    }
  };

  plant();
  {
    StagedFiles dropped;
    write(dropped);
  }
  expect_written(false);
  // A commit that fails at any call of the disk puts every link back as it was.
  for (int calls = 0;; ++calls) {
    SCOPED_TRACE(calls);
    plant();
    // Made after the links are planted, so that the failure hits the save and not the preparation.
    const FailingDisk disk(calls);
    StagedFiles files;
    write(files);
    const bool written = files.Commit();
    expect_written(written);
    // No call failed in this round, so the failure has by now been tried at every call that a save
    // makes.
    if (!disk.HasFailed()) break;
  }
}

TEST(StagedFiles, RefusesToRemoveWhatMustNotBeReplaced) {
  const TempFolder folder;
  folder.Write("first", "old");
  fs::permissions(NativePath(folder.Write("read-only", "old")), fs::perms::owner_read);
  fs::create_directory(NativePath(folder.Path("folder")));
  const auto before = folder.Contents();
  // The last name is refused for another reason than the first two: "first" is already being
  // written by this set, and cannot be both replaced and removed.
  for (const char* name : {"read-only", "folder", "first"}) {
    SCOPED_TRACE(name);
    {
      StagedFiles files;
      files.Open(folder.Path("first")) << "new";
      files.Remove(folder.Path(name));
      EXPECT_FALSE(files.Commit());
      EXPECT_THAT(files.Error().utf8_string(),
                  HasSubstr("\"" + folder.Path(name).utf8_string() + "\""));
    }
    EXPECT_EQ(folder.Contents(), before);
  }
}

TEST(StagedFiles, SaysSoWhenItsJournalCannotBeWritten) {
  const TempFolder folder;
  // The beginning of the journal's quoted path. The rest of its name holds the process id and a
  // counter, so it is not compared.
  const std::string journal =
      "\"" + fs::canonical(NativePath(folder.Path(""))).string() + "/.plexa-";
  std::set<std::string> causes;
  for (int call = 0;; ++call) {
    const FailingDisk disk(call);
    wxString error;
    const bool written = WriteSet(folder, &error);
    if (!disk.HasFailed()) break;
    const std::string message = error.utf8_string();
    const std::size_t named = message.find(".commit\": ");
    // Only failures of the journal are of interest here; the others name a different file, or did
    // not keep the set from being written.
    if (written || named == std::string::npos) continue;
    EXPECT_THAT(message, testing::StartsWith("Problem writing " + journal));
    // Keeps what follows the path, which is the system's reason. A set holds each reason once and
    // in alphabetical order, as the comparison below expects.
    causes.insert(message.substr(named + std::strlen(".commit\": ")));
  }
  // Creating and writing it find the disk full; syncing it finds the disk failing.
  EXPECT_THAT(causes, ElementsAre("Input/output error", "No space left on device"));
}
