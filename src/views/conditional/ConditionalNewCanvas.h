#pragma once

#include <optional>
#include <vector>

#include "analysis/plots/ConditionalGrid.h"
#include "views/framework/ThemedCanvas.h"

/// The base of the conditional views, which show one plot for each cell of a grid. Variable 0
/// makes the columns and variable 1 the rows, each classified by a theme of its own; the rows of
/// its lowest values are at the bottom. A view that has a theme of its own, as the map has, uses
/// that of `ThemedCanvas`.
///
/// Both sides start with quantiles in three categories. A theme chosen later keeps the number of
/// categories that the side has, and never asks for one.
class ConditionalNewCanvas : public ThemedCanvas {
 public:
  enum class Side { vert, horiz };

  using ThemedCanvas::NewCustomCatClassif;

  void ChangeCatThemeType(Side side, CatClassifType type);
  /// Does nothing for a title that is gone, or for the classification that the side follows.
  void ChangeCatCustom(Side side, const wxString& title);
  void NewCustomCatClassif(Side side, const NewCategoriesPrompt& prompt);

  // For the command table.
  void ChangeVertThemeType(CatClassifType type) { ChangeCatThemeType(Side::vert, type); }
  void ChangeHorizThemeType(CatClassifType type) { ChangeCatThemeType(Side::horiz, type); }
  void OnCustomCatClassifB(const wxString& title) { ChangeCatCustom(Side::vert, title); }
  void OnCustomCatClassifC(const wxString& title) { ChangeCatCustom(Side::horiz, title); }

  /// "Quantile: POP (2001)", or "Themeless".
  wxString GetSideTitle(Side side) const;
  const ConditionalGrid& grid() const { return grid_; }
  /// Where each cell's plot lies in the window, row by row from the bottom.
  virtual std::vector<wxRect> CellRects() const { return cell_rects_; }
  /// The value to write at each boundary between the rows or the columns: a custom
  /// classification's own breaks, else those between categories that have values.
  std::vector<std::optional<double>> BreakLabels(Side side) const;

  void SetCheckMarks(wxMenu& menu) const override;

 protected:
  static constexpr int kHorizVar = 0;
  static constexpr int kVertVar = 1;

  ConditionalNewCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio,
                       ViewVariables variables);

  void BuildCategories() override;
  /// The cells of the observations at a step.
  ConditionalGrid GridAt(int step) const;
  /// Puts every observation into its cell at the step on show. Called first by `PopulateCanvas`.
  void UpdateGrid();

  /// What the views write between their cells and beside them, beyond the pads of the layout.
  struct CellLabelStyle {
    int title_offset = 0;  ///< Pixels beyond the break values to the titles.
    wxString vert_extra;   ///< After the title of the rows.
    wxString horiz_extra;
    bool side_titles = false;  ///< "Quantile: POP" rather than "Quantile vert cat var: POP".
  };
  /// Which part of a picture larger than the window shows, and the size that a zoomed picture asks
  /// of its cells.
  struct CellView {
    wxPoint scrolled;  ///< The pixel of the picture at the window's top left.
    ScreenSize target;
  };
  /// Fits `shps_orig` into each cell of a picture of `size`. By row from the bottom.
  std::vector<MyScaleTrans> CellTransforms(const CellLayout& layout, const wxSize& size,
                                           const CellView& view = {}) const;
  /// The cells as laid out, each with the rooms of the labels of its axes. The labels of an x axis
  /// keep below their cell, above the next row or the break values, and within half the gaps
  /// beside it; those of a y axis keep so on the cell's left. So no cell writes over another.
  struct PlotCells {
    std::vector<MyScaleTrans> transforms;  ///< By row from the bottom.
    std::vector<wxRect> x_axis_rooms;
    std::vector<wxRect> y_axis_rooms;
  };
  /// Cells in pixels, with the labels placed in `background_shps` at the screen positions of
  /// `layout`.
  PlotCells LayOutPlotCells(const CellLayout& layout, const wxSize& size,
                            const CellLabelStyle& style, const CellView& view = {});

  /// The known values of `breaks`, written `pad` pixels beside the boundaries between the cells,
  /// which lie at `first` and then `step` apart, in the coordinates of the labels.
  static void AddBreakLabels(ShapeList& labels, const std::vector<std::optional<double>>& breaks,
                             const Point& first, const Point& step, double pad);

  ThemeController& Theme(Side side) { return side == Side::vert ? vert_theme_ : horiz_theme_; }
  const ThemeController& Theme(Side side) const {
    return side == Side::vert ? vert_theme_ : horiz_theme_;
  }
  static int VarOf(Side side) { return side == Side::vert ? kVertVar : kHorizVar; }

 private:
  const CatClassifData& Categories(Side side) const {
    return side == Side::vert ? vert_categories_ : horiz_categories_;
  }
  int NumCategories(Side side) const;
  void AfterSideChange();

  CatClassifData vert_categories_;
  CatClassifData horiz_categories_;
  ThemeController vert_theme_;
  ThemeController horiz_theme_;
  ConditionalGrid grid_;
  std::vector<wxRect> cell_rects_;
};
