#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/choice.h>
#include <wx/ctrlsub.h>
#include <wx/event.h>
#include <wx/string.h>

#include "linking/TableState.h"

class DbfGridTableBase;
class Project;

/// Which columns a chooser lists. A target is to be written to, which a space-time id field
/// refuses.
enum class ColumnSet { numeric, numeric_targets, real_targets };

struct ColumnChooserOptions {
  ColumnSet columns = ColumnSet::numeric;
  /// Hidden with the period choice.
  wxWindow* period_label = nullptr;
  /// A first item that stands for no column. It is chosen whenever no column is.
  wxString no_column_item{};
  /// Whether a column that varies in time is listed as "POP (2001)".
  bool period_in_names = true;
  /// The periods end with "all times", and start there.
  bool all_times = false;
  /// The period can be chosen even while the column does not vary in time.
  bool period_always_enabled = false;
};

/// Makes a list of columns and a choice of periods work together. The list may be a choice, a list
/// box or a combo box, in which a typed name chooses its column and any other text is left alone.
///
/// It lists the columns in the grid's order and follows the table: when one is added, deleted or
/// moved, the chosen column stays chosen under its new id. The period choice is hidden for a table
/// of one period. The controls must outlive the chooser, as they do a member of their dialog.
class ColumnChooser : public wxEvtHandler, private TableStateObserver {
 public:
  ColumnChooser(Project& project, wxControlWithItems& list, wxChoice& periods,
                ColumnChooserOptions options = {});
  ~ColumnChooser() override;

  /// `action` is called after any change of the column, the period or the list, whoever made it.
  void OnChange(std::function<void()> action) { on_change_ = std::move(action); }

  std::optional<int> Column() const;
  /// The period to read or write: 0 unless the column varies in time, and with "all times".
  int Period() const;
  /// Whether the column varies in time and "all times" is chosen.
  bool IsAllTimes() const;
  /// The chosen item as the list shows it; empty without a column.
  wxString ShownName() const;

  /// The ids of the listed columns.
  const std::vector<int>& Columns() const { return col_ids_; }
  bool Offers(int col) const;

  /// A column that is not listed leaves none chosen.
  void Choose(std::optional<int> col);
  /// A period that the table does not have is ignored.
  void ChoosePeriod(int period);

 private:
  void update(TableState* state) override;
  void OnColumnChosen(wxCommandEvent& event);
  void OnPeriodChosen(wxCommandEvent& event);

  bool IsListed(int col) const;
  bool VariesInTime() const;
  int FirstColumnItem() const { return options_.no_column_item.empty() ? 0 : 1; }
  wxString ItemText(int col) const;
  void ReadColumns();
  void FillList(std::optional<int> chosen);
  void Select(std::optional<int> col);
  void Changed();

  DbfGridTableBase& table_;
  TableState& table_state_;
  wxControlWithItems& list_;
  wxChoice& periods_;
  const ColumnChooserOptions options_;
  std::function<void()> on_change_;

  std::vector<int> col_ids_;
  std::vector<wxString> names_;  ///< Of all columns by id, as they were when the list was filled.
};
