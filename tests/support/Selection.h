#pragma once

#include <vector>

#include "linking/HighlightState.h"

/// The selected observations, from 0 and in ascending order.
inline std::vector<int> Selected(const HighlightState& state) {
  std::vector<int> ids;
  for (int id = 0; id < state.GetHighlightSize(); ++id) {
    if (state.GetHighlight()[id]) ids.push_back(id);
  }
  return ids;
}
