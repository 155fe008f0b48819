/*
 * Splits the observations into a grid of cells by the categories of two variables, one for the
 * rows and one for the columns, and lays that grid out for the views built on it. BuildCategories
 * classifies both sides, and UpdateGrid turns the result for the current step into grid_, which
 * the break values and the cells of derived views read. LayOutPlotCells then gives the transform
 * of each cell, adds the break values and titles to background_shps, and works out the room for
 * axes. Cells are numbered row by row, with row 0 at the bottom.
 */
#include "views/conditional/ConditionalNewCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "drawing/MyAxis.h"
#include "util/NumberText.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

// Three categories on each side make a first grid of 3 by 3.
constexpr int kFirstNumCats = 3;
/// Significant digits of a break value, where they tell it from its neighbours.
constexpr int kBreakDigits = 3;

/// From `top_left` up to `bottom_right`, which it leaves out; empty where they are the wrong way.
wxRect RectBetween(const wxPoint& top_left, const wxPoint& bottom_right) {
  // The two-point constructor of wxRect would include the lower right corner. Here (10, 5) and
  // (30, 25) give 20 by 20, and points the wrong way round give a size of 0, not a negative one.
  return {top_left.x, top_left.y, std::max(bottom_right.x - top_left.x, 0),
          std::max(bottom_right.y - top_left.y, 0)};
}

// The start of the menu ids for the themes of a side, so that one routine can check the items of
// both.
const char* PrefixOf(ConditionalNewCanvas::Side side) {
  return side == ConditionalNewCanvas::Side::vert ? "ID_COND_VERT_" : "ID_COND_HORIZ_";
}

}  // namespace

// Both themes are set here, but Rebuild is left to the derived constructors: a virtual call made
// from this one would not reach their overrides.
ConditionalNewCanvas::ConditionalNewCanvas(TemplateFrame& frame, Project& project,
                                           AspectRatio aspect_ratio, ViewVariables variables)
    : ThemedCanvas(frame, project, aspect_ratio, std::move(variables)),
      vert_theme_(vert_categories_, [this] { AfterSideChange(); }),
      horiz_theme_(horiz_categories_, [this] { AfterSideChange(); }) {
  // With fewer observations than that, each gets a category of its own.
  const ThemeChoice first = num_obs < kFirstNumCats
                                ? ThemeChoice{CatClassifType::unique_values, std::max(num_obs, 1)}
                                : ThemeChoice{CatClassifType::quantile, kFirstNumCats};
  vert_theme_.Set(first);
  horiz_theme_.Set(first);
}

// Handed to both side themes as their callback. The view is updated after the rebuild, so that it
// finds the new categories.
void ConditionalNewCanvas::AfterSideChange() {
  Rebuild();
  template_frame.UpdateView();
}

void ConditionalNewCanvas::BuildCategories() {
  ThemedCanvas::BuildCategories();
  vert_theme_.Classify({variables.SortedSamples(kVertVar)});
  horiz_theme_.Classify({variables.SortedSamples(kHorizVar)});
}

// Must run before grid() is read once the step or the categories have changed; the derived views
// call it first in PopulateCanvas.
void ConditionalNewCanvas::UpdateGrid() { grid_ = GridAt(variables.Step()); }

ConditionalGrid ConditionalNewCanvas::GridAt(int step) const {
  // A side that could not be classified is one category.
  const auto valid = [&](Side side) {
    const CatClassifData& categories = Categories(side);
    // A step of -1 marks a side without usable categories at this step, which then gives a single
    // row or column.
    return Theme(side).status().valid && step < categories.GetCanvasTmSteps() ? step : -1;
  };
  return MakeConditionalGrid(vert_categories_, valid(Side::vert), horiz_categories_,
                             valid(Side::horiz), num_obs);
}

// Fits shps_orig into each cell separately, in the order r * num_cols + c that CellOf also uses.
// The scroll is taken off after the fit, so it moves the cells without changing their size.
std::vector<MyScaleTrans> ConditionalNewCanvas::CellTransforms(const CellLayout& layout,
                                                               const wxSize& size,
                                                               const CellView& view) const {
  const ScreenSize screen{1.0 * size.x, 1.0 * size.y};
  std::vector<MyScaleTrans> cells;
  for (int r = 0; r < layout.num_rows; ++r) {
    for (int c = 0; c < layout.num_cols; ++c) {
      MyScaleTrans& cell = cells.emplace_back(MyScaleTrans::CalcAffineParams(
          shps_orig, layout.MarginsOf(r, c), screen, GetFixedAspectRatioMode(), view.target));
      cell.trans_x -= view.scrolled.x;
      cell.trans_y -= view.scrolled.y;
    }
  }
  return cells;
}

// Has effects beyond its result: it appends labels to background_shps, which the caller must have
// cleared, and replaces cell_rects_. BreakLabels reads grid_, so UpdateGrid must have run.
ConditionalNewCanvas::PlotCells ConditionalNewCanvas::LayOutPlotCells(const CellLayout& layout,
                                                                      const wxSize& size,
                                                                      const CellLabelStyle& style,
                                                                      const CellView& view) {
  const ScreenSize screen{1.0 * size.x, 1.0 * size.y};
  // The labels are placed in the whole picture, and moved with it.
  const std::vector<MyScaleTrans> cells = CellTransforms(layout, size, {{}, view.target});
  std::vector<wxRect> boxes;
  for (const MyScaleTrans& cell : cells) {
    const wxRealPoint low = cell.transformReal(shps_orig.Bmin);
    const wxRealPoint high = cell.transformReal(shps_orig.Bmax);
    // Rounded to the nearest pixel, with the largest y of the data at the top of the box.
    boxes.emplace_back(wxPoint(std::lround(low.x), std::lround(high.y)),
                       wxPoint(std::lround(high.x), std::lround(low.y)));
  }
  const auto box = [&](int r, int c) { return boxes[r * layout.num_cols + c]; };

  // Label points count pixels up from the bottom edge.
  const double h = size.y;
  const ScreenMargins& outer = layout.outer;
  ShapeList labels;
  // The boundaries lie one cell apart, from the first on: between rows r and r + 1, and between
  // columns c and c + 1.
  if (layout.num_rows > 1) {
    // Half-way between the top of row 0 and the bottom of row 1, counted from the lower edge. With
    // a height of 600, a top at 310 and a bottom at 290 give 600 - 300 = 300.
    const double first = h - (box(0, 0).GetTop() + box(1, 0).GetBottom()) / 2.0;
    const double pitch = box(0, 0).GetBottom() - box(1, 0).GetBottom();
    AddBreakLabels(labels, BreakLabels(Side::vert), {outer.left, first}, {0, pitch}, layout.pad_x);
  }
  if (layout.num_cols > 1) {
    // A right edge at 240 and a next left edge at 260 put the first boundary at 250; with the
    // first left edge at 50, the next one lies 210 further on.
    const double first = (box(0, 0).GetRight() + box(0, 1).GetLeft()) / 2.0;
    const double pitch = box(0, 1).GetLeft() - box(0, 0).GetLeft();
    AddBreakLabels(labels, BreakLabels(Side::horiz), {first, outer.bottom}, {pitch, 0},
                   layout.pad_y);
  }
  const auto title = [&](Side side, const wxString& extra) {
    wxString text;
    // A side without a theme has no title of its own and shows the extra text alone, if there is
    // one.
    const bool themed = Theme(side).type() != CatClassifType::themeless;
    if (themed && style.side_titles) text = GetSideTitle(side);
    if (themed && !style.side_titles) {
      text << Theme(side).Name() << (side == Side::vert ? " vert cat var: " : " horiz cat var: ")
           << variables.GetNameWithTime(VarOf(side));
    }
    if (!extra.empty()) text << (text.empty() ? "" : ",   ") << extra;
    return text;
  };
  // Centred beside the whole grid, shortened or left out where they do not fit.
  const auto add_title = [&](const wxString& text, const Point& end, double pad) {
    if (text.empty()) return;
    // The title is the caption of an axis drawn without its line. As the axis spans the whole
    // grid, its caption is centred on the grid and not on a cell.
    MyAxis& axis = AddShape(labels, MyAxis(text, AxisScale(), {outer.left, outer.bottom}, end));
    axis.labels_only = true;
    axis.caption_distance = static_cast<int>(std::lround(pad)) + style.title_offset;
  };
  add_title(title(Side::vert, style.vert_extra), {outer.left, h - outer.top}, layout.pad_x);
  add_title(title(Side::horiz, style.horiz_extra), {size.x - outer.right, outer.bottom},
            layout.pad_y);
  // Both boxes have the same size, so this keeps the scale and turns y over: with a height of 600,
  // a point 100 above the lower edge lands at y = 500.
  MyScaleTrans label_trans = MyScaleTrans::CalcAffineParams(
      {{outer.left, outer.bottom}, {size.x - outer.right, h - outer.top}}, outer, screen, false);
  label_trans.trans_x -= view.scrolled.x;
  label_trans.trans_y -= view.scrolled.y;
  ApplyScaleTrans(labels, label_trans);
  for (auto& label : labels) background_shps.push_back(std::move(label));

  PlotCells laid_out{
      .transforms = CellTransforms(layout, size, view), .x_axis_rooms = {}, .y_axis_rooms = {}};
  // From here on in the window's pixels.
  for (wxRect& cell : boxes) cell.Offset(-view.scrolled);
  cell_rects_ = boxes;
  // The rooms end where the break values begin, and half-way across the gaps between the cells.
  const int break_x = static_cast<int>(std::lround(outer.left - layout.pad_x)) - view.scrolled.x;
  const int break_y =
      static_cast<int>(std::lround(h - outer.bottom + layout.pad_y)) - view.scrolled.y;
  // Neighbours call this with the same two edges and so share the result: edges at 240 and 260
  // give 250, where one room ends and the next begins.
  const auto middle = [](int low, int high) { return (low + high + 1) / 2; };
  const int last_row = layout.num_rows - 1;
  const int last_col = layout.num_cols - 1;
  for (int r = 0; r <= last_row; ++r) {
    for (int c = 0; c <= last_col; ++c) {
      const wxRect cell = box(r, c);
      const int below = r == 0 ? break_y : box(r - 1, c).GetTop();
      const int left = c == 0 ? break_x : box(r, c - 1).GetRight() + 1;
      // The room of an x axis runs from just under its cell down to the cell below, or to the
      // break values in the bottom row.
      laid_out.x_axis_rooms.push_back(RectBetween(
          {c == 0 ? break_x : middle(box(r, c - 1).GetRight(), cell.GetLeft()),
           cell.GetBottom() + 1},
          {c == last_col ? size.x : middle(cell.GetRight(), box(r, c + 1).GetLeft()), below}));
      // The room of a y axis lies between its cell and the one to the left, or the break values in
      // the first column.
      laid_out.y_axis_rooms.push_back(
          RectBetween({left, r == last_row ? -view.scrolled.y
                                           : middle(box(r + 1, c).GetBottom(), cell.GetTop())},
                      {cell.GetLeft(), r == 0 ? break_y : middle(cell.GetBottom(), below)}));
    }
  }
  return laid_out;
}

// Places break k at first + k * step. Two breaks give a scale from 0 to 2 with ticks 0, 1 and 2,
// the last of them blank.
void ConditionalNewCanvas::AddBreakLabels(ShapeList& labels,
                                          const std::vector<std::optional<double>>& breaks,
                                          const Point& first, const Point& step, double pad) {
  // A tick a boundary, and one beyond the last, so that even a single boundary has a direction.
  const int n = static_cast<int>(breaks.size());
  AxisScale scale;
  scale.scale_max = scale.scale_range = n;
  scale.tic_inc = 1;
  std::vector<double> known;
  for (const std::optional<double>& value : breaks) {
    if (value) known.push_back(*value);
  }
  // Texts are made for the known values alone, so next moves on just where one is shown. For 2.5,
  // none and 7, ticks 0 and 2 take the two texts and tick 1 stays blank in its place.
  const std::vector<std::string> texts = GenUtils::DistinctTexts(known, kBreakDigits);
  std::size_t next = 0;
  for (int k = 0; k <= n; ++k) {
    const bool shown = k < n && breaks[k];
    scale.tics.push_back(k);
    scale.tics_str.push_back(shown ? texts[next++] : "");
    scale.tics_show.push_back(shown);
  }
  const Point last{first.x + n * step.x, first.y + n * step.y};
  MyAxis& axis = AddShape(labels, MyAxis("", scale, first, last));
  axis.labels_only = true;
  axis.label_distance = static_cast<int>(std::lround(pad));
}

int ConditionalNewCanvas::NumCategories(Side side) const {
  const CatClassifData& categories = Categories(side);
  const int step = variables.Step();
  // A step for which the side has no categories counts as one category, as in GridAt.
  return step < categories.GetCanvasTmSteps() ? categories.GetNumCategories(step) : 1;
}

// Changes the kind of theme and keeps the number of categories the side has now, at least 1.
void ConditionalNewCanvas::ChangeCatThemeType(Side side, CatClassifType type) {
  Theme(side).Set({type, std::max(NumCategories(side), 1)});
  Rebuild();
}

void ConditionalNewCanvas::ChangeCatCustom(Side side, const wxString& title) {
  CatClassifState* state = project.GetCatClassifManager()->FindClassifState(title);
  // An unknown title, or a classification the side already follows, changes nothing and spares the
  // rebuild.
  if (!state || Theme(side).Follows(*state)) return;
  Theme(side).Set(ThemeChoice::Custom(*state));
  Rebuild();
}

void ConditionalNewCanvas::NewCustomCatClassif(Side side, const NewCategoriesPrompt& prompt) {
  const int var = VarOf(side);
  const SortedSample shown = std::move(variables.SortedSamples(var)[variables.Step()]);
  // The categories proposed are those on show, so the current step must be theirs.
  CatClassifData& categories = side == Side::vert ? vert_categories_ : horiz_categories_;
  categories.SetCurrentCanvasTmStep(variables.Step());
  // Rebuilds only if the theme reports that new categories were taken on.
  if (Theme(side).NewCustomCatClassif(prompt, shown, variables[var])) Rebuild();
}

wxString ConditionalNewCanvas::GetSideTitle(Side side) const {
  return Theme(side).Heading(variables.GetNameWithTime(VarOf(side)));
}

// Gives one entry per boundary, so a single category gives none. An entry stays empty where the
// theme has no break value for it, which keeps the others at their boundaries.
std::vector<std::optional<double>> ConditionalNewCanvas::BreakLabels(Side side) const {
  const int count = side == Side::vert ? grid_.num_rows : grid_.num_cols;
  const ThemeController& theme = Theme(side);
  const CatClassifData& categories = Categories(side);
  const int step = variables.Step();
  std::vector<std::optional<double>> labels(std::max(count - 1, 0));
  for (int b = 0; b + 1 < count; ++b) {
    // A custom theme takes its breaks from its definition, the same at every step; other themes
    // look them up for the current step.
    if (theme.type() == CatClassifType::custom) {
      if (b < std::ssize(theme.def().breaks)) labels[b] = theme.def().breaks[b];
    } else if (step < categories.GetCanvasTmSteps() && categories.HasBreakVal(step, b)) {
      labels[b] = categories.GetBreakVal(step, b);
    }
  }
  return labels;
}

void ConditionalNewCanvas::SetCheckMarks(wxMenu& menu) const {
  ThemedCanvas::SetCheckMarks(menu);
  for (const Side side : {Side::vert, Side::horiz}) {
    // The prefix keeps the items of the two sides apart, as both offer themes in the same menu.
    CheckThemeItems(menu, Theme(side).type(), PrefixOf(side));
  }
}
