#pragma once

#include "analysis/cartogram/DorlingCartogram.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"
#include "weights/GalElement.h"

/// The window of a cartogram, with the legend of its colours.
class CartogramNewFrame : public TemplateFrame {
 public:
  /// Nothing opens, after a message, when the layer has no centroids or no neighbours for them.
  /// The improvements spend their time budgets by `clock`.
  static void Open(Project& project, ViewVariables variables,
                   MillisecondClock clock = SteadyMilliseconds);

 private:
  CartogramNewFrame(Project& project, ViewVariables variables, const GalArray& neighbours,
                    MillisecondClock clock);
};
