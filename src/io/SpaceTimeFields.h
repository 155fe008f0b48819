#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "io/DbfFormat.h"

/// The fields that can tie a time-invariant table to a time-variant one.
struct SpaceTimeFields {
  struct Field {
    int index;  ///< Among the fields of its table.
    wxString name;
  };

  /// Whole-number fields of the same name and type in both tables, in pairs: entry i of one list
  /// goes with entry i of the other.
  std::vector<Field> space_ids;
  std::vector<Field> space_ids_tm;
  /// Whole-number and date fields of the time-variant table, its space id among them.
  std::vector<Field> time_ids;

  // The choice to start from.
  int space_id_col = -1;
  int space_id_col_tm = -1;
  int time_id_col = -1;
};

/// Nothing when the tables share no whole-number field, or the time-variant table has no other.
/// Names are compared with regard to case.
std::optional<SpaceTimeFields> MatchSpaceTimeFields(const std::vector<DbfFieldDesc>& invariant,
                                                    const std::vector<DbfFieldDesc>& variant);
