/*
 * Runs a breadth-first search of `order` levels from each observation. Each range has its own
 * scratch vectors and writes only the elements of its own observations.
 */
#include "weights/Contiguity.h"

#include <utility>
#include <vector>

#include "util/RunInRanges.h"

std::optional<GalArray> HigherOrderContiguity(int order, const GalArray& first_order,
                                              LowerOrders lower_orders) {
  const int num_obs = static_cast<int>(first_order.size());
  if (order < 2 || order > num_obs - 1) return std::nullopt;

  GalArray gal(num_obs);
  RunInRanges(num_obs, [&](int begin, int end) {
    // Holds the last observation whose search reached each row, so nothing needs clearing between
    // searches.
    std::vector<int> last_reached_from(num_obs, -1);
    std::vector<int> reached;
    for (int obs = begin; obs < end; ++obs) {
      last_reached_from[obs] = obs;
      reached = {obs};
      std::size_t level_start = 0;
      for (int level = 1; level <= order; ++level) {
        // Visits just the previous level: with `reached` = {obs}, level 1 covers index 0 and
        // leaves `level_start` at 1, where its finds begin. Indices survive the reallocations of
        // `push_back`.
        for (auto i = std::exchange(level_start, reached.size()); i < level_start; ++i) {
          for (const int next : first_order[reached[i]].GetData()) {
            if (std::exchange(last_reached_from[next], obs) != obs) reached.push_back(next);
          }
        }
      }
      const std::size_t first = lower_orders == LowerOrders::included ? 1 : level_start;
      gal[obs] = GalElement({reached.begin() + first, reached.end()});
    }
  });
  return gal;
}
