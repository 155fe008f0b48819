#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"
#include "weights/GalElement.h"

/// The window of a cartogram, with the legend of its colours.
class CartogramNewFrame : public TemplateFrame {
 public:
  /// Nothing opens, after a message, when the layer has no centroids or no neighbours for them.
  static void Open(Project& project, ViewVariables variables);

 private:
  CartogramNewFrame(Project& project, ViewVariables variables, const GalArray& neighbours);
};
