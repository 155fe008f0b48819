#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

/// The time ids that the user lists for a new space-time project.
struct TimePeriods {
  static constexpr int kMaxPeriods = 10000;

  enum class Status { ok, invalid, duplicate, too_many };

  Status status = Status::ok;
  std::vector<std::int64_t> ids;  ///< Ascending when `status` is ok.

  bool IsValid() const { return status == Status::ok && !ids.empty(); }
  /// "Current number time periods: " and the count, or what is wrong.
  wxString CountText() const;
};

/// Whole 32-bit integers in any order, between blanks. Reading stops at the first other word.
TimePeriods ParseTimePeriods(const wxString& text);
