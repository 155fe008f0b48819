#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/string.h>

#include "dialogs/ColumnChooser.h"
#include "table/DbfColContainer.h"
#include "ui/BaseDlg.h"

/// One result that can be saved. The vectors have an element for each observation, and must outlive
/// the dialog.
struct SaveToTableEntry {
  const std::vector<double>* dbl_vals = nullptr;
  const std::vector<std::int64_t>* int_vals = nullptr;  ///< Written when there are no `dbl_vals`.
  const std::vector<bool>* undefined = nullptr;
  wxString label;
  wxString default_name;
  /// A real result goes only into a real column, an integer one into either kind.
  ColType type = ColType::real;
};

/// The one way by which results become columns. The user ticks those to keep and chooses or adds a
/// column for each. No value is written before "OK", and none over the values that a column holds
/// before the user has said yes to replacing them.
class SaveToTableDlg : public BaseDlg {
 public:
  /// Results that belong to one `period` of a space-time table, such as those of a view showing
  /// it, are offered for that period; others for the first.
  SaveToTableDlg(wxWindow* parent, Project& project, const wxString& title,
                 const std::vector<SaveToTableEntry>& entries,
                 std::optional<int> period = std::nullopt);

 private:
  struct Row {
    Row(SaveToTableEntry entry, wxCheckBox& check_box, Project& project, wxChoice& columns,
        wxChoice& periods);

    const SaveToTableEntry entry;
    wxCheckBox& check_box;
    ColumnChooser target;
  };

  Row& AddRow(Project& project, const SaveToTableEntry& entry, std::optional<int> period,
              wxSizer& grid);
  std::vector<const Row*> TickedRows() const;
  void UpdateOkButton();
  void OnAddFieldButton(Row& row);
  /// Asks once about all the ticked rows whose column holds values in its period, if any does.
  [[nodiscard]] bool ConfirmReplacing(const std::vector<const Row*>& ticked);
  void OnOkClick();

  DbfGridTableBase& table_;
  std::deque<Row> rows_;
  /// The names of the columns that "Add Variable" made.
  std::vector<wxString> added_;
};
