/*
 * Collects what is needed to split a project's table into a space and a time DBF file: an id
 * column, a name for the time field, a list of periods and an output path. Edits reparse or
 * recheck the input, and UpdateCreateButton enables OK once the parts are filled in. OnOkClick
 * then makes the stricter checks on names, ids and files, and calls ConvertToSpaceTime last. A
 * refusal or failure leaves the dialog open for another try, and success ends it with wxID_OK.
 */
#include "dialogs/spacetime/CreateSpTmProjectDlg.h"

#include <algorithm>
#include <optional>
#include <set>

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "dialogs/weights/AddIdVariable.h"
#include "io/DbfFieldRules.h"
#include "project/Project.h"
#include "project/ProjectSaving.h"
#include "table/ColumnIds.h"
#include "ui/MainWindow.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"

namespace {

void UpdateMainWindow() {
  if (MainWindow* main = MainWindow::Get()) main->UpdateToolbarAndMenus();
}

/// The table that becomes the space table: the project's own DBF file, in the case of its name, or
/// beside a layer or CSV file without one.
wxString SpaceTablePath(const Project& project) {
  const DbfGridTableBase& table = *project.GetGridBase();
  return table.HasDbfFile() ? table.GetDbfFileName()
                            : GenUtils::SiblingFile(project.GetMainFullPath(), "dbf");
}

}  // namespace

CreateSpTmProjectDlg::CreateSpTmProjectDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_CREATE_SP_TM_PROJECT_DLG"), project_(project) {
  InitFieldChoices();
  const wxString name = project.GetMainName();
  Find<wxStaticText>("ID_SP_DBF_FILE_STATIC_TXT")
      .SetLabel("Space DBF File: " + GenUtils::GetFileName(SpaceTablePath(project)));
  Find<wxTextCtrl>("ID_OUTPUT_TM_DBF_TXT").ChangeValue(project.GetMainDir() + name + "_time.dbf");
  // TIME is suggested just when the table has no such column, since OnOkClick refuses a name
  // already in use.
  if (!project.GetGridBase()->ColNameExists("TIME")) {
    Find<wxTextCtrl>("ID_TIME_FIELD_NAME_TXT").ChangeValue("TIME");
  }
  Find<wxStaticText>("ID_NUM_TIMES_STATIC_TXT").SetLabel(periods_.CountText());
  // Disabled until a change handler finds the input complete; no periods have been entered yet.
  Find("wxID_OK").Disable();

  BindChange(Find("ID_FIELD_CHOICE"), [this] { UpdateCreateButton(); });
  BindChange(Find("ID_TIME_FIELD_NAME_TXT"), [this] { UpdateCreateButton(); });
  BindChange(Find("ID_INTERGER_TXT"), [this] { OnIntegerTxtChange(); });
  BindButton(*this, "ID_ADD_NEW_FIELD_BTN", [this] { OnAddNewFieldBtn(); });
  BindButton(*this, "ID_OUTPUT_TIME_DBF_BTN", [this] { OnOutputTimeDbfBtn(); });
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });

  BindHelpButton(*this, "ID_SPACE_ID_VAR_HELP",
                 "Variable used to identify each observation in space. Choose an existing "
                 "variable, or create one with the New ID Variable button.");
  BindHelpButton(*this, "ID_SPACE_DBF_FILE_HELP",
                 "Space-Time Project data is stored in two DBF files: a space DBF file, and a time "
                 "DBF file. Adding a time dimension does not immediately change the original "
                 "(space) DBF file.");
  BindHelpButton(*this, "ID_TIME_DBF_FILE_HELP",
                 "The default (and suggested) name for the time file portion of the space-time "
                 "DBF file pair is \n" +
                     name + "_time.dbf");
  BindHelpButton(*this, "ID_NEW_TIME_ID_VAR_HELP",
                 "This variable name will be used internally in the Time DBF file. It will be "
                 "hidden when the project is opened as a Space-Time project. If not already used, "
                 "the variable name TIME is suggested.");
  BindHelpButton(*this, "ID_TIME_PERIODS_HELP",
                 "Enter a list of space-separated integers. Example:\n\n1900 1995 2000 2005 "
                 "2010\n\nThe order you enter them does not matter (they will be sorted "
                 "automatically sorted), and negative numbers are permissible. The number of time "
                 "periods entered here will be the number of time-periods required for every "
                 "space-time variable created in the new Space-Time project.");
}

// Fills the choice with the integer columns, at the start and again after a column was added.
// Entry i of the choice belongs to col_ids_[i], so both must be rebuilt together.
void CreateSpTmProjectDlg::InitFieldChoices() {
  auto& choice = Find<wxChoice>("ID_FIELD_CHOICE");
  // This and the selected name must be read before Clear, which loses both.
  const bool was_empty = choice.IsEmpty();
  const wxString selected = choice.GetStringSelection();
  const DbfGridTableBase& table = *project_.GetGridBase();
  choice.Clear();
  col_ids_ = table.FillIntegerColIdMap();
  for (const int col : col_ids_) choice.Append(table.GetColName(col));
  if (was_empty && !choice.IsEmpty()) {
    choice.SetSelection(0);
  } else {
    // The former choice is found again by name, because its position may have changed. If it is
    // gone, nothing stays selected and OK cannot be enabled.
    SelectField(selected);
  }
}

void CreateSpTmProjectDlg::SelectField(const wxString& name) {
  auto& choice = Find<wxChoice>("ID_FIELD_CHOICE");
  // Deselecting first means that an unknown name leaves no selection rather than the old one.
  // SetSelection sends no event, so the button has to be updated separately.
  choice.SetSelection(wxNOT_FOUND);
  for (unsigned i = 0; i < choice.GetCount(); ++i) {
    // The comparison ignores case, so a name typed as "id" finds the column ID.
    if (choice.GetString(i).IsSameAs(name, false)) choice.SetSelection(i);
  }
}

// Tests just that the input is complete; a time field of blanks counts as empty after stripping.
// Whether the names, ids and files will do is left to OnOkClick, which can explain a refusal.
void CreateSpTmProjectDlg::UpdateCreateButton() {
  Find("wxID_OK").Enable(
      periods_.IsValid() && !Find<wxTextCtrl>("ID_OUTPUT_TM_DBF_TXT").IsEmpty() &&
      Find<wxChoice>("ID_FIELD_CHOICE").GetSelection() != wxNOT_FOUND &&
      !Find<wxTextCtrl>("ID_TIME_FIELD_NAME_TXT").GetValue().Strip(wxString::both).empty());
}

void CreateSpTmProjectDlg::OnIntegerTxtChange() {
  auto& entry = Find<wxTextCtrl>("ID_INTERGER_TXT");
  // Replaced at each edit, also by an invalid list, which disables OK. OnOkClick can therefore use
  // periods_.ids without parsing again.
  periods_ = ParseTimePeriods(entry.GetValue());
  Find<wxStaticText>("ID_NUM_TIMES_STATIC_TXT").SetLabel(periods_.CountText());
  MarkValidity(entry, periods_.IsValid());
  UpdateCreateButton();
}

void CreateSpTmProjectDlg::OnOutputTimeDbfBtn() {
  if (const std::optional<ChosenFile> file =
          AskFileToSave(this, {"Name of New Time DBF File", "DBF files (*.dbf)|*.dbf",
                               project_.GetMainDir(), project_.GetMainName() + "_table.dbf"})) {
    // The extension is forced, panel.txt becoming panel.dbf. ChangeValue sends no event, hence the
    // call to UpdateCreateButton below.
    Find<wxTextCtrl>("ID_OUTPUT_TM_DBF_TXT")
        .ChangeValue(GenUtils::SwapExtension(file->path, "dbf"));
  }
  UpdateCreateButton();
}

void CreateSpTmProjectDlg::OnAddNewFieldBtn() {
  DbfGridTableBase& table = *project_.GetGridBase();
  AddIdVariable question(this, table);
  question.SetTitle("Add New ID Variable");
  if (question.ShowModal() == wxID_OK) {
    // The new column exists in memory, so the table is marked as changed and OnOkClick will ask to
    // save it before converting.
    table.SetChangedSinceLastSave(true);
    // The list must be rebuilt before the new column can be selected in it.
    InitFieldChoices();
    SelectField(question.GetIdVarName());
    UpdateMainWindow();
  }
  UpdateCreateButton();
}

void CreateSpTmProjectDlg::ShowError(const wxString& text) {
  wxMessageBox(text, "Error", wxOK | wxICON_ERROR, this);
}

// The checks run from the cheap to the costly, and each one that fails returns with the dialog
// still open. Nothing is converted before the last step, but changes saved on the way stay saved
// even if a later check refuses.
void CreateSpTmProjectDlg::OnOkClick() {
  DbfGridTableBase& table = *project_.GetGridBase();
  if (periods_.ids.size() == 1 &&
      !Confirm("Proceed with one time period?",
               "Only one time period specified. Normally a Space-Time project has at least two "
               "time periods.  Ok to proceed with just  one time period?")) {
    return;
  }
  if (table.ChangedSinceLastSave()) {
    if (!Confirm("Save Changes Now?",
                 "Current project has unsaved changes to the Table. Changes must be saved before "
                 "proceeding.  Ok to save changes now?")) {
      return;
    }
    // A failed save must stop here, as the conversion requires a table without unsaved changes.
    if (!SaveProject(project_)) {
      ShowError("There was a problem saving Table changes. Aborting current operation.");
      return;
    }
    UpdateMainWindow();
  }

  const wxString time_field =
      Find<wxTextCtrl>("ID_TIME_FIELD_NAME_TXT").GetValue().Strip(wxString::both);
  if (!IsValidDbfFieldName(time_field)) {
    ShowError("Error: \"" + time_field +
              "\" is an invalid field name.  A valid field name is between one and ten characters "
              "long.  The first character must be alphabetic, and the remaining characters can be "
              "either alphanumeric or underscores.");
    return;
  }
  if (table.ColNameExists(time_field)) {
    ShowError(time_field +
              " already exists in the Table. Please choose a different name for the "
              "new time field.");
    return;
  }
  const auto& choice = Find<wxChoice>("ID_FIELD_CHOICE");
  // Guards the index below: wxNOT_FOUND is -1 and would reach outside col_ids_.
  if (choice.GetSelection() == wxNOT_FOUND) {
    ShowError("No Unquie Id Field choosen.");
    return;
  }
  const int id_col = col_ids_[choice.GetSelection()];
  // A missing id would be written into the time table as 0.
  if (const std::optional<wxString> problem = MissingIdsProblem(table.Column(id_col), 0)) {
    ShowError(choice.GetStringSelection() + *problem +
              ".  Please choose a different ID Field, or create one with the New ID Field button.");
    return;
  }
  const std::vector<std::int64_t> ids = table.Column(id_col).GetInt64Vec(0);
  // A set keeps one of each value, so the ids 1, 2, 2 give a size of 2 against 3 and are refused.
  // The parentheses matter: with braces, std::set would be deduced as a set of the two iterators.
  if (std::set(ids.begin(), ids.end()).size() != ids.size()) {
    ShowError(choice.GetStringSelection() +
              " has duplicate values.  Please choose a different ID Field, or create "
              "one with the New ID Field button.");
    return;
  }

  // The extension is forced again, as the field's text need not come from the file dialog. The
  // checks below must all use this final path.
  const wxString new_dbf =
      GenUtils::SwapExtension(Find<wxTextCtrl>("ID_OUTPUT_TM_DBF_TXT").GetValue(), "dbf");
  const wxString curr_dbf = SpaceTablePath(project_);
  // Another name can lead to the same file, through a link or a folder's other spelling.
  if (new_dbf == curr_dbf || GenUtils::IsSameFile(new_dbf, curr_dbf)) {
    ShowError(
        "Current Space DBF name chosen for Time DBF!  Must choose a different name.  A "
        "space-time project requires both a space DBF file and a time DBF file.");
    return;
  }
  // The space table is written anew over the project's, beside its shapes.
  if (!SparesProjectFile(project_, new_dbf) || !ShapesOnDiskAsShown(project_, curr_dbf)) return;
  // Asked after the test for the same file, so that the user is never offered to overwrite the
  // space table with the time table.
  if (GenUtils::IsFile(new_dbf) &&
      !Confirm("Overwrite?", new_dbf + " already exists.  Ok to overwrite?")) {
    return;
  }
  const std::optional<wxString> space_dbf = TablePathToSave(project_, curr_dbf);
  // No path means the operation ends here, without a further message from this method.
  if (!space_dbf) return;
  // The table is written to space_dbf, while curr_dbf, the path of the present space table, is
  // passed along as well. On failure `error` holds the reason shown to the user.
  if (wxString error; !table.ConvertToSpaceTime(*space_dbf, new_dbf, id_col, time_field,
                                                periods_.ids, error, curr_dbf)) {
    ShowError("Unable to create Time DBF. " + error);
    return;
  }
  UpdateMainWindow();
  EndModal(wxID_OK);
}
