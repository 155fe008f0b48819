#pragma once

#include <memory>
#include <span>

#include <wx/gdicmn.h>

#include "drawing/MyShape.h"

enum class PaintRoute {
  smooth,  ///< `DcShapePainter`.
  quick,   ///< `PixelShapePainter`.
};

/// Smooth when what shows of the shapes in a picture of `size` can be drawn that way without a
/// pause; a large layer thus turns smooth as the user zooms in. Ask once for each layout, and draw
/// the highlights by the same route as the shapes.
PaintRoute ChoosePaintRoute(std::span<const std::unique_ptr<MyShape>> shapes, const wxSize& size);
