/*
 * Sets up the frame with the default histogram size and its own options menu, then gives it a
 * canvas built from `weights`.
 */
#include "views/histogram/ConnectivityHistFrame.h"

#include "drawing/PlexaConst.h"
#include "views/histogram/ConnectivityHistCanvas.h"

ConnectivityHistFrame::ConnectivityHistFrame(Project& project, const GalWeight& weights)
    : TemplateFrame(project, "ConnectivityHistFrame", PlexaConst::hist_default_size,
                    "ID_CONNECTIVITY_HIST_VIEW_MENU_OPTIONS") {
  ShowCanvas(new ConnectivityHistCanvas(*this, project, weights));
}
