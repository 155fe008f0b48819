#pragma once

#include <vector>

#include <wx/colour.h>

#include "classification/BinModel.h"
#include "util/Sample.h"
#include "views/framework/TemplateCanvas.h"

/// The right pane of the category editor: the preview data in one bar for each category being
/// edited, in its colour, with the breaks written under the bounds of the bars. A value on a break
/// goes to the bin that the views will give it.
///
/// Until it is handed the editor's data, breaks and colours it shows a normal sample of its own in
/// six categories. What it is handed it keeps by pointer, so that they must outlive it.
class CatClassifHistCanvas : public TemplateCanvas {
 public:
  CatClassifHistCanvas(TemplateFrame& frame, Project& project);

  // Each of these bins again and redraws.
  void SetPreviewData(const SortedSample* data);
  void SetBreaksAndColors(const std::vector<double>* breaks, const std::vector<wxColour>* colors);
  void SetColors(const std::vector<wxColour>* colors);

  const BinModel& bins() const { return bins_; }

  wxString GetCanvasTitle() const override { return "Category Editor"; }
  void update(HighlightState* state) override;

 protected:
  void UpdateSelection(const Brush& brush, SelectMode mode) override;
  std::vector<int> DetermineMouseHoverObjects(const wxPoint& pointer) const override;
  wxString HoverText() const override;
  void DrawSelectableShapes(ShapePainter& painter) override;
  void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                             const DirtyArea& area) override;

 private:
  void InitIntervals();
  void PopulateCanvas();

  SortedSample own_data_;
  std::vector<double> own_breaks_ = {-2, -1, 0, 1, 2};
  std::vector<wxColour> own_colors_;
  const SortedSample* shown_data_ = &own_data_;
  const std::vector<double>* shown_breaks_ = &own_breaks_;
  const std::vector<wxColour>* shown_colors_ = &own_colors_;
  BinModel bins_;
};
