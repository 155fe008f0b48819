#pragma once

#include <vector>

#include <wx/bitmap.h>

#include "views/conditional/ConditionalNewCanvas.h"

/// A map in every cell: the whole layer in grey, and over it the observations of the cell in the
/// colours of the map theme of variable 2.
///
/// The cells lie side by side in the model, each with its copy of the layer's extent, so that
/// zooming, scrolling and selecting treat the grid as one picture. The grey layer is drawn once, at
/// the size of a cell, and copied into every cell.
class ConditionalMapCanvas : public ConditionalNewCanvas {
 public:
  ConditionalMapCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Conditional Map - x: H, y: V, Hinge=1.5: M".
  wxString GetCanvasTitle() const override;

 protected:
  static constexpr int kMapVar = 2;

  /// Keeps the number of categories that the map has, and asks for none.
  void ChangeTheme(ThemeChoice choice) override;
  void PopulateCanvas() override;
  void LayOutShapes(const MyScaleTrans& trans, const wxSize& size) override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }
  void PaintBackground(wxDC& dc) override;

 private:
  /// Where the cell in `row` and `col` begins, in the model.
  Point CellOrigin(int row, int col) const;
  /// What moves the layer into that cell.
  Point CellOffset(int row, int col) const;
  void AddLabels();
  /// Draws the grey layer into `cell_image_`, or keeps the transforms to draw it by when a cell
  /// is too large for an image.
  void DrawCellImage(const MyScaleTrans& trans);

  Box layer_box_;
  ShapeList outline_;  ///< The layer, once.
  wxBitmap cell_image_;
  std::vector<wxPoint> cell_corners_;       ///< Of the image in each cell, on the screen.
  std::vector<MyScaleTrans> cell_transes_;  ///< For drawing without the image.
  double gap_ = 0;
};
