// A layer may come in an archive or a shared folder with a save's journal beside it that no save
// of ours wrote. Opening the layer and saving into its folder must change none of the user's files
// for it, never wait on it, and tell only what was done.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "project/Project.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/FileBytes.h"
#include "support/PlantedJournal.h"
#include "support/RecordedMessages.h"
#include "util/FileNames.h"
#include "util/StagingFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr char kEarlier[] = "plexa commit 1";  // Absolute names.
constexpr char kCurrent[] = "plexa commit 2";  // Names relative to the journal's folder.
const std::string kJournal = ".plexa-evil-1-0.commit";
const std::string kFirst = ".plexa-evil-1-1.new";
const std::string kLast = ".plexa-evil-1-3.new";
const std::string kFirstOld = ".plexa-evil-1-2.old";
const std::string kLastOld = ".plexa-evil-1-4.old";

/// A layer `t` beside two files of the user's, and one of the user's in another folder.
struct Scene {
  Scene() {
    SquaresLayer(1, 2).WriteTo(folder, "t");
    folder.Write("taxes.pdf", "the user's taxes");
    folder.Write("notes.txt", "the user's notes");
    outside.Write("elsewhere.txt", "a file of the user's in another folder");
  }

  fs::path In(const std::string& name) const { return in / name; }
  std::string Absolute(const std::string& name) const { return In(name).string(); }

  void Plain(const std::string& name) const { folder.Write(wxString::FromUTF8(name), "planted"); }
  void Link(const std::string& name, const fs::path& to) const { fs::create_symlink(to, In(name)); }
  void HardLink(const std::string& name, const fs::path& to) const {
    fs::create_hard_link(to, In(name));
  }
  void Journal(std::string_view mark, const std::vector<JournalEntryText>& entries) const {
    const std::string own = mark == kEarlier ? Absolute(kJournal) : kJournal;
    folder.Write(wxString::FromUTF8(kJournal), JournalBytes(mark, {own}, entries));
    // As a save writes it, so that only its contents, and not the umask, decide.
    fs::permissions(In(kJournal), fs::perms::owner_read | fs::perms::owner_write);
  }

  const TempFolder folder;
  const TempFolder outside;
  const fs::path in = fs::canonical(GenUtils::NativePath(folder.Path("")));
  const fs::path out = fs::canonical(GenUtils::NativePath(outside.Path("")));
};

/// What the user is told of a journal that is left as it is, with its files.
auto LeftAlone() {
  return ElementsAre(AllOf(HasSubstr("There is a record of a save of"),
                           HasSubstr(kJournal + "\", but those files do not match it."),
                           HasSubstr("None of them has been changed.")));
}

/// A journal of `count` files in the current format, of about 45 bytes an entry.
std::vector<JournalEntryText> ManyEntries(int count) {
  std::vector<JournalEntryText> entries;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i + 10);
    entries.push_back({"f" + number + ".dbf", ".plexa-evil-1-" + number + ".new", "", 0, 7});
  }
  return entries;
}

/// How the temporaries of a writer of this machine that has ended begin.
std::string EndedWritersName() {
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  EXPECT_EQ(waitpid(ended, nullptr, 0), ended);
  char host[256] = {};
  EXPECT_EQ(gethostname(host, sizeof host - 1), 0);
  return ".plexa-" + staging::MachineTag(host) + "-" + std::to_string(ended) + "-";
}

TEST(PlantedJournal, ChangesNoFileOfTheUserWhenTheLayerIsOpenedOrSaved) {
  using Matcher = testing::Matcher<std::vector<std::string>>;
  const struct {
    const char* what;
    std::function<void(const Scene&)> plant;
    Matcher told;
  } cases[] = {
      {"links as temporaries, the folder named by its absolute path",
       [](const Scene& s) {
         s.Link(kFirst, "t.dbf");
         s.Link(kLast, "t.dbf");
         s.Journal(kEarlier, {{s.Absolute("taxes.pdf"), s.Absolute(kFirst), "", 0, 0},
                              {s.Absolute("t-extra.txt"), s.Absolute(kLast), "", 0, 0}});
       },
       LeftAlone()},
      {"links as temporaries, named relative to the journal",
       [](const Scene& s) {
         s.Link(kFirst, "t.dbf");
         s.Link(kLast, "t.dbf");
         s.Journal(kCurrent, {{"taxes.pdf", kFirst, "", 0, 0}, {"t-extra.txt", kLast, "", 0, 0}});
       },
       LeftAlone()},
      {"links whose own inodes are recorded",
       [](const Scene& s) {
         s.Link(kFirst, "t.dbf");
         s.Link(kLast, "t.dbf");
         s.Journal(kCurrent, {{"taxes.pdf", kFirst, "", 0, InodeAt(s.In(kFirst))},
                              {"t-extra.txt", kLast, "", 0, InodeAt(s.In(kLast))}});
       },
       LeftAlone()},
      {"links to a file in another folder, with its inode",
       [](const Scene& s) {
         const fs::path elsewhere = s.out / "elsewhere.txt";
         s.Link(kFirst, elsewhere);
         s.Link(kLast, ".." / s.out.filename() / "elsewhere.txt");
         s.Journal(kCurrent, {{"notes.txt", kFirst, "", 0, InodeAt(elsewhere)},
                              {"t-extra.txt", kLast, "", 0, InodeAt(elsewhere)}});
       },
       LeftAlone()},
      {"hard links to the user's files here and in another folder, with their inodes",
       [](const Scene& s) {
         s.HardLink(kFirst, s.In("taxes.pdf"));
         s.HardLink(kLast, s.out / "elsewhere.txt");
         s.Journal(kCurrent, {{"t-extra.txt", kFirst, "", 0, InodeAt(s.In("taxes.pdf"))},
                              {"t-more.txt", kLast, "", 0, InodeAt(s.out / "elsewhere.txt")}});
       },
       LeftAlone()},
      {"inodes of 0",
       [](const Scene& s) {
         s.Plain(kFirst);
         s.Plain(kLast);
         s.Journal(kCurrent, {{"taxes.pdf", kFirst, "", 0, 0}, {"t-extra.txt", kLast, "", 0, 0}});
       },
       LeftAlone()},
      {"the user's files, knowing no inode",
       [](const Scene& s) {
         s.Plain(kFirst);
         s.Plain(kLast);
         s.Plain(".plexa-evil-1-2.old");
         s.Journal(kCurrent, {{"taxes.pdf", kFirst, ".plexa-evil-1-2.old", 4242, 4343},
                              {"notes.txt", kLast, "", 0, 4444}});
       },
       LeftAlone()},
      {"an old copy of the user's file, its own inode recorded",
       [](const Scene& s) {
         s.Plain(kFirstOld);
         s.Journal(kCurrent, {{"taxes.pdf", kFirst, kFirstOld, InodeAt(s.In(kFirstOld)), 4343},
                              {"notes.txt", kLast, "", 0, 4444}});
       },
       LeftAlone()},
      {"removals of the user's files, knowing no inode",
       [](const Scene& s) {
         s.Plain(kFirstOld);
         s.Plain(kLastOld);
         s.Journal(kCurrent,
                   {{"taxes.pdf", "", kFirstOld, 4242, 0}, {"notes.txt", "", kLastOld, 4343, 0}});
       },
       LeftAlone()},
      {"removals with inodes of 0 and no old copies",
       [](const Scene& s) {
         s.Journal(kCurrent, {{"taxes.pdf", "", "", 0, 0}, {"notes.txt", "", "", 0, 0}});
       },
       LeftAlone()},
      {"removals whose old copies are links, their own inodes recorded",
       [](const Scene& s) {
         s.Link(kFirstOld, "taxes.pdf");
         s.Link(kLastOld, s.out / "elsewhere.txt");
         s.Journal(kCurrent, {{"t-extra.txt", "", kFirstOld, InodeAt(s.In(kFirstOld)), 0},
                              {"t-more.txt", "", kLastOld, InodeAt(s.In(kLastOld)), 0}});
       },
       LeftAlone()},
      {"removals whose old copies are hard links to the user's files, with their inodes",
       [](const Scene& s) {
         s.HardLink(kFirstOld, s.In("taxes.pdf"));
         s.HardLink(kLastOld, s.In("notes.txt"));
         s.Journal(kCurrent, {{"taxes.pdf", "", kFirstOld, InodeAt(s.In("taxes.pdf")), 0},
                              {"notes.txt", "", kLastOld, InodeAt(s.In("notes.txt")), 0}});
       },
       LeftAlone()},
      {"itself as a target",
       [](const Scene& s) {
         s.Plain(kFirst);
         s.Plain(kLast);
         s.Journal(kCurrent, {});
         s.Journal(kCurrent,
                   {{kJournal, kFirst, "", InodeAt(s.In(kJournal)), InodeAt(s.In(kFirst))},
                    {"t-extra.txt", kLast, "", 0, InodeAt(s.In(kLast))}});
       },
       LeftAlone()},
      // Which may be the only copy of new contents, as in a folder copied after a save cut short.
      {"temporaries of a writer of this machine that has ended",
       [](const Scene& s) {
         const std::string ended = EndedWritersName();
         s.Plain(ended + "1.new");
         s.Plain(ended + "3.new");
         s.Journal(kCurrent,
                   {{"t.shx", ended + "1.new", "", 0, 0}, {"t.dbf", ended + "3.new", "", 0, 0}});
       },
       LeftAlone()},
      {"a named pipe", [](const Scene& s) { mkfifo(s.In(kJournal).c_str(), 0600); }, IsEmpty()},
      {"a folder",
       [](const Scene& s) {
         fs::create_directory(s.In(kJournal));
         s.folder.Write(wxString::FromUTF8(kJournal + "/inside"), "kept");
       },
       IsEmpty()},
      {"a link to a journal in another folder",
       [](const Scene& s) {
         s.outside.Write(wxString::FromUTF8(kJournal),
                         JournalBytes(kCurrent, {kJournal}, ManyEntries(2)));
         s.Link(kJournal, s.out / kJournal);
       },
       IsEmpty()},
      {"a journal far larger than a save writes",
       [](const Scene& s) { s.Journal(kCurrent, ManyEntries(20'000)); }, IsEmpty()},
      {"a journal of hundreds of files",
       [](const Scene& s) { s.Journal(kCurrent, ManyEntries(600)); },
       ElementsAre(AllOf(HasSubstr("f12.dbf\" and 597 more that was cut short"),
                         Not(HasSubstr("f13.dbf")), HasSubstr("None of them has been changed.")))},
      {"a journal of an earlier version of another folder",
       [](const Scene& s) {
         s.Plain(kFirst);
         s.Plain(kLast);
         s.folder.Write(wxString::FromUTF8(kJournal),
                        JournalBytes(kEarlier, {"/elsewhere/" + kJournal},
                                     {{"/elsewhere/t.dbf", "/elsewhere/" + kFirst, "", 0, 5},
                                      {"/elsewhere/t.shp", "/elsewhere/" + kLast, "", 0, 6}}));
       },
       LeftAlone()},
  };
  for (const auto& [what, plant, told] : cases) {
    SCOPED_TRACE(what);
    const Scene scene;
    plant(scene);
    const auto here = FolderState(scene.in);
    const auto elsewhere = FolderState(scene.out);
    const bool pipe = fs::is_fifo(fs::symlink_status(scene.In(kJournal)));

    RecordedMessages messages;
    std::optional<PipeWatch> watch;
    if (pipe) watch.emplace(scene.In(kJournal));
    LoadedProject loaded = LoadShapefileProject(scene.folder.Path("t.shp"));
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.project->GetNumRecords(), 2);
    EXPECT_EQ(FolderState(scene.in), here);
    EXPECT_EQ(FolderState(scene.out), elsewhere);
    EXPECT_THAT(messages.Take(), told);

    loaded.project->GetGridBase()->SetValue(0, 0, "");
    ASSERT_TRUE(SaveProject(*loaded.project)) << testing::PrintToString(messages.Take());
    if (watch) {
      EXPECT_FALSE(watch->Opened()) << "the pipe was opened to be read";
    }
    // The save writes the layer's table, and nothing else.
    auto saved = FolderState(scene.in);
    EXPECT_NE(saved.at("t.dbf"), here.at("t.dbf"));
    saved.at("t.dbf") = here.at("t.dbf");
    EXPECT_EQ(saved, here);
    EXPECT_EQ(FolderState(scene.out), elsewhere);
    // Once told, the user hears no more of a journal that stays as it was.
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

/// A folder that every user may write and no one may clear of another's files, as a system's
/// folder for temporary files or a shared project folder is: the user's layer ny8 and two files of
/// theirs, beside which another user may leave anything, knowing every inode from a listing.
struct SharedFolder {
  SharedFolder() {
    fs::permissions(in, fs::perms::all | fs::perms::sticky_bit);
    const fs::path samples = PLEXA_TEST_DATA_DIR "/../../samples";
    for (const std::string extension : {".shp", ".shx", ".dbf", ".cpg"}) {
      fs::copy_file(samples / ("ny8" + extension), In("ny8" + extension));
    }
    folder.Write("results.csv", "id,rate\n1,0.25\n");
    folder.Write("notes.txt", "the user's notes");
  }

  fs::path In(const std::string& name) const { return in / name; }

  /// A plain file with `mode`, of the user's or of another.
  void Plant(const std::string& name, std::string_view bytes, fs::perms mode,
             bool another_user) const {
    folder.Write(wxString::FromUTF8(name), bytes);
    fs::permissions(In(name), mode);
    // The id that a system gives to a user who owns no files.
    if (another_user) {
      EXPECT_EQ(lchown(In(name).c_str(), 65534, 65534), 0) << name;
    }
  }

  const TempFolder folder;
  const fs::path in = fs::canonical(GenUtils::NativePath(folder.Path("")));
};

TEST(PlantedJournal, ChangesNothingWhereAnotherUserCouldHaveWrittenItOrAFileThatItNames) {
  const std::string journal = ".plexa-elsewhere-1-3.commit";
  const std::string temporaries[] = {".plexa-elsewhere-1-4.new", ".plexa-elsewhere-1-5.new"};
  const std::string olds[] = {".plexa-elsewhere-1-6.old", ".plexa-elsewhere-1-7.old"};
  constexpr auto kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  constexpr auto kReadable = kOwnerOnly | fs::perms::group_read | fs::perms::others_read;
  constexpr auto kGroupMayWrite = kOwnerOnly | fs::perms::group_write;
  constexpr auto kOthersMayWrite = kReadable | fs::perms::group_write | fs::perms::others_write;
  using Entries = std::function<std::vector<JournalEntryText>(const SharedFolder&)>;
  // Each names the user's files by their real inodes, as a listing shows them, and the files bear
  // it out: the folder alone cannot tell such a journal from one of the user's.
  // A save whose last file is not there is undone, and its new file goes.
  const Entries as_new = [&](const SharedFolder& s) -> std::vector<JournalEntryText> {
    return {{"results.csv", temporaries[0], "", 0, InodeAt(s.In("results.csv"))},
            {"ny8-rates.csv", temporaries[1], "", 0, 4711}};
  };
  // Removals still to be made, which finishing makes.
  const Entries as_removals = [&](const SharedFolder& s) -> std::vector<JournalEntryText> {
    return {{"results.csv", "", olds[0], InodeAt(s.In("results.csv")), 0},
            {"notes.txt", "", olds[1], InodeAt(s.In("notes.txt")), 0}};
  };
  // New files that wait, which finishing puts in place of the user's.
  const Entries waiting = [&](const SharedFolder& s) -> std::vector<JournalEntryText> {
    return {{"results.csv", temporaries[0], olds[0], InodeAt(s.In("results.csv")),
             InodeAt(s.In(temporaries[0]))},
            {"notes.txt", temporaries[1], olds[1], InodeAt(s.In("notes.txt")),
             InodeAt(s.In(temporaries[1]))}};
  };
  // An old copy, which an undo puts back in place of the user's file.
  const Entries with_old_copy = [&](const SharedFolder& s) -> std::vector<JournalEntryText> {
    return {{"results.csv", temporaries[0], olds[0], InodeAt(s.In(olds[0])),
             InodeAt(s.In("results.csv"))},
            {"ny8-rates.csv", temporaries[1], "", 0, 4711}};
  };
  const std::vector<std::string> none;
  const struct {
    const char* what;
    Entries entries;
    fs::perms journal_mode;
    bool journal_of_another;
    std::vector<std::string> planted;  ///< Before the journal, which records their inodes.
    fs::perms planted_mode;
    bool planted_by_another;
    std::string named;  ///< The file that the notice names; none for the journal itself.
  } cases[] = {
      {"another user's journal naming the user's file as a save's new file",
       as_new,
       kReadable,
       true,
       none,
       {},
       false,
       ""},
      {"another user's journal naming the user's files as removals",
       as_removals,
       kReadable,
       true,
       none,
       {},
       false,
       ""},
      {"a journal of the user's that others may write",
       as_new,
       kOthersMayWrite,
       false,
       none,
       {},
       false,
       ""},
      {"a journal of the user's that its group may write",
       as_removals,
       kGroupMayWrite,
       false,
       none,
       {},
       false,
       ""},
      {"temporaries of the user's that others may write",
       waiting,
       kOwnerOnly,
       false,
       {temporaries[0], temporaries[1]},
       kOthersMayWrite,
       false,
       temporaries[0]},
      {"temporaries of another user's",
       waiting,
       kOwnerOnly,
       false,
       {temporaries[0], temporaries[1]},
       kReadable,
       true,
       temporaries[0]},
      {"an old copy of another user's",
       with_old_copy,
       kOwnerOnly,
       false,
       {olds[0]},
       kReadable,
       true,
       olds[0]},
  };
  const bool superuser = geteuid() == 0;
  std::size_t run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the superuser can give a file to another user, as the tests do where they run as root.
    if ((c.journal_of_another || c.planted_by_another) && !superuser) continue;
    ++run;
    const SharedFolder scene;
    for (const std::string& name : c.planted) {
      scene.Plant(name, "planted " + name, c.planted_mode, c.planted_by_another);
    }
    scene.Plant(journal, JournalBytes(kCurrent, {journal}, c.entries(scene)), c.journal_mode,
                c.journal_of_another);
    const auto before = FolderState(scene.in);

    RecordedMessages messages;
    LoadedProject loaded = LoadShapefileProject(scene.folder.Path("ny8.shp"));
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.project->GetNumRecords(), 281);
    EXPECT_EQ(FolderState(scene.in), before);
    const std::string named =
        c.named.empty() ? "that record" : "\"" + scene.In(c.named).string() + "\", which it names";
    const bool of_another = c.named.empty() ? c.journal_of_another : c.planted_by_another;
    const std::string why = (of_another ? "another user owns " : "other users may write ") + named;
    EXPECT_THAT(
        messages.Take(),
        ElementsAre(AllOf(HasSubstr("There is a record of a save of \"" +
                                    scene.In("results.csv").string() + "\""),
                          HasSubstr("that was cut short, in \"" + scene.In(journal).string() +
                                    "\", but " + why + ". None of them has been changed."))));

    // Nor does a save into the folder, which writes the table and its code page, and nothing else.
    loaded.project->GetGridBase()->SetValue(0, 0, "");
    ASSERT_TRUE(SaveProject(*loaded.project)) << testing::PrintToString(messages.Take());
    auto saved = FolderState(scene.in);
    EXPECT_NE(saved.at("ny8.dbf"), before.at("ny8.dbf"));
    for (const char* table : {"ny8.dbf", "ny8.cpg"}) saved.at(table) = before.at(table);
    EXPECT_EQ(saved, before);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
  EXPECT_EQ(run, superuser ? std::size(cases) : std::size_t(3));
}

/// How a notice names the journals of the folder.
std::string Journals(int first, int count) {
  std::string names;
  for (int i = first; i < first + count; ++i) {
    names += (names.empty() ? "\"" : "\", \"") + (".plexa-evil-1-" + std::to_string(i) + ".commit");
  }
  return names + "\"";
}

TEST(PlantedJournal, AFolderOfJournalsIsToldOfInOneNotice) {
  // As an archive brings them: many journals of folders elsewhere, none borne out here.
  const Scene scene;
  const auto plant = [&](int number, std::uint64_t inode) {
    const std::string name = ".plexa-evil-1-" + std::to_string(number) + ".commit";
    scene.folder.Write(wxString::FromUTF8(name),
                       JournalBytes(kCurrent, {name},
                                    {{"t.dbf", ".plexa-evil-1-1.new", "", 0, inode},
                                     {"t.shp", ".plexa-evil-1-2.new", "", 0, inode + 1}}));
    fs::permissions(scene.In(name), fs::perms::owner_read | fs::perms::owner_write);
  };
  for (int i = 100; i < 400; ++i) plant(i, 7);
  // One that another user may have written, which the notice tells apart.
  fs::permissions(scene.In(".plexa-evil-1-250.commit"), fs::perms::all);
  const auto before = FolderState(scene.in);

  RecordedMessages messages;
  ASSERT_EQ(LoadShapefileProject(scene.folder.Path("t.shp")).error, "");
  EXPECT_THAT(
      messages.Take(),
      ElementsAre("Message: There are records of 300 saves that were cut short, in \"" +
                  scene.in.string() +
                  "\", and none of the files that they name has been changed.\nThose "
                  "files do not match " +
                  Journals(100, 3) +
                  " and 296 more.\nOther users may have written \".plexa-evil-1-250.commit\", "
                  "or files that it names."));
  EXPECT_EQ(FolderState(scene.in), before);

  // Once told, the user hears only of a journal that has changed since.
  ASSERT_EQ(LoadShapefileProject(scene.folder.Path("t.shp")).error, "");
  EXPECT_THAT(messages.Take(), IsEmpty());
  plant(123, 70000);
  ASSERT_EQ(LoadShapefileProject(scene.folder.Path("t.shp")).error, "");
  EXPECT_THAT(messages.Take(),
              ElementsAre(AllOf(HasSubstr("There is a record of a save of"),
                                HasSubstr(".plexa-evil-1-123.commit\", but those files do not "
                                          "match it."))));
}

}  // namespace
