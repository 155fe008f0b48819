#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

#include "table/DbfGridTableBase.h"
#include "util/Sample.h"
#include "util/VarInfo.h"

/// The variables of a view, with their values as they were when it was given them.
///
/// Those that follow the global time move together and keep their distances. A step is one of the
/// positions that they can take, from the earliest on; without such a variable there is one step.
class ViewVariables {
 public:
  /// `col_ids` has the column of each variable. A view that gets its values elsewhere gives none,
  /// and must ask for none. The table must outlive this.
  explicit ViewVariables(const DbfGridTableBase& table, std::vector<Plexa::VarInfo> var_info = {},
                         std::span<const int> col_ids = {});

  int size() const { return static_cast<int>(var_info_.size()); }
  bool empty() const { return var_info_.empty(); }
  const Plexa::VarInfo& operator[](int var) const { return var_info_[var]; }
  const std::vector<Plexa::VarInfo>& var_info() const { return var_info_; }

  /// As in "POP (2001)". Empty for a variable that is not there.
  wxString GetNameWithTime(int var) const;

  int NumSteps() const;
  /// The one on show.
  int Step() const;
  int PeriodAt(int var, int step) const;
  /// The table period of what is on show: that of variable `var` when it varies in time, else that
  /// of the first variable that does. Nothing when none does.
  std::optional<int> ShownPeriod(int var = 0) const;

  /// Of every period of the column.
  const ByPeriod<double>& Data(int var) const { return data_[var]; }
  std::span<const double> Values(int var) const { return data_[var][var_info_[var].time]; }
  std::span<const double> ValuesAt(int var, int step) const {
    return data_[var][PeriodAt(var, step)];
  }
  /// One for each step.
  std::vector<SortedSample> SortedSamples(int var) const;

  /// Goes to the table's current period, or as near as it can. False when nothing has moved.
  [[nodiscard]] bool FollowGlobalTime();

  // These leave every variable in its period, though the steps may change.
  void ToggleSync(int var);
  void ToggleFixedScale(int var);
  /// Drops all but the first `count`.
  void Truncate(int count);

 private:
  void RefreshTimeVariantState();

  const DbfGridTableBase* table_;
  std::vector<Plexa::VarInfo> var_info_;
  std::vector<ByPeriod<double>> data_;
  int ref_var_index_ = -1;
};
