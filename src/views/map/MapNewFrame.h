#pragma once

#include "views/framework/TemplateFrame.h"
#include "views/map/MapChoice.h"

/// The window of a map, with its legend.
class MapNewFrame : public TemplateFrame {
 public:
  explicit MapNewFrame(Project& project, MapChoice choice = {});

 protected:
  /// For the map of a statistic, which goes on to `ShowCanvasWithLegend`.
  MapNewFrame(Project& project, const wxString& name, const wxString& options_menu);
};
