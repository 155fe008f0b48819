/*
 * Carries out one calculation over table columns: operands are read into memory, passed to the
 * caller's step function, and the answer is written to the target column, one period at a time.
 * Constants and single-period operands are read once, before the first write, while operands on
 * all times are read afresh for each period. Cells that a result could not hold, or held only
 * rounded, are counted per period, summed, and reported once at the end. Fitting the field also
 * waits until then, because it looks at every period of the column.
 */
#include "analysis/calculator/PeriodWalk.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "table/ColumnWriting.h"
#include "table/NumberField.h"

bool NeedsAllTimes(const CalcTarget& target, std::span<const CalcOperand> operands) {
  return !target.all_times && std::ranges::any_of(operands, &CalcOperand::IsAllTimes);
}

// A column that does not vary in time has only period 0, whatever period the target names. A
// varying one with 3 time steps on all times gives 0, 1, 2.
std::vector<int> ResultPeriods(const DbfGridTableBase& table, const CalcTarget& target) {
  if (!table.IsColTimeVariant(target.col)) return {0};
  if (!target.all_times) return {target.period};
  std::vector<int> periods(table.GetTimeSteps());
  std::iota(periods.begin(), periods.end(), 0);
  return periods;
}

CalcValues ReadOperand(const DbfGridTableBase& table, const CalcOperand& operand, int period) {
  // Tested before the plain constant, because the double may have lost digits: 9007199254740993
  // would come back as 9007199254740992.
  if (operand.whole_constant && !operand.IsColumn()) {
    const int size = table.GetNumberRows();
    return CalcValues::Whole(std::vector(size, *operand.whole_constant), std::vector<bool>(size));
  }
  if (!operand.IsColumn()) return CalcValues::Operand(table.GetNumberRows(), operand.constant);
  const DbfColContainer& column = table.Column(operand.col);
  // The period asked for is ignored for a column that does not vary in time, which is read at
  // period 0.
  const int read = !table.IsColTimeVariant(operand.col) ? 0
                   : operand.all_times                  ? period
                                                        : operand.period;
  if (column.Properties().type == ColType::integer) {
    CalcValues x = CalcValues::Whole(column.GetInt64Vec(read), column.GetUndefined(read));
    x.long_whole = column.GetLongWholes(read);
    // The mark tells these cells from missing ones, so that WriteResult can count them if their
    // digits are not kept.
    for (int i = 0; i < std::ssize(x.long_whole); ++i) {
      if (!x.long_whole[i].empty()) x.MarkBeyondInt64(i);
    }
    return x;
  }
  return {column.GetDoubleVec(read), column.GetUndefined(read)};
}

namespace {

struct WriteCounts {
  int beyond_int64 = 0;
  int rounded = 0;
};

/// A whole number goes into an integer column as it is, and so do the digits of a copy of one
/// beyond 64 bits, where the field is wide enough for them.
WriteCounts WriteResult(DbfColContainer& column, int period, const CalcValues& result) {
  WriteCounts counts;
  const int size = result.Size();
  // Counts every marked cell first; the copies whose digits do get stored are taken off again
  // below. Three marked cells of which two are stored leave a count of 1.
  for (int i = 0; i < size; ++i) counts.beyond_int64 += result.BeyondInt64At(i);
  if (column.Properties().type == ColType::integer) {
    std::vector<std::int64_t> numbers(size);
    std::vector<bool> undefined = result.undefined;
    for (int i = 0; i < size; ++i) {
      if (undefined[i]) continue;
      // The exact whole number comes before the double, which may have rounded it. For the same
      // reason only the second branch can add to the rounded count.
      if (const std::optional<std::int64_t> whole = result.WholeAt(i)) {
        numbers[i] = *whole;
      } else if (const std::optional<std::int64_t> number = Int64TowardZero(result.values[i])) {
        numbers[i] = *number;
        counts.rounded += result.RoundedAt(i);
      } else {
        undefined[i] = true;
        // A finite value such as 1e19 is beyond 64 bits and is counted; an infinity or NaN just
        // becomes undefined.
        counts.beyond_int64 += std::isfinite(result.values[i]);
      }
    }
    column.SetCells(numbers, undefined, std::vector<bool>(size, true), period);
    // Comes after SetCells, which has written these rows as undefined; the digits then replace
    // that where the column takes them.
    if (!result.long_whole.empty()) {
      counts.beyond_int64 -= column.SetLongWholes(result.long_whole, period);
    }
    return counts;
  }
  counts.beyond_int64 += WriteValues(column, period, result.values, &result.undefined);
  for (int i = 0; i < size; ++i) counts.rounded += !result.undefined[i] && result.IsInexact(i);
  return counts;
}

/// Widens the field of a column of reals to hold the digits of its numbers, and has the view show
/// them.
void FitField(DbfGridTableBase& table, int col) {
  DbfColContainer& column = table.Column(col);
  const ColProperties properties = column.Properties();
  if (properties.type != ColType::real) return;
  std::vector<double> values;
  std::vector<bool> undefined;
  // All periods are gathered because they share one field length and number of decimals; a format
  // chosen from one period might not hold the others.
  for (int period = 0; period < properties.time_steps; ++period) {
    std::ranges::copy(column.GetDoubleVec(period), std::back_inserter(values));
    std::ranges::copy(column.GetUndefined(period), std::back_inserter(undefined));
  }
  const DbfRealFormat present = {properties.field_len, properties.decimals};
  const DbfRealFormat format = HoldingRealFormat(present, values, undefined);
  if (format != present &&
      column.ChangeProperties(properties.name, format.length, format.decimals, format.decimals)) {
    table.FormatViewCol(col);
  }
}

}  // namespace

CalcOutcome CalculateOverPeriods(DbfGridTableBase& table, const CalcTarget& target,
                                 std::span<const CalcOperand> operands, const CalcStep& step) {
  if (table.IsSpaceTimeIdField(table.GetColName(target.col))) return CalcOutcome::refused;

  std::vector<CalcValues> values;
  // Reading before the loop also protects a single-period operand that is the target column
  // itself: with period 0 as operand and all times as target, periods 1 and later still use the
  // values that period 0 had before it was overwritten.
  for (const CalcOperand& operand : operands) values.push_back(ReadOperand(table, operand, 0));

  DbfColContainer& column = table.Column(target.col);
  WriteCounts counts;
  CalcOutcome outcome = CalcOutcome::written;
  bool has_written = false;
  for (const int period : ResultPeriods(table, target)) {
    for (std::size_t i = 0; i < operands.size(); ++i) {
      if (operands[i].IsAllTimes()) values[i] = ReadOperand(table, operands[i], period);
    }
    const std::optional<CalcValues> result = step(values);
    if (!result) {
      // Leaves the loop rather than the function, so that periods already written still get their
      // field fitted and their counts reported.
      outcome = CalcOutcome::stopped;
      break;
    }
    const WriteCounts written = WriteResult(column, period, *result);
    counts.beyond_int64 += written.beyond_int64;
    counts.rounded += written.rounded;
    has_written = true;
  }
  if (target.fit_field && has_written) FitField(table, target.col);
  ReportCellsBeyondInt64(counts.beyond_int64);
  ReportRoundedResults(counts.rounded);
  return outcome;
}
