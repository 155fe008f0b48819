/*
 * Opens the window of a histogram: the base frame gets its name, default size and options menu,
 * then a new canvas that takes over the variables.
 */
#include "views/histogram/HistogramFrame.h"

#include <utility>

#include "drawing/PlexaConst.h"
#include "views/histogram/HistogramCanvas.h"

HistogramFrame::HistogramFrame(Project& project, ViewVariables variables)
    : TemplateFrame(project, "HistogramFrame", PlexaConst::hist_default_size,
                    "ID_HISTOGRAM_NEW_VIEW_MENU_OPTIONS") {
  ShowCanvas(new HistogramCanvas(*this, project, std::move(variables)));
}
