#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include <wx/string.h>

/// Writes a set of the user's files so that either all of them are replaced or none is.
///
///     StagedFiles files;
///     files.Open(shp_path) << ...;
///     files.Open(shx_path) << ...;
///     if (!files.Commit()) UserMessages::Error(files.Error());
///
/// Each file is written under a temporary name beside its target, and `Commit` renames them once
/// all are safely on disk. Until then, and after any failure, the old files are as they were.
///
/// A replaced file keeps its owner, group and permissions, and the access list that grants others
/// more, as far as the user may give them: where its group cannot be given, its new group may do no
/// more with it than anyone. A target that is read-only, or not a plain file, is refused. A
/// symbolic link of the name that the user chose stays, and the file that it points to is replaced.
/// A link among the files that go with that one is replaced by a plain file, and what it points to
/// stays: a folder that someone sent may hold links that lead anywhere.
///
/// Before its first rename a commit writes a journal of what it is about to do into each folder of
/// the set, and removes it when it is over. A commit cut short between its renames, by a kill or a
/// crash, leaves a set of which some files are new and some old: the next commit into one of those
/// folders, or `RecoverInterrupted`, finds its journal and finishes it where every new file is
/// still there or every rename was made, or else undoes it, and tells the user which. A journal is
/// followed only as far as its files show that a commit made them, and only where the user alone
/// can have written it and them (util/CommitJournal.h), since a folder may come from anyone with a
/// journal in it, and others may write in a shared one; one that they do not bear out is left with
/// its files as they are, and the user is told so. Where the folder refuses a rename, the journal
/// and the new files stay for the next try. Commits into the same folders take turns, in this
/// process and in others, so that two commits of one set never leave some files of each.
///
/// A write killed midway leaves its temporaries, which name the machine and the process that made
/// them. The next set that writes into their folder on the same machine removes them once that
/// process has ended, unless a journal that stays there names them: a recovery that is to be tried
/// again, or the user, may still need them. A set holds a lock on each of its temporaries while it
/// lives, and one that is held is never removed, whatever process its name gives: a writer in
/// another process namespace of the machine may save into the same folder. Those of other machines
/// stay: a folder may be shared.
///
/// A function that writes one file of a set takes the set as an argument and leaves `Commit` to
/// its caller.
class StagedFiles {
 public:
  StagedFiles();
  /// Removes whatever was not committed.
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  /// What becomes of a link that has the name of a target.
  enum class Links {
    follow,   ///< The file that it points to is written: the name is one that the user chose.
    replace,  ///< A plain file takes the link's place: the name goes with another one.
  };

  /// A binary, seekable stream for the new contents of `target`, which lives as long as the set.
  /// It has failed already when the file cannot be written. Writes need no checking, not even
  /// through another stream on the same buffer: `Commit` knows of every failure.
  std::ostream& Open(const wxString& target, Links links = Links::follow);

  /// Removes `target` with the commit, where it is there then. Until the commit, and after a failed
  /// one, it stays. A link is removed, not the file that it points to. A target that is read-only,
  /// or not a plain file or link, is refused as `Open` refuses it.
  void Remove(const wxString& target);

  /// Makes `Commit` fail, for a writer that finds it cannot finish. The first reason is kept.
  void Fail(const wxString& reason);

  /// Puts the new files in place. To be called once.
  [[nodiscard]] bool Commit();

  /// What went wrong, for the user: `Problem opening "path"` or `Problem writing "path"`, and the
  /// cause. Empty while nothing has.
  wxString Error() const;

  /// Finishes or undoes a commit that was cut short in the folder of `path`, for a reader that is
  /// about to open files there, and tells the user which.
  static void RecoverInterrupted(const wxString& path);

 private:
  class File;

  File* Add(std::unique_ptr<File> file);

  std::vector<std::unique_ptr<File>> files_;
  wxString reason_;
};
