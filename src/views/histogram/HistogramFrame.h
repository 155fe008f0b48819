#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a histogram.
class HistogramFrame : public TemplateFrame {
 public:
  HistogramFrame(Project& project, ViewVariables variables);
};
