/*
 * Converts polygon layers to boundary text and back, with one dialog for each direction. In both,
 * choosing an input unlocks the output controls, choosing an output fills in its path, and the
 * create button then reads both paths back from the text fields. Output choices go through one
 * shared helper, which fixes the extension, spares the open project's files and asks before
 * overwriting. The input's bare name is kept to suggest a name for the output.
 */
#include "dialogs/convert/BoundaryDlgs.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>

#include "io/BoundaryText.h"
#include "io/BoundaryTextWriter.h"
#include "io/DbfFileReader.h"
#include "io/InputFile.h"
#include "io/PolygonLayers.h"
#include "io/oShapeFileTriplet.h"
#include "project/ProjectSaving.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/UserMessages.h"

namespace {

constexpr const char* kShapefiles = "Shp files (*.shp)|*.shp";

/// Asks for a file to write, with its extension, and about the files that `replaced` gives for it,
/// once `spares` has passed its set.
std::optional<wxString> AskOutput(
    wxWindow* parent, const FileRequest& request, const wxString& extension,
    std::initializer_list<const char*> set,
    const std::function<bool(std::span<const wxString>)>& spares,
    const std::function<std::vector<wxString>(const wxString&)>& replaced) {
  const std::optional<ChosenFile> file = AskFileToSave(parent, request);
  if (!file) return std::nullopt;
  // The extension is settled before the checks, so they look at the file that will be written and
  // not at the name as typed.
  const wxString path = GenUtils::SwapExtension(file->path, extension);
  std::vector<wxString> siblings;
  for (const char* each : set) siblings.push_back(GenUtils::SwapExtension(path, each));
  // This comes before the overwrite question, so the user is not asked to confirm a file that is
  // then refused.
  if (!spares(siblings)) return std::nullopt;
  if (!ConfirmOverwrite(parent, replaced(path))) return std::nullopt;
  return path;
}

// Gives AskOutput its list of files at stake: the path itself when it exists, otherwise an empty
// list.
std::vector<wxString> IfThere(const wxString& path) {
  return GenUtils::IsFile(path) ? std::vector{path} : std::vector<wxString>();
}

}  // namespace

SHP2ASCDlg::SHP2ASCDlg(wxWindow* parent, const Project* open_project)
    : BaseDlg(parent, "IDD_CONVERT_SHP2ASC"), open_project_(open_project) {
  // The radio's number is kept as the layout and later cast to BoundaryLayout, so the buttons'
  // numbering must agree with that enum.
  for (int type = 1; type <= 4; ++type) {
    BindChange(Find(wxString::Format("IDC_RADIO%d", type)), [this, type] { format_type_ = type; });
  }
  BindButton(*this, "IDC_OPEN_ISHP", [this] { OnOpenInput(); });
  BindButton(*this, "IDC_OPEN_OASC", [this] { OnOpenOutput(); });
  BindButton(*this, "IDOK_ADD", [this] { OnCreate(); });
  // The output controls wait for a table with fields, and the create button waits for an output
  // path.
  for (const char* name : {"IDC_OPEN_OASC", "IDC_FIELD_ASC", "IDC_KEYVAR", "IDOK_ADD"}) {
    Find(name).Disable();
  }
}

void SHP2ASCDlg::OnOpenInput() {
  const std::optional<ChosenFile> file = AskFileToOpen(this, {"Input Shp file", kShapefiles});
  if (!file) return;
  Find<wxTextCtrl>("IDC_FIELD_SHP").ChangeValue(file->path);
  input_name_ = GenUtils::GetFileNameNoExt(file->path);
  auto& keys = Find<wxChoice>("IDC_KEYVAR");
  keys.Clear();

  // The key choices come from the DBF file beside the shapefile, found by swapping the extension.
  // Without a readable table that has fields, the method stops before it enables the output
  // controls.
  const DbfFileReader table(GenUtils::SwapExtension(file->path, "dbf"));
  if (!table.IsOk()) {
    UserMessages::Notice(table.WithOpenProblem("DBF file failed!"));
    return;
  }
  if (table.GetFieldDescs().empty()) {
    UserMessages::Notice("No fields found!");
    return;
  }
  // Fields are added in table order, because OnCreate passes the selected position on as the key.
  for (const DbfFieldDesc& field : table.GetFieldDescs()) keys.Append(field.name);
  keys.SetSelection(0);
  for (const char* name : {"IDC_OPEN_OASC", "IDC_FIELD_ASC", "IDC_KEYVAR"}) Find(name).Enable();
}

void SHP2ASCDlg::OnOpenOutput() {
  const std::optional<wxString> path = AskOutput(
      this, {"Output ASCII file", "ASCII files (*.txt)|*.txt", "", input_name_ + ".txt"}, "txt",
      {"txt"},
      [this](std::span<const wxString> files) {
        // The set given above holds just the text file, so the front entry is the whole of it.
        return !open_project_ || SparesProjectFile(*open_project_, files.front());
      },
      IfThere);
  if (!path) return;
  Find<wxTextCtrl>("IDC_FIELD_ASC").ChangeValue(*path);
  Find("IDOK_ADD").Enable();
}

void SHP2ASCDlg::OnCreate() {
  const wxString input = Find<wxTextCtrl>("IDC_FIELD_SHP").GetValue();
  const wxString output = Find<wxTextCtrl>("IDC_FIELD_ASC").GetValue();
  const wxString name = GenUtils::GetFileName(input);
  const int dot = name.Find('.', /*fromEnd=*/true);
  // Cuts the extension by counting from the end of the full path. For "/data/a.b.shp" the name has
  // 7 characters and its last dot is at 3, so 13 - 7 + 3 = 9 characters remain: "/data/a.b". A dot
  // at position 0 is part of the name and is kept, and dots in folder names are never looked at.
  const wxString base = dot > 0 ? input.substr(0, input.length() - name.length() + dot) : input;
  // An empty name stands for no box file, and the check against the project's files is then
  // skipped too.
  const wxString bbox =
      Find<wxCheckBox>("IDC_CHECK1").GetValue() ? BoundingBoxFileName(output) : wxString();
  const int key = Find<wxChoice>("IDC_KEYVAR").GetSelection();
  // The box file is named only now, from the check box.
  if (open_project_ && !bbox.empty() && !SparesProjectFile(*open_project_, bbox)) return;
  if (!WhileBusy([&] {
        return WriteBoundaryTextFromShapefile(base, output, bbox, key,
                                              static_cast<BoundaryLayout>(format_type_));
      })) {
    UserMessages::Notice("Can't write output file!");
  }
}

Bnd2ShpDlg::Bnd2ShpDlg(wxWindow* parent, const Project* open_project)
    : BaseDlg(parent, "IDD_CONVERT_BOUNDARY_TO_SHP"), open_project_(open_project) {
  BindButton(*this, "IDC_OPEN_IASC", [this] { OnOpenInput(); });
  BindButton(*this, "IDC_OPEN_OSHP", [this] { OnOpenOutput(); });
  BindButton(*this, "ID_CREATE", [this] { OnCreate(); });
  for (const char* name : {"IDC_OPEN_OSHP", "IDC_FIELD_SHP", "ID_CREATE"}) Find(name).Disable();
}

void Bnd2ShpDlg::OnOpenInput() {
  const std::optional<ChosenFile> file =
      AskFileToOpen(this, {"Input ASCII file", "ASCII files (*.*)|*.*"});
  if (!file) return;
  Find<wxTextCtrl>("IDC_FIELD_ASC").ChangeValue(file->path);
  input_name_ = GenUtils::GetFileNameNoExt(file->path);
  // The lambda runs at once and confines the open file to its scope, so it is closed before the
  // controls are updated. An empty message means that the first line was accepted.
  const bool passes = [&] {
    InputFile in(file->path);
    const wxString error =
        in ? CheckBoundaryFirstLine(in)
           : "Fail in reading the input file!\n" +
                 GenUtils::FileProblem("Problem opening", file->path, in.Error());
    if (!error.empty()) UserMessages::Notice(error);
    return error.empty();
  }();
  Find("IDC_OPEN_OSHP").Enable(passes);
  Find("IDC_FIELD_SHP").Enable(passes);
  // An output chosen earlier still counts, so a new input that passes can be converted without
  // choosing it again.
  Find("ID_CREATE").Enable(passes && !Find<wxTextCtrl>("IDC_FIELD_SHP").IsEmpty());
}

void Bnd2ShpDlg::OnOpenOutput() {
  const std::optional<wxString> path = AskOutput(
      this, {"Output Shp file", kShapefiles, "", input_name_ + ".shp"}, "shp",
      {"shp", "shx", "dbf"},
      [this](std::span<const wxString> files) {
        // A shapefile is written as three files, and a clash of any of them with the open project
        // must stop the choice.
        return !open_project_ || SparesProjectFiles(*open_project_, files);
      },
      FilesReplacedByTriplet);
  if (!path) return;
  Find<wxTextCtrl>("IDC_FIELD_SHP").ChangeValue(*path);
  Find("ID_CREATE").Enable();
}

void Bnd2ShpDlg::OnCreate() {
  const wxString input = Find<wxTextCtrl>("IDC_FIELD_ASC").GetValue();
  const wxString output = Find<wxTextCtrl>("IDC_FIELD_SHP").GetValue();
  // A failure to write has been told, and is none of the input's.
  bool read = false;
  // The read flag tells the two failures apart: this message appears only when the call fails with
  // the flag still false.
  if (!WhileBusy([&] { return CreateShapefileFromBoundaryFile(input, output, &read); }) && !read) {
    UserMessages::Notice("Fail in reading the input file!");
  }
}
