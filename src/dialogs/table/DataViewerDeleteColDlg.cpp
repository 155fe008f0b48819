/*
 * Deletes the column picked in a choice control and makes the dialog ready for the next one. Item
 * n of the control stands for col_id_map_[n], so both are refilled together after a deletion. The
 * button is enabled only by a pick that may be deleted.
 */
#include "dialogs/table/DataViewerDeleteColDlg.h"

#include <wx/sizer.h>

DataViewerDeleteColDlg::DataViewerDeleteColDlg(wxWindow* parent, DbfGridTableBase& table)
    : BaseDlg(parent, "ID_DATA_VIEWER_DELETE_COL_DLG"), table_(table) {
  InitFieldChoices();
  Find("ID_DELETE_BUTTON").Disable();
  Find("ID_TEXT_MSG").SetLabel("");
  BindChange(*field_choice_, [this] { OnFieldChoice(); });
  BindButton(*this, "ID_DELETE_BUTTON", [this] { OnDelete(); });
}

void DataViewerDeleteColDlg::InitFieldChoices() {
  col_id_map_ = table_.FillColIdMap();
  field_choice_->Clear();
  for (const int col : col_id_map_) field_choice_->Append(table_.GetColName(col).Upper());
}

void DataViewerDeleteColDlg::ReplaceFieldChoice() {
  // GTK goes on giving a combo the accessible name of its last chosen item once that is gone, so
  // that a screen reader would still name the deleted column.
  wxChoice* const old = field_choice_;
  field_choice_ = new wxChoice(old->GetParent(), old->GetId());
  field_choice_->SetMinSize(old->GetMinSize());
  field_choice_->MoveAfterInTabOrder(old);
  // The new control takes over the old one's slot in the sizer before the old one is destroyed.
  old->GetContainingSizer()->Replace(old, field_choice_);
  old->Destroy();
  // The handler was bound to the old control, so the new one needs its own.
  BindChange(*field_choice_, [this] { OnFieldChoice(); });
}

void DataViewerDeleteColDlg::OnFieldChoice() {
  Find("ID_TEXT_MSG").SetLabel("");
  const int item = field_choice_->GetSelection();
  if (item == wxNOT_FOUND) return;
  Find("ID_DELETE_BUTTON").Enable(!table_.IsSpaceTimeIdField(table_.GetColName(col_id_map_[item])));
}

void DataViewerDeleteColDlg::OnDelete() {
  const int item = field_choice_->GetSelection();
  Find("ID_DELETE_BUTTON").Disable();
  if (item == wxNOT_FOUND) return;
  // The name has to be read before the deletion, after which the id no longer stands for this
  // column.
  const wxString name = table_.GetColName(col_id_map_[item]);
  std::ignore = table_.DeleteCol(col_id_map_[item]);
  ReplaceFieldChoice();
  InitFieldChoices();
  Find("ID_TEXT_MSG").SetLabel("Deleted " + name.Upper());
  Layout();
}
