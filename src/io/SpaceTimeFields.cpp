/*
 * Pairs the fields of two tables that could identify the same places, then looks in the
 * time-variant table for fields that could hold the period. The first pair found becomes the
 * starting choice, and the search for a time field depends on it, so the pairs must be complete
 * first.
 */
#include "io/SpaceTimeFields.h"

namespace {

bool IsWholeNumber(const DbfFieldDesc& field) {
  return (field.type == 'N' || field.type == 'F') && field.decimals == 0;
}

}  // namespace

std::optional<SpaceTimeFields> MatchSpaceTimeFields(const std::vector<DbfFieldDesc>& invariant,
                                                    const std::vector<DbfFieldDesc>& variant) {
  SpaceTimeFields fields;
  for (int i = 0; i < std::ssize(invariant); ++i) {
    for (int j = 0; j < std::ssize(variant); ++j) {
      const DbfFieldDesc& a = invariant[i];
      const DbfFieldDesc& b = variant[j];
      if (a.name != b.name || a.type != b.type || !IsWholeNumber(a) || !IsWholeNumber(b)) continue;
      if (fields.space_ids.empty()) {
        fields.space_id_col = i;
        fields.space_id_col_tm = j;
      }
      fields.space_ids.push_back({i, a.name});
      fields.space_ids_tm.push_back({j, b.name});
    }
  }
  if (fields.space_ids.empty()) return std::nullopt;

  for (int k = 0; k < std::ssize(variant); ++k) {
    if (variant[k].type != 'D' && !IsWholeNumber(variant[k])) continue;
    fields.time_ids.push_back({k, variant[k].name});
    // The chosen space id is listed but not chosen again. With ID matched at 0 and YEAR at 1, both
    // are listed and time_id_col becomes 1.
    if (fields.time_id_col < 0 && k != fields.space_id_col_tm) fields.time_id_col = k;
  }
  if (fields.time_id_col < 0) return std::nullopt;
  return fields;
}
