/*
 * Turns what the user picked or typed into an operand for the calculator. A column match is tried
 * first, and the text is parsed as a number only when there is none.
 */
#include "dialogs/calculator/OperandChooser.h"

#include "util/NumberText.h"

std::optional<CalcOperand> OperandOf(const ColumnChooser& chooser) {
  const std::optional<int> col = chooser.Column();
  if (!col) return std::nullopt;
  return CalcOperand{.col = *col, .period = chooser.Period(), .all_times = chooser.IsAllTimes()};
}

OperandChooser::OperandChooser(Project& project, wxComboBox& combo, wxChoice& periods)
    : column_(project, combo, periods, {.all_times = true}), combo_(combo) {}

std::optional<CalcOperand> OperandChooser::Operand() const {
  // A column named "2020" therefore wins over the number 2020.
  if (std::optional<CalcOperand> column = OperandOf(column_)) return column;
  const std::string text = combo_.GetValue().Strip(wxString::both).utf8_string();
  const std::optional<double> constant = GenUtils::ParseDouble(text);
  if (!constant) return std::nullopt;
  // A double would round a whole number of more than 15 digits.
  return CalcOperand{.constant = *constant, .whole_constant = GenUtils::ParseInt64(text)};
}

wxString OperandChooser::Text() const {
  // The listed name is used, so a column typed in another letter case still reads as listed.
  if (column_.Column()) return column_.ShownName();
  return Operand() ? combo_.GetValue().Strip(wxString::both) : wxString();
}
