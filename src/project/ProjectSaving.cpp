#include "project/ProjectSaving.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include <wx/filename.h>

#include "io/InputFile.h"
#include "io/LayerSidecars.h"
#include "io/ShapefileWriter.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"
#include "util/UserMessages.h"

namespace {

/// The paths of a project's files. Empty for one that it does not have.
struct ProjectFiles {
  wxString dbf;
  wxString time_dbf;
  wxString shp;
  wxString shx;
};

constexpr wxString ProjectFiles::*kAllFiles[] = {&ProjectFiles::dbf, &ProjectFiles::time_dbf,
                                                 &ProjectFiles::shp, &ProjectFiles::shx};

enum class Shapes { none, included };

/// A CSV file is only where a table came from, and so is not among them.
ProjectFiles OwnFiles(const Project& project) {
  const DbfGridTableBase& table = *project.GetGridBase();
  ProjectFiles files;
  if (table.HasDbfFile()) files.dbf = table.GetDbfFileName();
  files.time_dbf = table.GetTimeDbfFileName();
  if (!project.IsTableOnlyProject() && !project.IsShpInMemoryOnly()) {
    files.shp = project.GetMainFullPath();
    files.shx = GenUtils::SiblingFile(files.shp, "shx");
  }
  return files;
}

/// An extension has the case of the chosen one, unless the file exists already in the other case.
/// The files go beside the one that the chosen name leads to, and are written over any link that
/// has their names.
ProjectFiles NewFiles(const Project& project, const wxString& chosen_path, Shapes shapes) {
  const wxString chosen = GenUtils::FollowLinks(chosen_path);
  const wxString stem = GenUtils::SwapExtension(chosen, "x").BeforeLast('.');
  // The mark keeps `SiblingFile` from taking the chosen file itself without a look at the folder.
  const wxString like = "." + GenUtils::GetFileExt(chosen) + "~";
  ProjectFiles files;
  files.dbf = GenUtils::SiblingFile(stem + like, "dbf");
  if (project.GetGridBase()->IsSpaceTime()) {
    files.time_dbf = GenUtils::SiblingFile(stem + "_time" + like, "dbf");
  }
  if (shapes == Shapes::included) {
    files.shp = GenUtils::SiblingFile(stem + like, "shp");
    files.shx = GenUtils::SiblingFile(stem + like, "shx");
  }
  // The chosen file is the one that its name leads to, whatever that is called.
  wxString& chosen_file = shapes == Shapes::included ? files.shp : files.dbf;
  if (chosen != chosen_path &&
      GenUtils::GetFileExt(chosen_path).IsSameAs(GenUtils::GetFileExt(chosen_file), false)) {
    chosen_file = chosen;
  }
  return files;
}

ProjectFiles SaveAsFiles(const Project& project, const wxString& chosen_path) {
  return NewFiles(project, chosen_path,
                  project.IsTableOnlyProject() ? Shapes::none : Shapes::included);
}

/// Those of `files` that exist, or are links, but for one that is its own counterpart in `spared`.
std::vector<wxString> Existing(const ProjectFiles& files, const ProjectFiles& spared = {}) {
  std::vector<wxString> paths;
  for (const auto file : kAllFiles) {
    if (GenUtils::IsFileOrLink(files.*file) && !GenUtils::IsSameFile(files.*file, spared.*file)) {
      paths.push_back(files.*file);
    }
  }
  return paths;
}

/// Whether a save to `files` puts shapes where others were, whose spatial indexes then no longer
/// hold: not over the project's own.
bool ReplacesShapes(const ProjectFiles& files, const ProjectFiles& own) {
  return !files.shp.empty() && !GenUtils::IsSameFile(files.shp, own.shp);
}

/// The file of that extension beside `path`, or empty for no path.
wxString Beside(const wxString& path, const wxString& extension) {
  return path.empty() ? wxString() : GenUtils::SiblingFile(path, extension);
}

/// Those that exist of the files that a save to `files` writes anew or removes beside them, but for
/// the project's own: the .prj with the shapes, the .cpg with each table, and the spatial indexes
/// of other shapes.
std::vector<wxString> ExistingBeside(const ProjectFiles& files, const ProjectFiles& own) {
  std::vector<wxString> paths;
  const auto add = [&](const wxString& path, const wxString& own_path) {
    if (GenUtils::IsFileOrLink(path) && !GenUtils::IsSameFile(path, own_path)) {
      paths.push_back(path);
    }
  };
  add(Beside(files.shp, "prj"), Beside(own.shp, "prj"));
  add(Beside(files.dbf, "cpg"), Beside(own.dbf, "cpg"));
  add(Beside(files.time_dbf, "cpg"), Beside(own.time_dbf, "cpg"));
  if (ReplacesShapes(files, own))
    std::ranges::copy(ExistingSpatialIndexes(files.shp), std::back_inserter(paths));
  return paths;
}

bool Refuse(const wxString& reason) {
  UserMessages::Error(reason);
  return false;
}

/// The project's files that `path` names or leads to, but for those of the roles in `spared`.
std::vector<wxString> OwnFilesAt(const Project& project, const wxString& path,
                                 std::span<wxString ProjectFiles::*const> spared = {}) {
  const ProjectFiles own = OwnFiles(project);
  std::vector<wxString> taken;
  for (const auto file : kAllFiles) {
    if ((own.*file).empty() || std::ranges::find(spared, file) != spared.end()) continue;
    if (GenUtils::IsSameFile(path, own.*file)) taken.push_back(own.*file);
  }
  return taken;
}

/// Whether none of the project's files is `taken`. Tells the user when one is.
bool NoneTaken(std::span<const wxString> taken, const wxString& what) {
  if (taken.empty()) return true;
  wxString names;
  for (const wxString& own : taken) names += (names.empty() ? "\"" : ", \"") + own + "\"";
  return Refuse("The new " + what + " would replace " + names +
                ", which the open project uses. Please choose another name.");
}

bool Spares(const Project& project, std::span<const wxString> paths, const wxString& what) {
  std::vector<wxString> taken;
  for (const wxString& path : paths) {
    std::ranges::copy(OwnFilesAt(project, path), std::back_inserter(taken));
  }
  return NoneTaken(taken, what);
}

/// Save As may write each of the project's files anew where it is, but no file over another one of
/// them, as a link or the other table's name would have it.
bool SparesOtherRoles(const Project& project, const ProjectFiles& files) {
  std::vector<wxString> taken;
  for (const auto file : kAllFiles) {
    if ((files.*file).empty()) continue;
    std::ranges::copy(OwnFilesAt(project, files.*file, {&file, 1}), std::back_inserter(taken));
  }
  return NoneTaken(taken, "layer");
}

/// Tells, field by field, of the numbers that the saved file holds with fewer digits than the
/// table: apart, those that a longer field or more decimals would not hold better.
void ReportLostDigits(const DbfGridTableBase& table) {
  wxString short_fields;
  wxString full_fields;
  const auto add = [](wxString& fields, const wxString& name, int cells) {
    if (cells > 0)
      fields += wxString::Format("\n%s: %d %s", name, cells, cells == 1 ? "cell" : "cells");
  };
  for (const int col : table.FillColIdMap()) {
    const LostDigits lost = table.Column(col).CellsLosingDigits();
    add(short_fields, table.GetColName(col), lost.cells - lost.beyond_every_field);
    add(full_fields, table.GetColName(col), lost.beyond_every_field);
  }
  wxString text;
  if (!short_fields.empty()) {
    text =
        "Some numbers are saved with fewer digits than the table holds, for their fields are too "
        "short for them:" +
        short_fields;
  }
  if (!full_fields.empty()) {
    text += (text.empty() ? "" : "\n\n") +
            wxString(
                "Some numbers are saved with fewer digits than the table holds, though no "
                "field would hold more of them: a real field has at most 20 characters and "
                "15 decimals:") +
            full_fields;
  }
  if (!text.empty()) UserMessages::Notice(text);
}

/// Adds the table to the set, and commits it. `known_as` names the tables as the user knows them.
/// Returns how the files hold it, once they do.
std::optional<DbfGridTableBase::Written> CommitWithTable(
    StagedFiles& staged, const DbfGridTableBase& table, const ProjectFiles& files,
    const DbfGridTableBase::KnownAs& known_as = {}) {
  DbfGridTableBase::Written written =
      table.IsSpaceTime() ? table.WriteToSpaceTimeDbf(staged, files.dbf, files.time_dbf, known_as)
                          : table.WriteToDbf(staged, files.dbf, known_as.space);
  if (!staged.Commit()) {
    Refuse(staged.Error());
    return std::nullopt;
  }
  ReportLostDigits(table);
  for (const wxString& note : written.notes) UserMessages::Notice(note);
  return written;
}

bool WriteShapes(StagedFiles& staged, const Shapefile::Index& index, const Shapefile::Main& main,
                 const ProjectFiles& files) {
  const bool written = main.header.shape_type == Shapefile::POINT
                           ? Shapefile::WritePointIndex(staged, files.shx, index) &&
                                 Shapefile::WritePointMain(staged, files.shp, main)
                           : Shapefile::WritePolygonIndex(staged, files.shx, index) &&
                                 Shapefile::WritePolygonMain(staged, files.shp, main);
  return written || Refuse(staged.Error());
}

/// Why the layer's file `source` cannot go with the table: it cannot be read, or it no longer holds
/// what it held when the shapes were read from it or saved to it, which `as_read` checks. Empty
/// when it can. `use` is given each block read, and stops the reading when it returns false.
wxString ChangeOnDisk(const wxString& source, const std::optional<FileChecksum>& as_read,
                      const std::function<bool(std::string_view)>& use = {}) {
  constexpr std::int64_t kBlockSize = 1 << 17;
  InputFile in(source);
  while (in && in.Remaining() > 0) {
    const std::string_view block = in.Take(std::min(in.Remaining(), kBlockSize)).value_or("");
    if (use && !use(block)) return {};
  }
  if (!in) return GenUtils::FileProblem("Problem reading", source, in.Error() ? in.Error() : EIO);
  // A layer changed on disk would be saved with a table that does not fit it, whatever its size
  // and its time of change say.
  if (!as_read || in.WholeChecksum() != as_read) {
    return "\"" + source +
           "\" has changed since the layer was opened, and no longer holds the shapes shown. The "
           "table can still be saved with Tools > Data Export.";
  }
  return {};
}

wxString UnableToOverwrite(const wxString& target) {
  return "Unable to overwrite " + wxFileName(target).GetFullName() + "\n";
}

/// Copying keeps what we do not read, such as z and m values. The copy must hold what the shapes
/// were read from.
bool CopyFile(StagedFiles& staged, const wxString& source, const wxString& target,
              const std::optional<FileChecksum>& as_read) {
  // Over itself the file is only checked, unless the name is a link: the copy takes its place.
  if (GenUtils::IsSameFile(source, target) && !GenUtils::IsLink(target)) {
    const wxString change = ChangeOnDisk(source, as_read);
    return change.empty() || Refuse(UnableToOverwrite(target) + change);
  }
  std::ostream& out = staged.Open(target, StagedFiles::Links::replace);
  const wxString change = ChangeOnDisk(
      source, as_read, [&](std::string_view block) { return static_cast<bool>(out << block); });
  if (!change.empty()) return Refuse(UnableToOverwrite(target) + change);
  return out || Refuse(UnableToOverwrite(target) + staged.Error());
}

bool StageOwnShapes(StagedFiles& staged, const Project& project, const ProjectFiles& files) {
  if (project.IsShpInMemoryOnly()) {
    return WriteShapes(staged, project.index_data, project.main_data, files);
  }
  const ProjectFiles own = OwnFiles(project);
  const Project::ShapeFileChecksums& checksums = project.GetShapeFileChecksums();
  return CopyFile(staged, own.shp, files.shp, checksums.shp) &&
         CopyFile(staged, own.shx, files.shx, checksums.shx);
}

/// The .prj of the layer whose main file is `shp`: beside that name, where other programs read it,
/// or else beside the file that the name leads to, as in a data store. One that a link brings from
/// another folder is none of the layer's. Empty where it has none.
wxString LayerProjection(const wxString& shp) {
  for (const wxString& main : {shp, GenUtils::FollowLinks(shp)}) {
    const wxString prj = GenUtils::SiblingFile(main, "prj");
    if (GenUtils::IsFileInItsFolder(prj)) return prj;
  }
  return {};
}

/// The layer's coordinate system goes with its shapes, and that of another layer whose files they
/// replace does not stay: an empty .prj, which readers take for none, takes its place.
bool StageProjection(StagedFiles& staged, const Project& project, const ProjectFiles& files) {
  const bool shapes_on_disk = !project.IsTableOnlyProject() && !project.IsShpInMemoryOnly();
  const wxString source = shapes_on_disk ? LayerProjection(project.GetMainFullPath()) : wxString();
  const wxString target = GenUtils::SiblingFile(files.shp, "prj");
  const bool has_source = !source.empty();
  if (has_source && GenUtils::IsSameFile(source, target) && !GenUtils::IsLink(target)) return true;
  if (!has_source && !GenUtils::IsFileOrLink(target)) return true;

  std::ostream& out = staged.Open(target, StagedFiles::Links::replace);
  if (!has_source) return true;
  InputFile in(source);
  const std::optional<std::string_view> text = in.Take(in.Size());
  if (!text) {
    return Refuse(GenUtils::FileProblem("Problem reading", source, in.Error() ? in.Error() : EIO));
  }
  out << *text;
  return true;
}

}  // namespace

bool ShapesOnDiskAsShown(const Project& project, const wxString& table_path) {
  if (project.IsTableOnlyProject() || project.IsShpInMemoryOnly()) return true;
  const ProjectFiles own = OwnFiles(project);
  const Project::ShapeFileChecksums& checksums = project.GetShapeFileChecksums();
  wxString change = ChangeOnDisk(own.shp, checksums.shp);
  if (change.empty()) change = ChangeOnDisk(own.shx, checksums.shx);
  return change.empty() || Refuse(UnableToOverwrite(table_path) + change);
}

std::optional<wxString> TablePathToSave(const Project& project, const wxString& path) {
  if (!GenUtils::IsLink(path)) return path;
  const wxString end = GenUtils::FollowLinks(path);
  const wxString anchor = project.GetMainFullPath();
  const wxString folder = GenUtils::GetFileDirectory(end);
  const auto in = [&](const wxString& name) {
    return GenUtils::IsSameFile(GenUtils::GetFileDirectory(name), folder);
  };
  if (in(path) || in(anchor) || in(GenUtils::FollowLinks(anchor))) return end;
  Refuse("\"" + path +
         "\" is a link to a file in another folder, which a save does not write. Please save the "
         "table under another name with File > Save As.");
  return std::nullopt;
}

bool SaveProject(Project& project) {
  DbfGridTableBase& table = *project.GetGridBase();
  const ProjectFiles files{table.GetDbfFileName(), table.GetTimeDbfFileName(), {}, {}};
  if (!ShapesOnDiskAsShown(project, files.dbf)) return false;
  const std::optional<wxString> dbf = TablePathToSave(project, files.dbf);
  if (!dbf) return false;
  std::optional<wxString> time_dbf = wxString();
  if (!files.time_dbf.empty()) time_dbf = TablePathToSave(project, files.time_dbf);
  if (!time_dbf) return false;
  StagedFiles staged;
  std::optional<DbfGridTableBase::Written> written =
      CommitWithTable(staged, table, {*dbf, *time_dbf, {}, {}}, {files.dbf, files.time_dbf});
  if (!written) return false;
  table.MarkSaved(files.dbf, files.time_dbf, std::move(*written));
  return true;
}

std::vector<wxString> FilesReplacedBySaveAs(const Project& project, const wxString& chosen_path) {
  const ProjectFiles files = SaveAsFiles(project, chosen_path);
  const ProjectFiles own = OwnFiles(project);
  std::vector<wxString> paths = Existing(files, own);
  std::ranges::copy(ExistingBeside(files, own), std::back_inserter(paths));
  return paths;
}

bool SaveProjectAs(Project& project, const wxString& chosen_path) {
  DbfGridTableBase& table = *project.GetGridBase();
  const bool has_shapes = !project.IsTableOnlyProject();
  const ProjectFiles files = SaveAsFiles(project, chosen_path);
  if (!SparesOtherRoles(project, files)) return false;
  StagedFiles staged;
  if (has_shapes &&
      !(StageOwnShapes(staged, project, files) && StageProjection(staged, project, files))) {
    return false;
  }
  if (ReplacesShapes(files, OwnFiles(project))) {
    RemoveWith(staged, ExistingSpatialIndexes(files.shp));
  }
  // A table chosen by a link is known by that name.
  DbfGridTableBase::KnownAs known_as;
  if (GenUtils::IsLink(chosen_path) && files.dbf == GenUtils::FollowLinks(chosen_path)) {
    known_as.space = chosen_path;
  }
  std::optional<DbfGridTableBase::Written> written =
      CommitWithTable(staged, table, files, known_as);
  if (!written) return false;

  table.MarkSaved(files.dbf, files.time_dbf, std::move(*written));
  if (has_shapes) project.MarkShapesSaved(files.shp);
  return true;
}

bool SparesProjectFiles(const Project& project, std::span<const wxString> paths) {
  return Spares(project, paths, "layer");
}

bool SparesProjectFile(const Project& project, const wxString& path) {
  return Spares(project, {&path, 1}, "file");
}

bool SparesProjectFiles(const Project& project, const wxString& chosen_path) {
  const ProjectFiles files = NewFiles(project, chosen_path, Shapes::included);
  std::vector<wxString> paths;
  for (const auto file : kAllFiles) {
    if (!(files.*file).empty()) paths.push_back(files.*file);
  }
  return SparesProjectFiles(project, paths);
}

std::vector<wxString> FilesReplacedByExport(const Project& project, const wxString& chosen_path) {
  const ProjectFiles files = NewFiles(project, chosen_path, Shapes::included);
  std::vector<wxString> paths = Existing(files);
  std::ranges::copy(ExistingBeside(files, {}), std::back_inserter(paths));
  return paths;
}

bool ExportLayer(const Project& project, const Shapefile::Index& index, const Shapefile::Main& main,
                 const wxString& chosen_path) {
  if (!SparesProjectFiles(project, chosen_path)) return false;
  const ProjectFiles files = NewFiles(project, chosen_path, Shapes::included);
  StagedFiles staged;
  if (!(WriteShapes(staged, index, main, files) && StageProjection(staged, project, files))) {
    return false;
  }
  RemoveWith(staged, ExistingSpatialIndexes(files.shp));
  return CommitWithTable(staged, *project.GetGridBase(), files).has_value();
}
