#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FailingDisk.h"
#include "support/TempFolder.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

namespace fs = std::filesystem;
using GenUtils::NativePath;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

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

TEST(StagedFiles, ChangesNothingBeforeCommit) {
  const TempFolder folder;
  folder.Write("a", "old");
  {
    StagedFiles dropped;
    dropped.Open(folder.Path("a")) << "new" << std::flush;
    dropped.Open(folder.Path("b")) << "new" << std::flush;
    EXPECT_EQ(folder.Read("a"), "old");

    StagedFiles failed;
    failed.Open(folder.Path("a")) << "new";
    failed.Fail("too long");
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
    const FailingDisk disk(call, /*failures=*/1000);
    wxString error;
    if (WriteSet(folder, &error)) break;
    if (folder.Read("a") == "old a") continue;

    ++stranded;
    const wxString kept = error.AfterLast('/').BeforeFirst('"');
    EXPECT_EQ(folder.Read(kept), "old a") << error.utf8_string();
  }
  EXPECT_GT(stranded, 0);
}

TEST(StagedFiles, KeepsPermissionsAndFollowsLinks) {
  const TempFolder folder;
  const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(NativePath(folder.Write("real", "old")), permissions);
  fs::create_symlink("real", NativePath(folder.Path("a")));
  fs::create_symlink("not yet", NativePath(folder.Path("c")));

  ASSERT_TRUE(WriteSet(folder));
  EXPECT_TRUE(fs::is_symlink(NativePath(folder.Path("a"))));
  EXPECT_EQ(folder.Read("real"), "new a");
  EXPECT_EQ(folder.Read("not yet"), "new c");
  EXPECT_EQ(fs::status(NativePath(folder.Path("real"))).permissions(), permissions);
}

TEST(StagedFiles, RefusesTargetsThatMustNotBeReplaced) {
  const TempFolder folder;
  folder.Write("first", "old");
  fs::permissions(NativePath(folder.Write("read-only", "old")), fs::perms::owner_read);
  fs::create_directory(NativePath(folder.Path("folder")));
  fs::create_symlink("first", NativePath(folder.Path("alias")));
  const auto before = folder.Contents();

  for (const char* name : {"read-only", "folder", "folder/", "missing/file", "alias"}) {
    SCOPED_TRACE(name);
    {
      StagedFiles files;
      files.Open(folder.Path("first")) << "new";
      EXPECT_FALSE(files.Open(folder.Path(name)));
      EXPECT_FALSE(files.Commit());
      EXPECT_THAT(files.Error().utf8_string(),
                  HasSubstr("Problem opening \"" + folder.Path(name).utf8_string() + "\""));
    }
    EXPECT_EQ(folder.Contents(), before);
  }
}

std::string OwnHostName() {
  char host[256] = {};
  EXPECT_EQ(gethostname(host, sizeof host - 1), 0);
  return host;
}

TEST(StagedFiles, NamesItsTemporariesAfterTheMachineAndTheProcess) {
  const TempFolder folder;
  StagedFiles files;
  files.Open(folder.Path("a")) << "new a";
  const auto contents = folder.Contents();
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_THAT(contents.begin()->first, testing::StartsWith(".plexa-" + OwnHostName() + "-" +
                                                           std::to_string(getpid()) + "-"));
}

TEST(StagedFiles, RemovesTheTemporariesOfWritesThatDiedOnThisMachineAndOnlyThose) {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  const std::string host = OwnHostName();
  const std::string dead = ".plexa-" + host + "-" + std::to_string(ended);
  const std::string alive = ".plexa-" + host + "-" + std::to_string(getpid());
  // The same process id means another process on another machine, or in another container.
  const std::string elsewhere = ".plexa-" + host + "x-" + std::to_string(ended);
  const std::string unnamed = ".plexa-" + std::to_string(ended);

  const TempFolder folder;
  folder.Write(wxString::FromUTF8(dead + "-3.new"), "left by a killed save");
  const std::string kept[] = {
      alive + "-9999.new", ".plexa-" + host + "-1-2.new", dead + "-3.old", dead + "-x.new",
      dead + "-3.new~",    "x" + dead + "-3.new",         dead + ".new",   elsewhere + "-3.new",
      unnamed + "-3.new"};
  for (const std::string& name : kept) folder.Write(wxString::FromUTF8(name), "kept");

  ASSERT_TRUE(WriteSet(folder));
  std::vector<std::string> expected = {"a", "b", "c"};
  expected.insert(expected.end(), std::begin(kept), std::end(kept));
  std::ranges::sort(expected);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : folder.Contents()) names.push_back(name);
  EXPECT_EQ(names, expected);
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
  const std::string foreign_name =
      ".plexa-" + StagedFiles::MachineTag(OwnHostName()) + "-" + std::to_string(ended) + "-0.new";
  const fs::path own = NativePath(folder.Path(wxString::FromUTF8(own_name)));
  const fs::path foreign = NativePath(folder.Path(wxString::FromUTF8(foreign_name)));
  ASSERT_EQ(std::rename(own.c_str(), foreign.c_str()), 0);

  ASSERT_TRUE(WriteSet(folder));
  EXPECT_TRUE(fs::exists(foreign));
  ASSERT_EQ(std::rename(foreign.c_str(), own.c_str()), 0);
  EXPECT_TRUE(living.Commit()) << living.Error();
  EXPECT_EQ(folder.Read("theirs"), "their new contents");
}

TEST(StagedFiles, TagsNoTwoMachinesAlike) {
  const std::string names[] = {"vm",        "my host",    "my_host",        "my-host", "my.host",
                               "my_20host", "my\x01host", "m\xc3\xbcnster", ""};
  std::vector<std::string> tags;
  for (const std::string& name : names) {
    const std::string tag = StagedFiles::MachineTag(name);
    EXPECT_TRUE(std::ranges::all_of(tag, [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    })) << tag;
    tags.push_back(tag);
  }
  EXPECT_EQ(tags[0], "vm");
  EXPECT_EQ(tags[3], "my-host");
  EXPECT_EQ(std::set(tags.begin(), tags.end()).size(), tags.size()) << testing::PrintToString(tags);
}

}  // namespace
