#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

/// The window of a scatter plot, or of a bubble chart with the legend of its colours.
class ScatterNewPlotFrame : public TemplateFrame {
 public:
  ScatterNewPlotFrame(Project& project, ViewVariables variables, bool is_bubble_chart);

 protected:
  /// For a view that derives from the scatter plot, and shows its own canvas.
  ScatterNewPlotFrame(Project& project, const wxString& name, const wxSize& size,
                      const wxString& options_menu);
};
