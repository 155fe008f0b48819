#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <wx/string.h>

class DbfGridTableBase;

enum class ColType { real = 1, integer, string, date };

/// Indexed [period][observation].
template <class Value>
using ByPeriod = std::vector<std::vector<Value>>;

/// All about a column but its values.
struct ColProperties {
  wxString name;
  ColType type = ColType::real;
  int field_len = 0;
  int decimals = 0;
  int displayed_decimals = 0;
  int time_steps = 1;  ///< 1, or the table's.
};

/// One column of the table, with a value and an undefined flag for each period and observation.
///
/// A period that the column does not have means period 0.
class DbfColContainer {
 public:
  const ColProperties& Properties() const;

  /// False, with nothing changed, for a name or sizes that a DBF field of this type cannot have.
  [[nodiscard]] bool ChangeProperties(const wxString& name, int field_len, int decimals,
                                      int displayed_decimals);

  // Empty for a column of texts or dates.
  std::vector<double> GetDoubleVec(int period = 0) const;
  std::vector<std::int64_t> GetInt64Vec(int period = 0) const;

  std::vector<wxString> GetStringVec(int period = 0) const;
  std::vector<bool> GetUndefined(int period = 0) const;

  // These do nothing to a space-time id field, or with a wrong number of values.

  /// A value that is not finite becomes undefined, and every other defined.
  void SetFromDoubleVec(std::span<const double> values, int period = 0);
  void SetFromInt64Vec(std::span<const std::int64_t> values, int period = 0);
  void SetUndefined(const std::vector<bool>& undefined, int period = 0);
};
