#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a conditional scatter plot.
class ConditionalScatterPlotFrame : public TemplateFrame {
 public:
  ConditionalScatterPlotFrame(Project& project, ViewVariables variables);
};
