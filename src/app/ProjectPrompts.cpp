/*
 * Turns the user's choice of files into a loaded project, and asks for the target of a save. Each
 * opening prompt puts its questions first and then runs its loader through `Load`, which reports a
 * failed load itself, so a null result needs no further message from the caller. Tables take one
 * of two paths by extension, and a CSV file gets one more question before it is loaded.
 */
#include "app/ProjectPrompts.h"

#include <optional>
#include <tuple>
#include <utility>

#include <wx/utils.h>

#include "dialogs/convert/ImportCsvDlg.h"
#include "dialogs/spacetime/OpenSpaceTimeDlg.h"
#include "io/CsvReader.h"
#include "io/ShapefileReader.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "ui/Controls.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/UserMessages.h"

namespace {

template <class Loader, class... Arguments>
std::unique_ptr<Project> Load(Loader load, const Arguments&... arguments) {
  LoadedProject loaded = WhileBusy([&] { return load(arguments...); });
  // Told only after `WhileBusy` has returned, so the message is not shown from inside it.
  if (!loaded.project) UserMessages::Error(loaded.error);
  // The move has to be spelled out: `project` is a member of a local, which `return` does not move
  // by itself, and a `unique_ptr` cannot be copied.
  return std::move(loaded.project);
}

std::unique_ptr<Project> AskCsvProject(wxWindow* parent, const wxString& path) {
  // Declared outside the block because it is the one answer needed after the header and the dialog
  // are gone.
  bool has_names = false;
  {
    // The first record is not kept while the whole file is read.
    CsvHeader header;
    if (wxString error; !ReadCsvHeader(path, header, error)) {
      UserMessages::Error(CsvLoadError(error));
      return nullptr;
    }
    ImportCsvDlg question(parent, header.first_line);
    if (question.ShowModal() != wxID_OK) return nullptr;
    has_names = question.ContainsVarNames();
  }
  return Load(LoadCsvProject, path, has_names);
}

std::unique_ptr<Project> AskSpaceTimeProject(wxWindow* parent, bool table_only) {
  OpenSpaceTimeDlg question(parent, table_only);
  if (question.ShowModal() != wxID_OK) return nullptr;
  return Load(LoadSpaceTimeProject, question.GetSource());
}

}  // namespace

std::unique_ptr<Project> AskShapefileProject(wxWindow* parent) {
  const std::optional<ChosenFile> file =
      AskFileToOpen(parent, {"Choose a Shapefile to open", "Shapefiles (*.shp)|*.shp"});
  if (!file) return nullptr;
  if (IsPolyLineShapefile(file->path)) {
    UserMessages::Notice(
        "Error: Plexa does not support Shapefiles with line data at this time.  Please choose a "
        "Shapefile with either point or polygon data.");
    return nullptr;
  }
  return Load(LoadShapefileProject, file->path);
}

std::unique_ptr<Project> AskTableProject(wxWindow* parent) {
  const std::optional<ChosenFile> file = AskFileToOpen(
      parent, {"Choose a Table file to open", "DBF or CSV files (*.dbf;*.csv)|*.dbf;*.csv"});
  if (!file) return nullptr;
  // Lower-casing lets `DATA.DBF` count as DBF. Any other extension is treated as CSV.
  return GenUtils::GetFileExt(file->path).Lower() == "dbf" ? Load(LoadDbfProject, file->path)
                                                           : AskCsvProject(parent, file->path);
}

std::unique_ptr<Project> AskSpaceTimeShapefileProject(wxWindow* parent) {
  return AskSpaceTimeProject(parent, /*table_only=*/false);
}

std::unique_ptr<Project> AskSpaceTimeTableProject(wxWindow* parent) {
  return AskSpaceTimeProject(parent, /*table_only=*/true);
}

void AskSaveProjectAs(wxWindow* parent, Project& project) {
  const std::optional<ChosenFile> file = AskFileToSave(
      parent, project.IsTableOnlyProject()
                  ? FileRequest{"DBF Name to Save As", "DBF files (*.dbf)|*.dbf"}
                  : FileRequest{"Shapefile Name to Save As", "SHP files (*.shp)|*.shp"});
  // The test for a chosen file must come first, since `file->path` is read right after it.
  if (!file || !ConfirmOverwrite(parent, FilesReplacedBySaveAs(project, file->path))) return;
  std::ignore = SaveProjectAs(project, file->path);
}
