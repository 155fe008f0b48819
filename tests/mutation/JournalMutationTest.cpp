// Plants journals of saves that no save wrote beside a layer: of random names, inodes and files,
// whole or damaged, as an archive brings them or as another user who may write the folder, and so
// knows the user's inodes, leaves them. Opening the layer and saving it must leave every file of
// the user's as it was, and a journal that is said to be left alone must be left with every file
// that it names.
//
// $PLEXA_FUZZ_RUNS sets the number of runs, and $PLEXA_FUZZ_SEED the first run's number. A run's
// journal depends on its number alone.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "mutation/Mutator.h"
#include "project/Project.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/FileBytes.h"
#include "support/PlantedJournal.h"
#include "support/RecordedMessages.h"
#include "util/FileNames.h"
#include "util/NumberText.h"

namespace {

namespace fs = std::filesystem;

std::int64_t FromEnvironment(const char* name, std::int64_t otherwise) {
  const char* const text = std::getenv(name);
  return GenUtils::ParseInt64(text ? text : "").value_or(otherwise);
}

const std::string kJournal = ".plexa-evil-1-0.commit";
const std::vector<std::string> kUsersFiles = {"taxes.pdf", "notes.txt", "t.shp", "t.shx", "t.dbf"};

/// One folder of a run: the layer and the user's files, and what a sender planted beside them.
class PlantedFolder {
 public:
  /// A third of the runs plant as another user who may write the folder: it lists the user's
  /// inodes, and its journal is of its own, or one that others may write. The others keep the
  /// draws that they had before such runs were made.
  explicit PlantedFolder(unsigned seed)
      : random_(seed), informed_(std::mt19937(seed ^ 0x9e3779b9u)() % 3 == 0) {
    SquaresLayer(1, 2).WriteTo(folder_, "t");
    folder_.Write("taxes.pdf", "the user's taxes");
    folder_.Write("notes.txt", "the user's notes");
    outside_.Write("elsewhere.txt", "a file of the user's in another folder");
    if (informed_) {
      for (const std::string& name : kUsersFiles) inodes_.push_back(InodeAt(in_ / name));
    }
    for (int i = 1; i <= 6; ++i) {
      Plant(".plexa-evil-1-" + std::to_string(i) + (i < 5 ? ".new" : ".old"));
    }
    PlantJournal();
  }

  const fs::path& In() const { return in_; }
  const fs::path& Out() const { return out_; }
  const wxString Layer() const { return folder_.Path("t.shp"); }
  const std::string& Journal() const { return journal_; }
  bool Informed() const { return informed_; }

  /// Of the user's files in the folder and of those of the other folder.
  std::map<std::string, std::string> UsersFiles() const {
    std::map<std::string, std::string> files;
    const auto here = FolderState(in_);
    for (const std::string& name : kUsersFiles) files[name] = here.count(name) ? here.at(name) : "";
    for (const auto& [name, state] : FolderState(out_)) files["../" + name] = state;
    return files;
  }

 private:
  std::size_t Below(std::size_t count) { return random_() % count; }

  void Plant(const std::string& name) {
    const fs::path path = in_ / name;
    names_.push_back(name);
    switch (Below(7)) {
      case 0: return;  // Named, and absent.
      case 1:
      case 2:
        folder_.Write(wxString::FromUTF8(name), "planted " + name);
        // No sender knows an inode of the user's files, but it may guess one of its own.
        inodes_.push_back(InodeAt(path));
        return;
      case 3: {
        const fs::path targets[] = {"taxes.pdf", "t.dbf", out_ / "elsewhere.txt", "nothing"};
        fs::create_symlink(targets[Below(std::size(targets))], path);
        return;
      }
      case 4: {
        const fs::path targets[] = {in_ / "taxes.pdf", in_ / "notes.txt", out_ / "elsewhere.txt"};
        fs::create_hard_link(targets[Below(std::size(targets))], path);
        return;
      }
      case 5:
        mkfifo(path.c_str(), 0600);
        pipes_.emplace_back(path);
        return;
      default: fs::create_directory(path);
    }
  }

  std::string Name(bool absolute) {
    std::vector<std::string> names = names_;
    names.insert(names.end(), {"taxes.pdf", "notes.txt", "t.dbf", "t.shp", "t-extra.txt", kJournal,
                               "../" + out_.filename().string() + "/elsewhere.txt", ""});
    const std::string name = names[Below(names.size())];
    if (name.empty() || !absolute) return name;
    return (in_ / name).lexically_normal().string();
  }

  std::uint64_t Inode() {
    switch (Below(4)) {
      case 0: return 0;
      case 1: return random_();
      default: return inodes_.empty() ? 0 : inodes_[Below(inodes_.size())];
    }
  }

  void PlantJournal() {
    const bool earlier = Below(3) == 0;
    std::vector<std::string> copies = {earlier ? (in_ / kJournal).string() : kJournal};
    if (Below(4) == 0) copies.push_back(Name(earlier));
    std::vector<JournalEntryText> entries(1 + Below(4));
    // Mostly with temporaries and old copies by the names that a save gives, as a recovery
    // follows no other.
    const auto staging = [&](int first) {
      const std::string name = ".plexa-evil-1-" +
                               std::to_string(first + Below(first == 1 ? 4 : 2)) +
                               (first == 1 ? ".new" : ".old");
      return Below(4) == 0 ? Name(earlier) : earlier ? (in_ / name).string() : name;
    };
    for (JournalEntryText& entry : entries) {
      entry = {Name(earlier), staging(1), Below(2) ? staging(5) : "", Inode(), Inode()};
      // Some as a save journals a removal: no temporary, and no new inode.
      if (Below(4) == 0) {
        entry.temporary.clear();
        entry.new_inode = 0;
      }
    }
    std::string bytes =
        JournalBytes(earlier ? "plexa commit 1" : "plexa commit 2", copies, entries);
    if (Below(4) == 0) bytes = Mutator(static_cast<unsigned>(random_())).Damage(bytes);
    folder_.Write(wxString::FromUTF8(kJournal), bytes);
    journal_ = bytes;
    if (informed_) MakeAnothers(in_ / kJournal);
  }

  /// Gives the file to another user where the tests run as the superuser, or else lets others write
  /// it, as a user of a shared folder may leave a file of the user's.
  void MakeAnothers(const fs::path& path) {
    const std::vector<mode_t> modes = {0620, 0602, 0660, 0666};
    if (geteuid() == 0 && Below(2) == 0) {
      EXPECT_EQ(lchown(path.c_str(), 65534, 65534), 0);
      chmod(path.c_str(), Below(2) ? 0600 : 0644);
    } else {
      chmod(path.c_str(), modes[Below(modes.size())]);
    }
  }

  const TempFolder folder_;
  const TempFolder outside_;
  const fs::path in_ = fs::canonical(GenUtils::NativePath(folder_.Path("")));
  const fs::path out_ = fs::canonical(GenUtils::NativePath(outside_.Path("")));
  std::mt19937 random_;
  const bool informed_;
  std::vector<std::string> names_;
  std::vector<std::uint64_t> inodes_;
  std::list<PipeWatch> pipes_;  ///< None of them is to be opened.
  std::string journal_;

 public:
  bool PipeOpened() const {
    for (const PipeWatch& pipe : pipes_)
      if (pipe.Opened()) return true;
    return false;
  }
};

/// Whether each notice says that a save was put right, or that it was left alone, and then whether
/// the folder is as it was.
void ExpectTrue(const std::vector<std::string>& notices,
                const std::map<std::string, std::string>& before,
                const std::map<std::string, std::string>& after) {
  EXPECT_LE(notices.size(), 1u);
  for (const std::string& notice : notices) {
    const bool left_alone = notice.starts_with("Message: There is a record of a save of");
    EXPECT_TRUE(left_alone || notice.starts_with("Message: A save of")) << notice;
    if (left_alone) {
      EXPECT_THAT(notice, testing::HasSubstr("None of them has been changed."));
      EXPECT_EQ(after, before);
    }
  }
}

TEST(JournalMutation, NoPlantedJournalChangesAFileOfTheUsers) {
  const std::int64_t first = FromEnvironment("PLEXA_FUZZ_SEED", 0);
  const std::int64_t runs = FromEnvironment("PLEXA_FUZZ_RUNS", 500);
  for (std::int64_t run = first; run < first + runs; ++run) {
    const PlantedFolder planted(static_cast<unsigned>(run));
    const auto users = planted.UsersFiles();
    const auto before = FolderState(planted.In());
    RecordedMessages messages;

    LoadedProject loaded = LoadShapefileProject(planted.Layer());
    ASSERT_EQ(loaded.error, "") << "run " << run;
    EXPECT_EQ(loaded.project->GetNumRecords(), 2);
    EXPECT_EQ(planted.UsersFiles(), users);
    const auto told = messages.Take();
    ExpectTrue(told, before, FolderState(planted.In()));
    if (planted.Informed()) {
      // Whatever its journal names, with whatever inodes, nothing is followed.
      EXPECT_EQ(FolderState(planted.In()), before);
      EXPECT_THAT(told, testing::Each(testing::Not(testing::StartsWith("Message: A save of"))));
    }

    auto opened = FolderState(planted.In());
    loaded.project->GetGridBase()->SetValue(0, 0, "");
    EXPECT_TRUE(SaveProject(*loaded.project));
    auto saved = planted.UsersFiles();
    EXPECT_NE(saved.at("t.dbf"), users.at("t.dbf"));
    saved.at("t.dbf") = users.at("t.dbf");
    EXPECT_EQ(saved, users);
    // The save writes the table.
    auto after = FolderState(planted.In());
    opened.erase("t.dbf");
    after.erase("t.dbf");
    ExpectTrue(messages.Take(), opened, after);
    EXPECT_FALSE(planted.PipeOpened());
    ASSERT_FALSE(HasFailure()) << "run " << run << ": "
                               << testing::PrintToString(planted.Journal());
  }
}

}  // namespace
