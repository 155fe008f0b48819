#include "analysis/calculator/PeriodWalk.h"

#include <algorithm>
#include <numeric>

#include "table/ColumnWriting.h"

bool NeedsAllTimes(const CalcTarget& target, std::span<const CalcOperand> operands) {
  return !target.all_times && std::ranges::any_of(operands, &CalcOperand::IsAllTimes);
}

std::vector<int> ResultPeriods(const DbfGridTableBase& table, const CalcTarget& target) {
  if (!table.IsColTimeVariant(target.col)) return {0};
  if (!target.all_times) return {target.period};
  std::vector<int> periods(table.GetTimeSteps());
  std::iota(periods.begin(), periods.end(), 0);
  return periods;
}

CalcValues ReadOperand(const DbfGridTableBase& table, const CalcOperand& operand, int period) {
  if (!operand.IsColumn()) return CalcValues::Constant(table.GetNumberRows(), operand.constant);
  const DbfColContainer& column = table.Column(operand.col);
  const int read = !table.IsColTimeVariant(operand.col) ? 0
                   : operand.all_times                  ? period
                                                        : operand.period;
  return {column.GetDoubleVec(read), column.GetUndefined(read)};
}

CalcOutcome CalculateOverPeriods(DbfGridTableBase& table, const CalcTarget& target,
                                 std::span<const CalcOperand> operands, const CalcStep& step) {
  if (table.IsSpaceTimeIdField(table.GetColName(target.col))) return CalcOutcome::refused;

  std::vector<CalcValues> values;
  for (const CalcOperand& operand : operands) values.push_back(ReadOperand(table, operand, 0));

  DbfColContainer& column = table.Column(target.col);
  int beyond = 0;
  CalcOutcome outcome = CalcOutcome::written;
  for (const int period : ResultPeriods(table, target)) {
    for (std::size_t i = 0; i < operands.size(); ++i) {
      if (operands[i].IsAllTimes()) values[i] = ReadOperand(table, operands[i], period);
    }
    const std::optional<CalcValues> result = step(values);
    if (!result) {
      outcome = CalcOutcome::stopped;
      break;
    }
    beyond += WriteValues(column, period, result->values, &result->undefined);
  }
  ReportCellsBeyondInt64(beyond);
  return outcome;
}
