#pragma once

#include <functional>
#include <optional>

#include <wx/combobox.h>

#include "analysis/calculator/PeriodWalk.h"
#include "dialogs/ColumnChooser.h"

/// Where a chooser's column is read: in its period, or in each on "all times". Nothing without one.
std::optional<CalcOperand> OperandOf(const ColumnChooser& chooser);

/// An operand of the field calculator, chosen from the columns or typed: a column's name, in any
/// letter case, or a number, blanks around it allowed. Its periods end with "all times".
class OperandChooser {
 public:
  OperandChooser(Project& project, wxComboBox& combo, wxChoice& periods);

  void OnChange(std::function<void()> action) { column_.OnChange(std::move(action)); }

  /// Nothing when the text is neither a column nor a number.
  std::optional<CalcOperand> Operand() const;
  /// As it reads in a formula: the column as listed, or the number as typed.
  wxString Text() const;

 private:
  ColumnChooser column_;
  wxComboBox& combo_;
};
