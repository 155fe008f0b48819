#include "app/ViewCommands.h"

#include "app/ViewRoutes.h"

namespace {

const ViewCommand kViewCommands[] = {
    // Every view.
    {"ID_SELECT_WITH_RECT", To(&TemplateFrame::OnSelectWithRect)},
    {"ID_SELECT_WITH_CIRCLE", To(&TemplateFrame::OnSelectWithCircle)},
    {"ID_SELECT_WITH_LINE", To(&TemplateFrame::OnSelectWithLine)},
    {"ID_SELECTION_MODE", To(&TemplateFrame::OnSelectionMode)},
    {"ID_FIT_TO_WINDOW_MODE", To(&TemplateFrame::OnFitToWindowMode)},
    {"ID_FIXED_ASPECT_RATIO_MODE", To(&TemplateFrame::OnFixedAspectRatioMode)},
    {"ID_ZOOM_MODE", To(&TemplateFrame::OnZoomMode)},
    {"ID_PAN_MODE", To(&TemplateFrame::OnPanMode)},
    {"ID_SAVE_CANVAS_IMAGE_AS", To(&TemplateFrame::OnSaveCanvasImageAs)},
    {"ID_COPY_IMAGE_TO_CLIPBOARD", To(&TemplateFrame::OnCopyImageToClipboard)},
    {"ID_COPY_LEGEND_TO_CLIPBOARD", To(&TemplateFrame::OnCopyLegendToClipboard)},
    {"ID_CANVAS_BACKGROUND_COLOR", To(&TemplateFrame::OnCanvasBackgroundColor)},
    {"ID_LEGEND_BACKGROUND_COLOR", To(&TemplateFrame::OnLegendBackgroundColor)},
    {"ID_SELECTABLE_FILL_COLOR", To(&TemplateFrame::OnSelectableFillColor)},
    {"ID_SELECTABLE_OUTLINE_COLOR", To(&TemplateFrame::OnSelectableOutlineColor)},
    {"ID_SELECTABLE_OUTLINE_VISIBLE", To(&TemplateFrame::OnSelectableOutlineVisible)},
    {"ID_HIGHLIGHT_COLOR", To(&TemplateFrame::OnHighlightColor)},
    {"ID_DISPLAY_STATUS_BAR", To(&TemplateFrame::OnDisplayStatusBar)},

    // Views of variables that vary in time.
    {MenuIds::kTimeSync, To(&TemplateFrame::TimeSyncVariableToggle, ItemIndex{})},
    {MenuIds::kFixedScale, To(&TemplateCanvas::FixedScaleVariableToggle, ItemIndex{})},
    {MenuIds::kPlotsPerView, To(&TemplateCanvas::PlotsPerView, ItemIndex{1})},
    {MenuIds::kPlotsPerViewOther, To(&TemplateCanvas::PlotsPerViewOther)},
    {MenuIds::kPlotsPerViewAll, To(&TemplateCanvas::PlotsPerViewAll)},
};

}  // namespace

void BindViewCommands(wxWindow& main_window) { BindViewRoutes(main_window, kViewCommands); }
