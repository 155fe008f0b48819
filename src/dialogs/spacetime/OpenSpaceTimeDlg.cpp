/*
 * Collects two DBF tables and the columns that join them, and hands the result over through
 * GetSource. The time-invariant table comes first, either directly or as the table of a shapefile,
 * and choosing it discards whatever was chosen for the other. OpenTimeVariantTable then checks the
 * second table, matches the columns of both and fills the two choices, whose changes go to
 * OnIdFieldChoice. All of these steps share fields_, and OK is enabled only while it holds a
 * usable combination.
 */
#include "dialogs/spacetime/OpenSpaceTimeDlg.h"

#include <algorithm>
#include <optional>

#include <wx/choice.h>
#include <wx/filename.h>

#include "io/DbfFileReader.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/UserMessages.h"

namespace {

constexpr const char* kDbfFiles = "DBF files (*.dbf)|*.dbf";

wxString ProblemOpening(const wxString& path) {
  return "There was a problem opening " + GenUtils::GetFileNameNoExt(path) + ".dbf.";
}

// A companion file that is missing alone is named alone; every other combination falls through to
// the text that names both.
wxString MissingFilesMessage(const wxString& base, bool shx_found, bool dbf_found) {
  wxString text = base + ".shp, " + base + ".shx, and " + base +
                  ".dbf were not found together in the same file directory. Could not find ";
  if (!shx_found && dbf_found) return text + base + ".shx.";
  if (shx_found && !dbf_found) return text + base + ".dbf.";
  return text + base + ".shx and " + base + ".dbf.";
}

}  // namespace

OpenSpaceTimeDlg::OpenSpaceTimeDlg(wxWindow* parent, bool table_only)
    : BaseDlg(parent, table_only ? "IDD_OPEN_SPACE_TIME_DBF" : "IDD_OPEN_SPACE_TIME_SHP"),
      table_only_(table_only) {
  // The two dialog resources differ in their first button, so only the one that belongs to the
  // loaded layout is looked up and bound.
  if (table_only) {
    BindButton(*this, "ID_TIME_INVARIANT_TABLE_BTN", [this] { OnTimeInvariantTableBtn(); });
  } else {
    BindButton(*this, "ID_OPEN_SHAPEFILE_BTN", [this] { OnOpenShapefileBtn(); });
  }
  BindButton(*this, "ID_TIME_VARIANT_TABLE_BTN", [this] { OnTimeVariantTableBtn(); });
  BindChange(Find("ID_SPACE_ID_FIELD"), [this] { OnIdFieldChoice(); });
  BindChange(Find("ID_TIME_ID_FIELD"), [this] { OnIdFieldChoice(); });
  // OpenTimeVariantTable enables OK once it has matched the columns.
  Find("wxID_OK").Disable();
}

// Meaningful only after OK: until a time-variant table has been accepted, its path is empty and
// the columns are unset.
SpaceTimeSource OpenSpaceTimeDlg::GetSource() const {
  return {.space_path = time_invariant_fn_,
          .time_path = time_variant_fn_,
          .space_id_field = fields_.space_id_col,
          .time_space_id_field = fields_.space_id_col_tm,
          .time_field = fields_.time_id_col,
          .with_shapes = !table_only_};
}

void OpenSpaceTimeDlg::OnOpenShapefileBtn() {
  const std::optional<ChosenFile> file =
      AskFileToOpen(this, {"Choose a Shapefile to open", "Shapefiles (*.shp)|*.shp"});
  if (!file) return;
  // The check reports through these flags which companion it found, so that the message can name
  // what is missing.
  bool shx_found = false;
  bool dbf_found = false;
  const wxString base = GenUtils::GetFileNameNoExt(file->path);
  if (!GenUtils::ExistsShpShxDbf(wxFileName(file->path), nullptr, &shx_found, &dbf_found)) {
    UserMessages::Error(MissingFilesMessage(base, shx_found, dbf_found));
    return;
  }
  const wxString dbf = GenUtils::SwapExtension(file->path, "dbf");
  // The reader lives only for this test. Testing before TakeTimeInvariantTable matters, since that
  // discards the earlier choice; a file that cannot be read leaves the dialog as it was.
  if (const DbfFileReader table(dbf); !table.IsOk()) {
    UserMessages::Error(table.WithOpenProblem(ProblemOpening(dbf)));
    return;
  }
  Find<wxTextCtrl>("ID_OPEN_SHAPEFILE_TXT").ChangeValue(file->path);
  TakeTimeInvariantTable(dbf);
}

void OpenSpaceTimeDlg::OnTimeInvariantTableBtn() {
  const std::optional<ChosenFile> file =
      AskFileToOpen(this, {"Choose a time-independant table to open", kDbfFiles});
  if (!file) return;
  // Whatever extension was picked, the table read is the .dbf of the same name.
  const wxString dbf = GenUtils::SwapExtension(file->path, "dbf");
  if (const DbfFileReader table(dbf); !table.IsOk()) {
    UserMessages::Error(table.WithOpenProblem(ProblemOpening(dbf)));
    return;
  }
  TakeTimeInvariantTable(dbf);
}

// Starts the dialog over for a new first table. The second table and the columns were matched
// against the old one, so they are dropped, and OK stays disabled until a new match succeeds.
void OpenSpaceTimeDlg::TakeTimeInvariantTable(const wxString& path) {
  time_invariant_fn_ = path;
  time_variant_fn_.clear();
  Find<wxTextCtrl>("ID_TIME_INVARIANT_TABLE_TXT").ChangeValue(path);
  Find<wxTextCtrl>("ID_TIME_VARIANT_TABLE_TXT").ChangeValue("");
  Find("ID_TIME_VARIANT_TABLE_BTN").Enable();
  for (const char* name : {"ID_SPACE_ID_FIELD", "ID_TIME_ID_FIELD"}) {
    Find<wxChoice>(name).Clear();
    Find(name).Disable();
  }
  fields_ = {};
  Find("wxID_OK").Disable();

  const wxString extension = GenUtils::GetFileExt(path);
  // The extra 1 is the dot. For "tracts.dbf", 10 - 3 - 1 leaves "tracts", and the names tried are
  // "tracts_time.dbf" and "tracts_TIME.dbf".
  const wxString stem = path.substr(0, path.length() - extension.length() - 1);
  for (const char* suffix : {"_time.", "_TIME."}) {
    if (const wxString candidate = stem + suffix + extension; GenUtils::IsFile(candidate)) {
      // The user did not ask for this table, so an unsuitable one raises no message and the choice
      // is left to the button. The first name that exists ends the search, even if it cannot be
      // used.
      OpenTimeVariantTable(candidate, /*silent=*/true);
      return;
    }
  }
}

void OpenSpaceTimeDlg::OnTimeVariantTableBtn() {
  if (const std::optional<ChosenFile> file =
          AskFileToOpen(this, {"Choose a time-dependant table to open", kDbfFiles})) {
    OpenTimeVariantTable(file->path, /*silent=*/false);
  }
}

// All checks come before the first assignment to a member, so that each early return keeps the
// earlier table, columns and choices intact.
void OpenSpaceTimeDlg::OpenTimeVariantTable(const wxString& path, bool silent) {
  const auto fail = [silent](const wxString& text) {
    if (!silent) UserMessages::Error(text);
  };
  const DbfFileReader variant(path);
  if (!variant.IsOk()) return fail(variant.WithOpenProblem(ProblemOpening(path)));
  // A link or another spelling of the same folder is still the same table.
  if (path == time_invariant_fn_ || GenUtils::IsSameFile(path, time_invariant_fn_)) {
    return fail("Time-variant table must be different from time-invariant table.");
  }
  const DbfFileReader invariant(time_invariant_fn_);
  if (!invariant.IsOk()) {
    return fail(invariant.WithOpenProblem(ProblemOpening(time_invariant_fn_)));
  }
  const std::optional<SpaceTimeFields> matched =
      MatchSpaceTimeFields(invariant.GetFieldDescs(), variant.GetFieldDescs());
  if (!matched) {
    return fail(
        "No matching date or integer fields were found in chosen time-invariant and time-variant "
        "tables.  There must be at least one matching integer field for space and another a "
        "different integer or date field for time in the time-variant table.");
  }

  // From here on nothing can be refused, and path, columns and controls change together.
  fields_ = *matched;
  time_variant_fn_ = path;
  Find<wxTextCtrl>("ID_TIME_VARIANT_TABLE_TXT").ChangeValue(path);
  // Entries are appended in list order because OnIdFieldChoice uses the selected position as an
  // index into the same list. `chosen` is a column index instead: with columns 0, 2 and 5 listed,
  // a chosen 2 selects position 1.
  const auto fill = [this](const char* name, const std::vector<SpaceTimeFields::Field>& entries,
                           int chosen) {
    auto& choice = Find<wxChoice>(name);
    // The table may be chosen again, or another in its place.
    choice.Clear();
    for (const SpaceTimeFields::Field& field : entries) {
      choice.Append(field.name);
      if (field.index == chosen) choice.SetSelection(choice.GetCount() - 1);
    }
    choice.Enable();
  };
  fill("ID_SPACE_ID_FIELD", fields_.space_ids, fields_.space_id_col);
  fill("ID_TIME_ID_FIELD", fields_.time_ids, fields_.time_id_col);
  // Selecting entries in code sends no event, so OnIdFieldChoice does not run and OK has to be
  // enabled here.
  Find("wxID_OK").Enable();
}

void OpenSpaceTimeDlg::OnIdFieldChoice() {
  const int a = Find<wxChoice>("ID_SPACE_ID_FIELD").GetSelection();
  const int b = Find<wxChoice>("ID_TIME_ID_FIELD").GetSelection();
  if (a == wxNOT_FOUND || b == wxNOT_FOUND) return;
  // The choices hold the lists; anything else would name fields that are not there.
  if (a >= std::ssize(fields_.space_ids) || b >= std::ssize(fields_.time_ids)) {
    Find("wxID_OK").Disable();
    return;
  }
  const SpaceTimeFields::Field& space = fields_.space_ids[a];
  // The space id has to exist under the same name in both tables, but may be a different column in
  // each, such as 0 in one and 3 in the other. Hence two indexes are stored.
  const auto partner =
      std::ranges::find(fields_.space_ids_tm, space.name, &SpaceTimeFields::Field::name);
  if (partner == fields_.space_ids_tm.end()) {
    Find("wxID_OK").Disable();
    return;
  }
  fields_.space_id_col = space.index;
  fields_.space_id_col_tm = partner->index;
  const SpaceTimeFields::Field& time = fields_.time_ids[b];
  fields_.time_id_col = time.index;
  // One column of the time-variant table cannot serve as both space id and time id. Names are
  // compared because space.index counts columns of the other table, so equal indexes would prove
  // nothing.
  Find("wxID_OK").Enable(space.name != time.name);
}
