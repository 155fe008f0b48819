#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a conditional histogram.
class ConditionalHistogramFrame : public TemplateFrame {
 public:
  ConditionalHistogramFrame(Project& project, ViewVariables variables);
};
