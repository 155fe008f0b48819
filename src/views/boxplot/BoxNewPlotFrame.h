#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of the box plots of a variable: wider for one that varies in time.
class BoxNewPlotFrame : public TemplateFrame {
 public:
  BoxNewPlotFrame(Project& project, ViewVariables variables);
};
