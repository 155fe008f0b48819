#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a parallel coordinate plot, with the legend of its colours.
class PCPNewFrame : public TemplateFrame {
 public:
  PCPNewFrame(Project& project, ViewVariables variables);
};
