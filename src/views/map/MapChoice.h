#pragma once

#include <optional>

#include <wx/window.h>

#include "project/Project.h"
#include "views/framework/ThemeController.h"
#include "views/framework/ViewVariables.h"
#include "views/map/RateSmoother.h"

/// What a map is to show. As it is made, that is the bare layer.
struct MapChoice {
  ThemeChoice theme{};
  RateSmoother smoother{};
  /// Without any, a map that has a theme keeps its first variable.
  std::optional<ViewVariables> variables{};
};

// The dialogs that lead to a map. They are all answered before a map is made or changed, and
// nothing comes back when one is cancelled; only the number of classes has a default.

enum class MapVariable { ask, keep };

std::optional<MapChoice> AskThemeMap(wxWindow* parent, Project& project, const ThemeChoice& theme,
                                     MapVariable variable = MapVariable::ask);
std::optional<MapChoice> AskRateMap(wxWindow* parent, Project& project, SmoothingType smoothing);

std::optional<ViewVariables> AskMapVariable(wxWindow* parent, Project& project);
