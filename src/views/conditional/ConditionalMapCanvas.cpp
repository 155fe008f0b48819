#include "views/conditional/ConditionalMapCanvas.h"

#include <cmath>
#include <utility>

#include <wx/dcmemory.h>

#include "drawing/DcShapePainter.h"
#include "drawing/MyText.h"
#include "util/NumberText.h"

namespace {

const wxColour kOutlineGrey(200, 200, 200);
constexpr int kLabelNudge = 7;
constexpr int kTitleNudge = 25;
/// Above this, a zoomed cell is drawn shape by shape rather than kept as an image.
constexpr double kMostCellImagePixels = 16e6;

}  // namespace

ConditionalMapCanvas::ConditionalMapCanvas(TemplateFrame& frame, Project& project,
                                           ViewVariables variables)
    : ConditionalNewCanvas(frame, project, AspectRatio::fixed, std::move(variables)) {
  SetMargins(50, 25, 25, 50);
  selectable_fill_color = wxColour(49, 163, 84);
  const Shapefile::Header& header = project.main_data.header;
  layer_box_ = {{header.bbox_x_min, header.bbox_y_min}, {header.bbox_x_max, header.bbox_y_max}};
  if (header.shape_type == Shapefile::POINT) highlight_color = *wxRED;
  theme_var = kMapVar;
  theme.Set({num_obs < 6 ? CatClassifType::unique_values : CatClassifType::hinge_15});
  Rebuild();
}

wxString ConditionalMapCanvas::GetCanvasTitle() const {
  wxString title = "Conditional Map - x: " + variables.GetNameWithTime(kHorizVar) +
                   ", y: " + variables.GetNameWithTime(kVertVar);
  if (theme.type() != CatClassifType::themeless) title << ", " << GetCategoriesTitle();
  return title;
}

void ConditionalMapCanvas::ChangeTheme(ThemeChoice choice) {
  const int step = cat_data.GetCurrentCanvasTmStep();
  if (!choice.custom && step < cat_data.GetCanvasTmSteps()) {
    choice.num_classes = std::max(cat_data.GetNumCategories(step), 1);
  }
  theme.Set(choice);
  Rebuild();
}

Point ConditionalMapCanvas::CellOrigin(int row, int col) const {
  const auto [min, max] = WidenEmptyExtent(layer_box_);
  return {col * (max.x - min.x + gap_), row * (max.y - min.y + gap_)};
}

Point ConditionalMapCanvas::CellOffset(int row, int col) const {
  const Point origin = CellOrigin(row, col);
  const Box box = WidenEmptyExtent(layer_box_);
  return {origin.x - box.Bmin.x, origin.y - box.Bmin.y};
}

void ConditionalMapCanvas::PopulateCanvas() {
  UpdateGrid();
  const ConditionalGrid& cells = grid();
  const Box box = WidenEmptyExtent(layer_box_);
  const double width = box.Bmax.x - box.Bmin.x;
  const double height = box.Bmax.y - box.Bmin.y;
  // As a share of the smaller side, which is less when there are more cells.
  const double fraction = cells.num_rows > 3 || cells.num_cols > 3 ? 0.015 : 0.02;
  gap_ = fraction * std::min(width * cells.num_cols, height * cells.num_rows);

  ClearShapes();
  if (outline_.empty()) outline_ = ShapesOfLayer(project.main_data);
  if (theme.status().valid) {
    selectable_shps = ShapesOfLayer(project.main_data);
    selectable_shps_type = project.main_data.header.shape_type == Shapefile::POINT
                               ? ShpsType::points
                               : ShpsType::polygons;
  }
  shps_orig = {{0, 0}, CellOrigin(cells.num_rows - 1, cells.num_cols - 1)};
  shps_orig.Bmax.x += width;
  shps_orig.Bmax.y += height;
  AddLabels();
  ResizeSelectableShps();
}

void ConditionalMapCanvas::AddLabels() {
  const Box box = WidenEmptyExtent(layer_box_);
  const double width = box.Bmax.x - box.Bmin.x;
  const double height = box.Bmax.y - box.Bmin.y;
  const std::vector<std::optional<double>> rows = BreakLabels(Side::vert);
  for (int r = 0; r < std::ssize(rows); ++r) {
    if (!rows[r]) continue;
    const double y = CellOrigin(r, 0).y + height + gap_ / 2;
    AddShape(background_shps, MyText(GenUtils::DblToStr(*rows[r], 3), PlexaConst::small_font,
                                     {0, y}, 90, MyText::h_center, MyText::v_bottom, -kLabelNudge));
  }
  const std::vector<std::optional<double>> cols = BreakLabels(Side::horiz);
  for (int c = 0; c < std::ssize(cols); ++c) {
    if (!cols[c]) continue;
    const double x = CellOrigin(0, c).x + width + gap_ / 2;
    AddShape(background_shps, MyText(GenUtils::DblToStr(*cols[c], 3), PlexaConst::small_font,
                                     {x, 0}, 0, MyText::h_center, MyText::v_top, 0, kLabelNudge));
  }
  if (Theme(Side::vert).type() != CatClassifType::themeless) {
    AddShape(background_shps,
             MyText(GetSideTitle(Side::vert), PlexaConst::small_font, {0, shps_orig.Bmax.y / 2}, 90,
                    MyText::h_center, MyText::v_bottom, -kTitleNudge));
  }
  if (Theme(Side::horiz).type() != CatClassifType::themeless) {
    AddShape(background_shps,
             MyText(GetSideTitle(Side::horiz), PlexaConst::small_font, {shps_orig.Bmax.x / 2, 0}, 0,
                    MyText::h_center, MyText::v_top, 0, kTitleNudge));
  }
}

void ConditionalMapCanvas::LayOutShapes(const MyScaleTrans& trans, const wxSize&) {
  ApplyScaleTrans(background_shps, trans);
  ApplyScaleTrans(foreground_shps, trans);
  const ConditionalGrid& cells = grid();
  for (int id = 0; id < std::ssize(selectable_shps) && id < std::ssize(cells.row_of); ++id) {
    selectable_shps[id]->applyScaleTrans(
        ShiftedTrans(trans, CellOffset(cells.row_of[id], cells.col_of[id])));
  }
  DrawCellImage(trans);
}

void ConditionalMapCanvas::DrawCellImage(const MyScaleTrans& trans) {
  const ConditionalGrid& cells = grid();
  const Box box = WidenEmptyExtent(layer_box_);
  cell_corners_.clear();
  cell_transes_.clear();
  for (int cell = 0; cell < cells.num_cells(); ++cell) {
    cell_transes_.push_back(
        ShiftedTrans(trans, CellOffset(cell / cells.num_cols, cell % cells.num_cols)));
    const wxRealPoint low = cell_transes_.back().transformReal(box.Bmin);
    const wxRealPoint high = cell_transes_.back().transformReal(box.Bmax);
    cell_corners_.emplace_back(static_cast<int>(std::floor(std::min(low.x, high.x))),
                               static_cast<int>(std::floor(std::min(low.y, high.y))));
  }
  const wxRealPoint low = cell_transes_[0].transformReal(box.Bmin);
  const wxRealPoint high = cell_transes_[0].transformReal(box.Bmax);
  const wxSize size(static_cast<int>(std::ceil(std::abs(high.x - low.x))) + 1,
                    static_cast<int>(std::ceil(std::abs(high.y - low.y))) + 1);
  if (1.0 * size.x * size.y > kMostCellImagePixels) {
    cell_image_ = wxNullBitmap;
    return;
  }
  // The image depends on the size of the cells alone.
  if (cell_image_.IsOk() && cell_image_.GetSize() == size) return;

  MyScaleTrans local = cell_transes_[0];
  local.trans_x -= cell_corners_[0].x;
  local.trans_y -= cell_corners_[0].y;
  ApplyScaleTrans(outline_, local);
  cell_image_ = wxBitmap(size);
  wxMemoryDC dc(cell_image_);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DcShapePainter painter(dc);
  painter.SetStyle({.fill = kOutlineGrey, .outline = kOutlineGrey});
  for (const auto& shape : outline_) painter.Draw(*shape);
}

void ConditionalMapCanvas::PaintBackground(wxDC& dc) {
  if (cell_image_.IsOk()) {
    for (const wxPoint& corner : cell_corners_) dc.DrawBitmap(cell_image_, corner);
  } else {
    DcShapePainter painter(dc);
    painter.SetStyle({.fill = kOutlineGrey, .outline = kOutlineGrey});
    for (const MyScaleTrans& cell : cell_transes_) {
      ApplyScaleTrans(outline_, cell);
      for (const auto& shape : outline_) painter.Draw(*shape);
    }
  }
  ConditionalNewCanvas::PaintBackground(dc);
}

wxString ConditionalMapCanvas::HoverText() const {
  const std::span<const double> values = variables.Values(kMapVar);
  return ListHoveredObs([&](int id) { return wxString::Format(" = %g", values[id]); });
}
