/*
 * Screens the event and base operands of a rate calculation, then computes the rates and carries
 * over which of them lost digits to rounding. The screening reads the table over all the periods
 * of an operand, while the calculation takes the values of one period at a time. Rates are
 * computed on plain doubles first; the rounded marks are added afterwards, because they depend on
 * which results came out undefined. `weights` is dereferenced only for the two spatial methods, so
 * the others may pass null.
 */
#include "analysis/calculator/CalculatorRates.h"

#include <algorithm>
#include <span>

namespace {

/// The periods that an operand is read in.
ByPeriod<bool> UndefinedRead(const DbfGridTableBase& table, const CalcOperand& operand) {
  // A single-period operand becomes a list of one, so that the callers test both kinds in the same
  // way.
  if (operand.IsAllTimes()) return table.Column(operand.col).GetUndefinedArray();
  return {ReadOperand(table, operand, 0).undefined};
}

ByPeriod<double> ValuesRead(const DbfGridTableBase& table, const CalcOperand& operand) {
  if (operand.IsAllTimes()) return table.Column(operand.col).GetDoubleArray();
  return {ReadOperand(table, operand, 0).values};
}

template <class Value, class Test>
bool AnyOf(const ByPeriod<Value>& periods, Test test) {
  return std::ranges::any_of(
      periods, [&](const std::vector<Value>& values) { return std::ranges::any_of(values, test); });
}

}  // namespace

bool NeedsWeights(RateMethod method) {
  return method == RateMethod::spatial_rate || method == RateMethod::spatial_empirical_bayes;
}

wxString ProblemWithRateInputs(const DbfGridTableBase& table, const CalcOperand& events,
                               const CalcOperand& base) {
  const auto is_set = [](bool flag) { return flag; };
  if (AnyOf(UndefinedRead(table, events), is_set)) {
    return "Event field has undefined values.  Please define missing values or choose a "
           "different field.";
  }
  if (AnyOf(UndefinedRead(table, base), is_set)) {
    return "Base field has undefined values.  Please define missing values or choose a "
           "different field.";
  }
  // Tested after the undefined flags, so that a placeholder stored in an undefined row is not
  // reported as a zero base.
  if (AnyOf(ValuesRead(table, base), [](double value) { return value <= 0; })) {
    return "Base field has zero or negative values, but all base values must be strictly greater "
           "than zero. Computation aborted.";
  }
  return {};
}

namespace {

Rates RatesOf(RateMethod method, const CalcValues& base, const CalcValues& events,
              const GalArray* weights, bool& has_isolates) {
  has_isolates = false;
  // Looks through `*weights`, so only the spatial cases may wrap their result in it.
  const auto with_isolates = [&](Rates rates) {
    has_isolates = std::ranges::any_of(*weights, [](const GalElement& e) { return e.Size() == 0; });
    return rates;
  };
  switch (method) {
    case RateMethod::raw_rate: return CalculateRawRate(base.values, events.values);
    case RateMethod::excess_risk: return CalculateExcessRisk(base.values, events.values);
    case RateMethod::empirical_bayes: return CalculateEmpiricalBayes(base.values, events.values);
    case RateMethod::spatial_rate:
      return with_isolates(CalculateSpatialRate(*weights, base.values, events.values));
    case RateMethod::spatial_empirical_bayes:
      return with_isolates(CalculateSpatialEmpiricalBayes(*weights, base.values, events.values));
    // Handled below the switch, since this method may give no rates at all; every row is then
    // undefined with value 0.
    case RateMethod::eb_standardization: break;
  }
  std::optional<Rates> rates = RateStandardizeEB(base.values, events.values);
  if (rates) return std::move(*rates);
  return {std::vector<double>(base.values.size(), 0), std::vector<bool>(base.values.size(), true)};
}

/// A rate is rounded where an event or a base that it is computed from is: its own, those of its
/// neighbours for the spatial methods, and any at all for the others, which take in every one.
void MarkRounded(RateMethod method, const CalcValues& base, const CalcValues& events,
                 const GalArray* weights, CalcValues& rates) {
  const int size = rates.Size();
  const auto inexact = [&](int j) { return base.IsInexact(j) || events.IsInexact(j); };
  bool any_inexact = false;
  // Stops at the first inexact row. When there is none, `rounded` stays empty, which stands for no
  // rounded row.
  for (int j = 0; j < size && !any_inexact; ++j) any_inexact = inexact(j);
  if (!any_inexact) return;
  for (int i = 0; i < size; ++i) {
    if (rates.undefined[i]) continue;
    // Stands for the methods that take in every observation: one inexact row anywhere marks all
    // their defined rates.
    bool rounded = true;
    if (method == RateMethod::raw_rate) {
      rounded = inexact(i);
    } else if (NeedsWeights(method)) {
      // A row past the end of the weights counts as having no neighbours. If only row 5 is inexact
      // and row 0 has neighbours 2 and 5, the spatial methods mark rows 0 and 5, whereas a raw
      // rate marks row 5 alone.
      const std::span<const int> neighbors =
          i < std::ssize(*weights) ? (*weights)[i].GetData() : std::span<const int>();
      rounded = inexact(i) || std::ranges::any_of(neighbors, inexact);
    }
    if (!rounded) continue;
    if (rates.rounded.empty()) rates.rounded.resize(size);
    rates.rounded[i] = true;
  }
}

}  // namespace

// Takes the base before the events, the reverse of `ProblemWithRateInputs`; both have the same
// type, so the compiler does not notice a swap.
CalcValues CalculateRates(RateMethod method, const CalcValues& base, const CalcValues& events,
                          const GalArray* weights, bool& has_isolates) {
  Rates rates = RatesOf(method, base, events, weights, has_isolates);
  CalcValues result{std::move(rates.values), std::move(rates.undefined)};
  MarkRounded(method, base, events, weights, result);
  return result;
}
