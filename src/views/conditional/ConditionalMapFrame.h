#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a conditional map, with the legend of its map theme.
class ConditionalMapFrame : public TemplateFrame {
 public:
  ConditionalMapFrame(Project& project, ViewVariables variables);
};
