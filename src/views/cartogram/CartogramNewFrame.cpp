/*
 * Decides whether a layer can have a cartogram, and opens its window or shows a message instead.
 * The constructor is private, so Open and its checks come before the canvas, which relies on them.
 */
#include "views/cartogram/CartogramNewFrame.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "drawing/PlexaConst.h"
#include "util/UserMessages.h"
#include "views/cartogram/CartogramNewCanvas.h"

CartogramNewFrame::CartogramNewFrame(Project& project, ViewVariables variables,
                                     const GalArray& neighbours, MillisecondClock clock)
    : TemplateFrame(project, "CartogramNewFrame", PlexaConst::map_default_size,
                    "ID_CARTOGRAM_NEW_VIEW_MENU_OPTIONS") {
  ShowCanvasWithLegend(new CartogramNewCanvas(*this, project, std::move(variables),
                                              project.GetGeometry().Locations(), neighbours,
                                              std::move(clock)));
}

void CartogramNewFrame::Open(Project& project, ViewVariables variables, MillisecondClock clock) {
  const int num_obs = project.GetNumRecords();
  const GalArray* neighbours = nullptr;
  try {
    const auto locations = project.GetGeometry().Locations();
    const auto located = [](const std::optional<Point>& centroid) { return centroid.has_value(); };
    // Neighbours are asked for only when there is an entry for each record and at least one holds
    // a centroid, which the canvas needs for its extent.
    if (std::ssize(locations) == num_obs && std::ranges::any_of(locations, located)) {
      neighbours = &project.GetGeometry().GetVoronoiRookNeighborGal();
    }
  } catch (const std::exception&) {
    neighbours = nullptr;
  }
  // A null pointer stands for missing centroids as well as for an exception. The sizes must agree
  // because the canvas looks neighbours up by observation number.
  if (num_obs == 0 || !neighbours || std::ssize(*neighbours) != num_obs) {
    UserMessages::Error(
        "The centroids of the shapes or their neighbours could not be found, so "
        "no cartogram can be made.");
    return;
  }
  new CartogramNewFrame(project, std::move(variables), *neighbours, std::move(clock));
}
