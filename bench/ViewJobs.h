#pragma once

#include <initializer_list>

#include "bench/Jobs.h"
#include "project/Project.h"
#include "views/framework/ViewVariables.h"

/// What a map draws besides its layer.
enum class Overlay {
  none,
  centers,   ///< The mean centres and the centroids of the polygons.
  thiessen,  ///< The Thiessen polygons of the points.
};

Trial OpenLayer(const Inputs& inputs);
Trial MapRedraw(const Inputs& inputs, Overlay overlay);
Trial MapHover(const Inputs& inputs);
Trial BrushStep(const Inputs& inputs, Overlay overlay);

/// Of the layer's columns, each in its first period.
ViewVariables Variables(const Project& project, std::initializer_list<const char*> names);
