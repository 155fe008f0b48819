#pragma once

#include "views/conditional/ConditionalNewCanvas.h"

/// A map in every cell: the whole layer in grey, and over it the observations of the cell in the
/// colours of the map theme of variable 2.
///
/// The cells lie side by side in the model, each with its copy of the layer's extent, so that
/// zooming, scrolling and selecting treat the grid as one picture.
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

 private:
  /// Where the cell in `row` and `col` begins, in the model.
  Point CellOrigin(int row, int col) const;
  /// What moves the layer into that cell.
  Point CellOffset(int row, int col) const;
  void AddLabels();

  Box layer_box_;
  double gap_ = 0;
};
