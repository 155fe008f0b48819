#include "drawing/PlexaConst.h"

#include "util/Platform.h"

void PlexaConst::Init() {
  // A point is a pixel on the Mac, and a third more elsewhere.
  const bool mac = GeneralWxUtils::isMac();
  small_font = wxFontInfo(mac ? 12 : 8).Family(wxFONTFAMILY_SWISS);
  medium_font = wxFontInfo(mac ? 17 : 12).Family(wxFONTFAMILY_SWISS);

  default_shape_pen = *wxBLACK_PEN;
  default_shape_brush = *wxTRANSPARENT_BRUSH;
  scatterplot_outline_pen = wxPen(scatterplot_outline_color, 2);
  axis_pen = wxPen(wxColour(0, 0, 0));
  dashed_line_pen = wxPen(wxColour(120, 120, 120), 1, wxPENSTYLE_SHORT_DASH);
}
