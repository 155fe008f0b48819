/*
 * Builds a request from table columns, contiguity weights for a grid and lists of observations by
 * code, numbering observations from 0 in the weights but from 1 in the lists.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "project/Project.h"
#include "table/ColumnVarInfo.h"
#include "util/VarInfo.h"
#include "weights/PlexaWeight.h"

/// The variables of a request, as the variable dialog gives them.
struct Request {
  std::vector<Plexa::VarInfo> var_info;
  std::vector<int> col_ids;
};

// Each pair is a column name and a period. Both vectors grow together, so col_ids[i] and
// var_info[i] describe the same variable.
inline Request Columns(const Project& project,
                       const std::vector<std::pair<const char*, int>>& columns) {
  const DbfGridTableBase& table = *project.GetGridBase();
  Request request;
  for (const auto& [name, period] : columns) {
    request.col_ids.push_back(table.FindColId(name));
    request.var_info.push_back(VarInfoOfColumn(table, request.col_ids.back(), period));
  }
  GenUtils::UpdateVarInfoSecondaryAttribs(request.var_info);
  return request;
}

/// Rook neighbours of a grid numbered row by row.
inline std::shared_ptr<GalWeight> RookWeights(int rows, int columns) {
  GalArray gal(rows * columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      GalElement& element = gal[r * columns + c];
      // The edge checks keep neighbours from wrapping into another row: in a grid of 2 rows by 3
      // columns, observation 2 gets 5 and 1, but not 3.
      if (r > 0) element.Push((r - 1) * columns + c);
      if (r + 1 < rows) element.Push((r + 1) * columns + c);
      if (c > 0) element.Push(r * columns + c - 1);
      if (c + 1 < columns) element.Push(r * columns + c + 1);
    }
  }
  return std::make_shared<GalWeight>("/maps/w.gal", std::move(gal));
}

/// The observations, from 1, whose codes are `code`.
template <class Codes>
std::vector<int> IdsWith(const Codes& codes, long code) {
  std::vector<int> ids;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (static_cast<long>(codes[i]) == code) ids.push_back(static_cast<int>(i) + 1);
  }
  return ids;
}
