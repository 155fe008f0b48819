/*
 * Merges chosen fields of a second DBF file into the open table. Opening a file fills the key
 * choice and the exclude list, with repeated names numbered, and moving names to the include list
 * marks the fields to bring in. The merge button is enabled only while a file is loaded, a field
 * is included and the chosen method has what it needs. Merging matches the keys if asked to,
 * settles the new names and then writes; a failure or a cancel at any of these steps leaves the
 * dialog open.
 */
#include "dialogs/table/MergeTableDlg.h"

#include <wx/textdlg.h>

#include "io/DbfFieldRules.h"
#include "ui/MessageBoxes.h"
#include "ui/Prompts.h"
#include "util/UserMessages.h"

MergeTableDlg::MergeTableDlg(wxWindow* parent, DbfGridTableBase& table)
    : BaseDlg(parent, "ID_MERGE_TABLE_DLG"), table_(table), col_id_map_(table.FillColIdMap()) {
  SetTitle("Merge - " + table_.GetTableName());
  for (wxWindow* control : std::initializer_list<wxWindow*>{&key_val_rb_, &rec_order_rb_,
                                                            &current_key_, &import_key_}) {
    // Covers the method and the two keys only; the lists need no handler here because MoveItems
    // refreshes the button itself.
    BindChange(*control, [this] { UpdateMergeButton(); });
  }
  BindButton(*this, "ID_OPEN_BUTTON", [this] { OnOpenClick(); });
  BindButton(*this, "ID_INC_ALL_BUTTON", [this] { MoveItems(exclude_list_, include_list_, true); });
  BindButton(*this, "ID_INC_ONE_BUTTON",
             [this] { MoveItems(exclude_list_, include_list_, false); });
  BindButton(*this, "ID_EXCL_ALL_BUTTON",
             [this] { MoveItems(include_list_, exclude_list_, true); });
  BindButton(*this, "ID_EXCL_ONE_BUTTON",
             [this] { MoveItems(include_list_, exclude_list_, false); });
  exclude_list_.Bind(wxEVT_LISTBOX_DCLICK,
                     [this](wxCommandEvent&) { MoveItems(exclude_list_, include_list_, false); });
  include_list_.Bind(wxEVT_LISTBOX_DCLICK,
                     [this](wxCommandEvent&) { MoveItems(include_list_, exclude_list_, false); });
  BindButton(*this, "wxID_OK", [this] { OnMergeClick(); });
  BindButton(*this, "wxID_CLOSE", [this] { EndModal(wxID_CLOSE); });
  Init();
}

void MergeTableDlg::Init() {
  table_fnames_.clear();
  for (const int col : col_id_map_) {
    const wxString name = table_.GetColName(col).Upper();
    // The names go in by the order of `col_id_map_` because OnMergeClick turns the selected
    // position back into a column through that vector.
    current_key_.Append(name);
    // Kept in upper case, like the names from the DBF file and those the user types, so that
    // IsNameFree finds a clash whatever the case.
    table_fnames_.insert(name);
  }
  UpdateMergeButton();
}

void MergeTableDlg::UpdateMergeButton() {
  const bool keys_chosen =
      current_key_.GetSelection() != wxNOT_FOUND && import_key_.GetSelection() != wxNOT_FOUND;
  Find("wxID_OK").Enable(dbf_reader_ && !include_list_.IsEmpty() &&
                         (rec_order_rb_.GetValue() || (key_val_rb_.GetValue() && keys_chosen)));
}

// The name map and the set of repeated names keep their old contents here. OnOpenClick clears both
// before it fills the lists again, and without a reader the merge button stays disabled.
void MergeTableDlg::ResetImport() {
  dbf_reader_.reset();
  input_file_name_.ChangeValue("");
  import_key_.Clear();
  exclude_list_.Clear();
  include_list_.Clear();
  UpdateMergeButton();
}

void MergeTableDlg::OnOpenClick() {
  const std::optional<ChosenFile> file =
      AskFileToOpen(this, {"DBF File To Merge", "DBF files (*.dbf)|*.dbf"});
  if (!file) return;
  // Done only after a file has been chosen, so cancelling the prompt keeps the import that is
  // already loaded.
  ResetImport();
  dbf_reader_ = std::make_unique<DbfFileReader>(file->path);
  if (!dbf_reader_->IsOk()) {
    // The message comes from the reader, so it has to be built before ResetImport destroys that
    // reader.
    UserMessages::Error(dbf_reader_->WithOpenProblem("There was a problem reading the DBF file."));
    ResetImport();
    return;
  }
  const int rows = table_.GetNumberRows();
  // The counts must agree for a merge by key values too, not just for one by record order.
  if (dbf_reader_->getNumRecords() != rows) {
    UserMessages::Error(wxString::Format(
        "The selected DBF file contains %d while the current Table contains %d records. Please "
        "choose a DBF file with %d records.",
        dbf_reader_->getNumRecords(), rows, rows));
    ResetImport();
    return;
  }

  input_file_name_.ChangeValue(dbf_reader_->GetFileName());
  dup_fnames_.clear();
  dbf_fname_to_index_.clear();
  std::map<wxString, int> counts;
  // All names are counted first so that the loop below can number even the first of a repeated
  // name: ID, POP, ID are shown as ID (1), POP, ID (2).
  for (const DbfFieldDesc& field : dbf_reader_->GetFieldDescs()) ++counts[field.name.Upper()];
  std::map<wxString, int> seen;
  for (int i = 0; i < dbf_reader_->getNumFields(); ++i) {
    const wxString name = dbf_reader_->GetFieldDescs()[i].name.Upper();
    wxString shown = name;
    if (counts[name] > 1) {
      shown << " (" << ++seen[name] << ")";
      dup_fnames_.insert(shown);
    }
    // The lists and the key choice hold only text, so this map is the way back from a shown name
    // to its field.
    dbf_fname_to_index_[shown] = i;
    import_key_.Append(shown);
    exclude_list_.Append(shown);
  }
  UpdateMergeButton();
}

void MergeTableDlg::MoveItems(wxListBox& from, wxListBox& to, bool all) {
  MoveListItems(from, to, all);
  UpdateMergeButton();
}

// `chosen` holds the names already given in this merge; without it two included fields could end
// up with the same name.
bool MergeTableDlg::IsNameFree(const wxString& name, const std::set<wxString>& chosen) const {
  return IsValidDbfFieldName(name) && !table_fnames_.contains(name) && !chosen.contains(name) &&
         !table_.IsSpaceTimeIdField(name);
}

wxString MergeTableDlg::AskNewFieldName(const wxString& name, const std::set<wxString>& chosen) {
  wxString refused = name;
  while (true) {
    const wxString message =
        "Field name \"" + refused +
        "\" is either a duplicate\nor is invalid. Please enter an alternative, non-duplicate\n"
        "field name. A valid field name is between one and ten\ncharacters long. The first "
        "character must be a letter,\nand the remaining characters can be either letters,\n"
        "numbers or underscores.";
    wxTextEntryDialog dialog(this, message, "Rename Field", "", wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK) return {};
    wxString entry = dialog.GetValue().Upper().Strip(wxString::both);
    if (IsNameFree(entry, chosen)) return entry;
    refused = entry;
  }
}

std::optional<std::vector<MergedField>> MergeTableDlg::ChooseNames() {
  std::vector<MergedField> fields;
  std::set<wxString> chosen;
  for (unsigned i = 0; i < include_list_.GetCount(); ++i) {
    const wxString item = include_list_.GetString(i);
    wxString name = item;
    // A numbered label such as ID (1) stands for a repeated field and is not used as a column
    // name, so the user is asked for one even if nothing in the table clashes.
    if (dup_fnames_.contains(item) || !IsNameFree(item, chosen)) {
      name = AskNewFieldName(item, chosen);
      if (name.empty()) return std::nullopt;
    }
    chosen.insert(name);
    // Looked up by `item` because the map knows the shown text, not the name that the user may
    // have typed instead.
    fields.push_back({dbf_fname_to_index_.at(item), name});
  }
  return fields;
}

void MergeTableDlg::OnMergeClick() {
  wxString error;
  // Stays empty for a merge by record order and is passed on to MergeTable that way.
  std::vector<int> obs_of_record;
  if (key_val_rb_.GetValue()) {
    // Both selections exist here, since the button is enabled for key values only when both keys
    // are chosen.
    const int col = col_id_map_[current_key_.GetSelection()];
    std::optional<std::vector<int>> matched = WhileBusy([&] {
      return MatchMergeKeys(table_, col, current_key_.GetStringSelection(), *dbf_reader_,
                            dbf_fname_to_index_.at(import_key_.GetStringSelection()),
                            import_key_.GetStringSelection(), error);
    });
    if (!matched) {
      UserMessages::Error(error);
      return;
    }
    obs_of_record = std::move(*matched);
  }
  // Asked after the keys have matched, so nobody has to rename fields for a file that cannot be
  // matched. Cancelling one name gives up the whole merge before MergeTable is called.
  const std::optional<std::vector<MergedField>> fields = ChooseNames();
  if (!fields) return;
  if (!WhileBusy([&] { return MergeTable(table_, *dbf_reader_, *fields, obs_of_record, error); })) {
    UserMessages::Error(error);
    return;
  }
  table_.RefreshView();
  ShowPlainMessageBox(
      {UserMessages::Kind::notice, "Success", "File merged into Table successfully."});
  EndModal(wxID_OK);
}
