/*
 * Two lists exchange entries that stand for a numeric column in one period. The constructor puts
 * every entry in the exclude list and records its column and period under the shown text. The
 * buttons and double clicks move entries across, and `Ask` turns the include list back into
 * columns through that map. The text is thus the key and must stay the same in the list and the
 * map.
 */
#include "dialogs/variables/PCPDlg.h"

#include "table/ColumnVarInfo.h"
#include "table/DbfGridTableBase.h"

PCPDlg::PCPDlg(wxWindow* parent, const DbfGridTableBase& table)
    : BaseDlg(parent, "IDD_PCP"), table_(table) {
  for (const int col : table_.FillNumericColIdMap()) {
    const wxString name = table_.GetColName(col);
    if (!table_.IsColTimeVariant(col)) {
      // A column that does not vary in time has the single period 0 and is shown without one.
      entries_[name] = {col, 0};
      m_exclude_list.Append(name);
      continue;
    }
    for (int t = 0; t < table_.Column(col).Properties().time_steps; ++t) {
      const wxString entry = name + " (" + table_.GetTimeString(t) + ")";
      entries_[entry] = {col, t};
      m_exclude_list.Append(entry);
    }
  }
  BindButton(*this, "ID_INC_ALL_BUTTON", [this] { Move(m_exclude_list, m_include_list, true); });
  BindButton(*this, "ID_INC_ONE_BUTTON", [this] { Move(m_exclude_list, m_include_list, false); });
  BindButton(*this, "ID_EXCL_ONE_BUTTON", [this] { Move(m_include_list, m_exclude_list, false); });
  BindButton(*this, "ID_EXCL_ALL_BUTTON", [this] { Move(m_include_list, m_exclude_list, true); });
  m_exclude_list.Bind(wxEVT_LISTBOX_DCLICK,
                      [this](wxCommandEvent&) { Move(m_exclude_list, m_include_list, false); });
  m_include_list.Bind(wxEVT_LISTBOX_DCLICK,
                      [this](wxCommandEvent&) { Move(m_include_list, m_exclude_list, false); });
  UpdateOkButton();
}

void PCPDlg::Move(wxListBox& from, wxListBox& to, bool all) {
  MoveListItems(from, to, all);
  UpdateOkButton();
}

// Runs after each move and once at the start, when the include list is empty and "OK" must be off.
void PCPDlg::UpdateOkButton() { Find("wxID_OK").Enable(m_include_list.GetCount() >= 2); }

std::optional<ChosenVariables> PCPDlg::Ask() {
  if (ShowModal() != wxID_OK) return std::nullopt;
  ChosenVariables chosen;
  for (unsigned i = 0; i < m_include_list.GetCount(); ++i) {
    const wxString entry = m_include_list.GetString(i);
    const auto [col, period] = entries_.at(entry);
    chosen.col_ids.push_back(col);
    chosen.var_info.push_back(VarInfoOfColumn(table_, col, period));
    chosen.shown_names.push_back(entry);
  }
  // This takes the whole vector, so it has to wait until the last variable is in.
  GenUtils::UpdateVarInfoSecondaryAttribs(chosen.var_info);
  return chosen;
}
