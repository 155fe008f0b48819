/*
 * Draws each observation as a line across parallel axes and lets the mouse reorder the axes or
 * pick the variable that colours the lines. PopulateCanvas rebuilds all shapes from `var_order_`,
 * the scale and the statistics, and AddAxis records the label, handle and line of each axis for
 * the mouse code. OnMouseEvent runs a small state machine over those controls and passes other
 * events to ThemedCanvas. A dropped handle leads through MoveControlLine to a new layout, a
 * clicked label through ChangeThemeVariable to a new classification.
 */
#include "views/parallel/PCPNewCanvas.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "drawing/MyRay.h"
#include "drawing/MyTable.h"
#include "util/NumberText.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr double kSide = 100;  // Of the model square.
constexpr int kHandleRadius = 3;
constexpr int kHandleNudge = -10;
constexpr int kLabelNudge = -25;
// A press within 4.5 pixels of the centre counts as a hit: an offset of (3, 3) is 4.24 away and
// hits, (4, 3) is 5 away and misses.
constexpr double kHandleReach = kHandleRadius + 1.5;
constexpr int kDragThreshold = 2;  // Pixels of motion that turn a press on a handle into a drag.
const wxColour kHighlightColor(68, 244, 136);

wxPen AxisPen() { return wxPen(PlexaConst::pcp_pen_color, 2); }

constexpr int kStatisticsDigits = 4;
constexpr int kValueDigits = 3;

wxString D4(double value) { return GenUtils::DblToStr(value, kStatisticsDigits); }

}  // namespace

PCPNewCanvas::PCPNewCanvas(TemplateFrame& frame, Project& project, ViewVariables variables)
    : ThemedCanvas(frame, project, AspectRatio::free, std::move(variables)) {
  asks_under_theme_name = true;
  // The parameter of the same name has been moved from, so the member has to be named through
  // `this`.
  const int num_vars = this->variables.size();
  data_stats_.resize(num_vars);
  for (int v = 0; v < num_vars; ++v) {
    // Statistics are kept for each period, so a change of time only has to pick another entry.
    for (const std::vector<double>& period : this->variables.Data(v)) {
      data_stats_[v].emplace_back(period);
    }
  }
  scale_.max_z = LargestZ(data_stats_);
  // Axis k starts out with variable k. PopulateCanvas reads this order and the statistics, so both
  // are filled before Rebuild.
  for (int k = 0; k < num_vars; ++k) var_order_.push_back(k);

  selectable_fill_color = PlexaConst::pcp_selectable_fill_color;
  highlight_color = kHighlightColor;
  selectable_shps_type = ShpsType::polylines;
  shps_orig = {{0, 0}, {kSide, kSide}};
  data_scale = shps_orig;
  theme.Set({CatClassifType::std_dev});
  Rebuild();
}

// Titles and menus.

wxString PCPNewCanvas::GetCanvasTitle() const {
  // Only the outermost axes are named: A, B and C give "A, ..., C", while two variables give "A,
  // B". Moving an axis can therefore change the title.
  wxString title = "Parallel Coordinate Plot: " + variables.GetNameWithTime(var_order_.front());
  title << ", " << (var_order_.size() > 2 ? "..., " : "")
        << variables.GetNameWithTime(var_order_.back());
  return title;
}

void PCPNewCanvas::SetCheckMarks(wxMenu& menu) const {
  ThemedCanvas::SetCheckMarks(menu);
  CheckMenuItems(menu, {{"ID_DISPLAY_STATISTICS", display_stats_},
                        {"ID_SHOW_AXES", show_axes_},
                        {"ID_VIEW_ORIGINAL_DATA", !scale_.standardized},
                        {"ID_VIEW_STANDARDIZED_DATA", scale_.standardized}});
}

void PCPNewCanvas::TimeSyncVariableToggle(int var_index) {
  // Naming VariablesCanvas bypasses the ThemedCanvas version of this method.
  VariablesCanvas::TimeSyncVariableToggle(var_index);
}

// Options.

void PCPNewCanvas::DisplayStatistics(bool display) {
  display_stats_ = display;
  PopulateCanvas();
}

void PCPNewCanvas::ShowAxes(bool show) {
  show_axes_ = show;
  PopulateCanvas();
}

void PCPNewCanvas::ViewStandardizedData(bool standardized) {
  if (standardized == scale_.standardized) return;
  scale_.standardized = standardized;
  PopulateCanvas();
}

// The shapes.

void PCPNewCanvas::PopulateCanvas() {
  // The control lists hold bare pointers to background shapes, so they have to be emptied together
  // with the shapes. AddAxis refills them from the top axis down, which makes index k the same
  // axis in all three lists and in `var_order_`.
  ClearShapes();
  control_labels_.clear();
  control_circs_.clear();
  control_lines_.clear();

  const int num_vars = variables.size();
  // The distance between axes needs at least two variables. Three give 50, with axes at 100, 50
  // and 0; the lines and AddAxis use the same formula, so the lines bend exactly on the axes.
  const double d = kSide / (num_vars - 1);
  SetMargins(135, 25, 25, display_stats_ ? 50 : scale_.standardized ? 33 : 25);

  // A step that has no categories shows why instead.
  if (theme.status().valid) {
    // These lists follow the order of the axes, not of the variables, so that index j below is the
    // j-th axis from the top.
    std::vector<std::span<const double>> values;
    std::vector<const SampleStatistics*> stats;
    std::vector<std::optional<std::pair<double, double>>> fixed;
    for (const int v : var_order_) {
      const Plexa::VarInfo& info = variables[v];
      values.push_back(variables.Values(v));
      stats.push_back(&data_stats_[v][info.time]);
      // An axis with a fixed scale passes on its range over time; the others pass none.
      fixed.push_back(info.fixed_scale
                          ? std::optional(std::pair(info.min_over_time, info.max_over_time))
                          : std::nullopt);
    }
    selectable_shps.reserve(num_obs);
    std::vector<Point> points(num_vars);
    // One line is added per observation, in order, so the index of a shape is the index of its
    // observation.
    for (int i = 0; i < num_obs; ++i) {
      for (int j = 0; j < num_vars; ++j) {
        points[j] = {AxisPosition(values[j][i], *stats[j], scale_, fixed[j]), kSide - j * d};
      }
      selectable_shps.push_back(std::make_unique<MyPolyLine>(points));
    }
  }

  // The axes are drawn even when the step has no valid categories, so the labels remain there to
  // choose another variable.
  for (int k = 0; k < num_vars; ++k) AddAxis(k, kSide - k * d);
  if (scale_.standardized) AddReferenceLines();
  ResizeSelectableShps();
}

void PCPNewCanvas::AddAxis(int position, double y) {
  const int v = var_order_[position];
  const wxPen pen = AxisPen();
  auto& line = AddShape(background_shps, MyPolyLine(0, y, kSide, y));
  line.setPen(pen);
  control_lines_.push_back(&line);
  AddShape(background_shps, MyRay({0, y}, 180, 10)).setPen(pen);
  auto& handle = AddShape(background_shps, MyCircle({0, y}, kHandleRadius));
  handle.setPen(pen);
  handle.setBrush(*wxWHITE_BRUSH);
  // The handle is drawn 10 pixels to the left of the axis end. Its `center` does not include that,
  // so HandleAt and PaintControls add the nudge themselves.
  handle.setNudge(kHandleNudge, 0);
  control_circs_.push_back(&handle);

  // With statistics the name moves from 0 to -8 to make room, and the range and the table follow
  // at 7 and 17.
  const int o = display_stats_ ? -8 : 0;
  control_labels_.push_back(&AddShape(
      background_shps, MyText(variables.GetNameWithTime(v), PlexaConst::small_font, {0, y}, 0,
                              MyText::h_right, MyText::v_center, kLabelNudge, o)));
  if (!display_stats_) return;

  const SampleStatistics& s = data_stats_[v][variables[v].time];
  // A constant variable has no spread to divide by, so its standardized ends and deviation are set
  // to 0 instead.
  const bool constant = s.max == s.min;
  double min = s.min, max = s.max, mean = s.mean, sd = constant ? 0 : s.sd_with_bessel;
  if (scale_.standardized) {
    // The ends are converted before `sd` is overwritten, since they divide by it. With min 2, max
    // 10, mean 5 and deviation 2 they become -1.5 and 2.5, next to a mean of 0 and a deviation of
    // 1.
    min = constant ? 0 : (s.min - s.mean) / sd;
    max = constant ? 0 : (s.max - s.mean) / sd;
    sd = constant ? 0 : 1;
    mean = 0;
  }
  // The digits that tell the ends apart, for the mean as well, which lies between them.
  const int digits = GenUtils::DistinctPrecision(std::vector{min, max}, kStatisticsDigits);
  const auto text = [&](double value) { return GenUtils::DblToStr(value, digits); };
  AddShape(background_shps,
           MyText("[" + text(min) + ", " + text(max) + "]", PlexaConst::small_font, {0, y}, 0,
                  MyText::h_right, MyText::v_center, kLabelNudge, o + 15));
  AddShape(background_shps, MyTable({"mean", text(mean), "s.d.", D4(sd)}, {}, 2, 2,
                                    PlexaConst::small_font, {0, y}, MyText::h_right, MyText::v_top,
                                    MyText::h_right, MyText::v_center, 3, 7, kLabelNudge, o + 25));
}

void PCPNewCanvas::AddReferenceLines() {
  for (const int level : ReferenceLevels(scale_)) {
    // Adding `max_z` puts a z of -max_z at the left edge, x = 0. When there is no largest z, the
    // line goes to the middle, at 50.
    const double x = scale_.max_z ? (level + *scale_.max_z) * scale_.Factor() : kSide / 2;
    AddShape(background_shps, MyPolyLine(x, 0, x, kSide)).setPen(PlexaConst::dashed_line_pen);
    AddShape(background_shps, MyText(wxString::Format("%d", level), PlexaConst::small_font, {x, 0},
                                     0, MyText::h_center, MyText::v_center, 0, 12));
  }
}

void PCPNewCanvas::Relayout() {
  PopulateCanvas();
  template_frame.UpdateView();
}

// The axis controls.

int PCPNewCanvas::LabelAt(const wxPoint& point) const {
  // Returns a position counted from the top axis, not a variable; `var_order_` translates it.
  // HandleAt does the same, and -1 means no hit in both.
  for (std::size_t k = 0; k < control_labels_.size(); ++k) {
    if (control_labels_[k]->pointWithin(point)) return static_cast<int>(k);
  }
  return -1;
}

int PCPNewCanvas::HandleAt(const wxPoint& point) const {
  for (std::size_t k = 0; k < control_circs_.size(); ++k) {
    const MyCircle& handle = *control_circs_[k];
    const wxPoint centre = handle.center + wxPoint(handle.getXNudge(), handle.getYNudge());
    if (std::hypot(centre.x - point.x, centre.y - point.y) <= kHandleReach) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

void PCPNewCanvas::OnMouseEvent(const wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  const bool is_motion = event.GetEventType() == wxEVT_MOTION;
  // The axis controls work only in select mode and while no selection gesture is under way;
  // otherwise the event belongs to the base class and the dragged line is hidden.
  if (GetMouseMode() != MouseMode::select || gesture().state() != SelectState::start) {
    show_control_line_ = false;
    return ThemedCanvas::OnMouseEvent(event);
  }
  switch (control_state_) {
    case ControlState::none:
      if (event.LeftDown()) {
        press_point_ = drag_point_ = at;
        // Labels are tried before handles, and a press that hits either is kept from the base
        // class, so it does not start a selection.
        if (const int label = LabelAt(at); label >= 0) {
          control_label_sel_ = label;
          control_state_ = ControlState::label_pressed;
          return;
        }
        if (const int handle = HandleAt(at); handle >= 0) {
          control_line_sel_ = handle;
          control_state_ = ControlState::handle_pressed;
          return;
        }
      }
      show_control_line_ = false;
      return ThemedCanvas::OnMouseEvent(event);
    case ControlState::label_pressed:
      // Motion is swallowed here. The release chooses the label that was pressed, wherever the
      // pointer is by then.
      if (event.LeftUp() || event.RightUp()) {
        drag_point_ = at;
        ChangeThemeVariable();
        ResetControls();
      }
      return;
    case ControlState::handle_pressed:
      // Anything but motion, such as releasing the button at once, ends the press without moving
      // the axis.
      if (!is_motion) return ResetControls();
      // The horizontal and vertical distances are added: a move of (1, 1) gives 2 and is still a
      // press, (2, 1) gives 3 and starts the drag.
      if (std::abs(press_point_.x - at.x) + std::abs(press_point_.y - at.y) > kDragThreshold) {
        drag_point_ = at;
        control_state_ = ControlState::dragging;
        show_control_line_ = true;
        Refresh();
      }
      return;
    case ControlState::dragging:
      if (is_motion && event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        drag_point_ = at;
        show_control_line_ = true;
        Refresh();
      } else if (event.LeftUp()) {
        // Releasing the left button drops the axis at this height; pressing the right one instead
        // gives up the drag and keeps the order.
        drag_point_ = at;
        MoveControlLine(drag_point_.y);
        ResetControls();
      } else if (event.RightDown()) {
        ResetControls();
      }
      return;
  }
}

void PCPNewCanvas::EndGesture() {
  // Ending a gesture also abandons a pressed or dragged control, without applying it.
  control_state_ = ControlState::none;
  show_control_line_ = false;
  ThemedCanvas::EndGesture();
}

void PCPNewCanvas::ResetControls() {
  show_control_line_ = false;
  control_state_ = ControlState::none;
  Refresh();
}

void PCPNewCanvas::PaintControls(wxDC& dc) {
  if (!show_control_line_) return;
  wxPen pen = *wxBLUE_PEN;
  pen.SetWidth(2);
  dc.SetPen(pen);
  dc.SetBrush(*wxWHITE_BRUSH);
  // The preview runs from the handle to the right end of the axis. Only its height follows the
  // mouse, because an axis can move just up or down.
  const MyCircle& handle = *control_circs_[control_line_sel_];
  const int x = handle.center.x + handle.getXNudge();
  const int right = control_lines_[control_line_sel_]->points().back().x;
  dc.DrawLine(x, drag_point_.y, right, drag_point_.y);
  dc.DrawCircle(x, drag_point_.y, kHandleRadius);
}

void PCPNewCanvas::MoveControlLine(int y) {
  std::vector<int> axis_y;
  // These are the heights of the drawn handles, in the same window coordinates as `y`. The nudge
  // can be left out, as it is horizontal only.
  for (const MyCircle* handle : control_circs_) axis_y.push_back(handle->center.y);
  std::vector<int> order = MovedAxisOrder(var_order_, control_line_sel_, y, axis_y);
  // A drop that leaves the order unchanged skips the new layout.
  if (order == var_order_) return;
  var_order_ = std::move(order);
  Relayout();
}

void PCPNewCanvas::ChangeThemeVariable() {
  // The label gives a position, which the order turns into a variable: with the order 2, 0, 1 a
  // click on the top label chooses variable 2.
  theme_var = var_order_[control_label_sel_];
  // The theme stays as it is, a custom one too, and classifies the new variable. A number of
  // classes that was not given is asked for again.
  if (!num_classes_chosen && CatClassification::AsksForNumClasses(theme.type())) {
    theme.Set({theme.type(), AskNumClasses(theme.type())});
  }
  // A new theme variable needs new categories, so Relayout, which only redraws the shapes, would
  // not be enough.
  Rebuild();
  template_frame.UpdateView();
}

// The status bar.

wxString PCPNewCanvas::HoverText() const {
  constexpr std::size_t kMostListed = 5;
  wxString text;
  // Several hovered observations are listed first, at most five of them, and then only the first
  // has its values shown. Numbers count from 1: indices 3 and 8 give "obs: 4,9 obs 4 = (...)".
  if (hover_obs.size() > 1) {
    text << "obs: ";
    for (std::size_t i = 0; i < std::min(hover_obs.size(), kMostListed); ++i) {
      text << (i > 0 ? "," : "") << hover_obs[i] + 1;
    }
    if (hover_obs.size() > kMostListed) text << ",...";
    text << " ";
  }
  if (hover_obs.empty()) return text;
  const int id = hover_obs.front();
  text << "obs " << id + 1 << " = (";
  // The values appear in the order of the axes, so they read from the top axis down.
  for (std::size_t k = 0; k < var_order_.size(); ++k) {
    // Values that lie close together on their axis are told apart.
    const int var = var_order_[k];
    const SampleStatistics& axis = data_stats_[var][variables[var].time];
    const int digits = GenUtils::RangePrecision(axis.min, axis.max, kValueDigits);
    text << (k > 0 ? ", " : "") << GenUtils::DblToStr(variables.Values(var)[id], digits);
  }
  return text << ")";
}
