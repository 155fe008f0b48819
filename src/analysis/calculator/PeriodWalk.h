#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "analysis/calculator/Operators.h"
#include "table/DbfGridTableBase.h"

/// Where a calculation reads a value: a column in one period or in each period in turn, or a
/// constant.
struct CalcOperand {
  int col = DbfGridTableBase::kNoColumn;
  int period = 0;  ///< Of a column that varies in time and is not read in all periods.
  bool all_times = false;
  double constant = 0;
  /// The constant as the whole number that it was typed as, when 64 bits hold it.
  std::optional<std::int64_t> whole_constant = std::nullopt;

  bool IsColumn() const { return col != DbfGridTableBase::kNoColumn; }
  bool IsAllTimes() const { return IsColumn() && all_times; }
};

/// Where its results go.
struct CalcTarget {
  int col;
  int period = 0;
  bool all_times = false;
  /// The column, of reals, was made for these results and holds nothing else: once they are
  /// written its field is made to hold their digits, as far as a field can.
  bool fit_field = false;
};

/// Whether the result, on one period, is to be computed from a column on "all times".
bool NeedsAllTimes(const CalcTarget& target, std::span<const CalcOperand> operands);

/// Every period when the target is on "all times", else its one period.
std::vector<int> ResultPeriods(const DbfGridTableBase& table, const CalcTarget& target);

/// The values of an operand for `period` of the result.
CalcValues ReadOperand(const DbfGridTableBase& table, const CalcOperand& operand, int period);

enum class CalcOutcome { written, stopped, refused };

/// The results of one period, or nothing to stop where the calculation is.
using CalcStep = std::function<std::optional<CalcValues>(std::span<const CalcValues> operands)>;

/// Reads the operands and writes what `step` makes of them, one period of the target after the
/// other. A period is read before it is written, so the target may be an operand too. Periods
/// written before a stop stay written. A space-time id field refuses to be a target, and nothing
/// is computed for it. Integer columns keep the values truncated, and leave those beyond 64 bits
/// undefined, which the user is told of. The caller refreshes the view.
CalcOutcome CalculateOverPeriods(DbfGridTableBase& table, const CalcTarget& target,
                                 std::span<const CalcOperand> operands, const CalcStep& step);
