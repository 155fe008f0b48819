#pragma once

#include <optional>
#include <vector>

#include <wx/bitmap.h>

#include "views/conditional/ConditionalNewCanvas.h"

/// A map in every cell: the whole layer in grey, and over it the observations of the cell in the
/// colours of the map theme of variable 2.
///
/// Each cell fits the layer on its own, with a gap of a share of the window between the cells. The
/// grey layer is drawn once, at the size of a cell, and copied into every cell. A click of the
/// zooming mode doubles the size of the whole picture, and a click with Ctrl halves it; the window
/// then scrolls over it.
class ConditionalMapCanvas : public ConditionalNewCanvas {
 public:
  ConditionalMapCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Conditional Map - x: H, y: V, Hinge=1.5: M".
  wxString GetCanvasTitle() const override;

  /// As the picture is scrolled.
  std::vector<wxRect> CellRects() const override;

 protected:
  static constexpr int kMapVar = 2;

  /// Keeps the number of categories that the map has, and asks for none.
  void ChangeTheme(ThemeChoice choice) override;
  void PopulateCanvas() override;
  void LayOutShapes(const MyScaleTrans& trans, const wxSize& size) override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }
  void PaintBackground(wxDC& dc) override;

  void OnMouseEvent(const wxMouseEvent& event) override;
  void ResetShapes() override;
  ScrollBar ScrollBarAlong(wxOrientation orientation) const override;
  void OnScrollChanged(wxOrientation orientation, int position) override;

 private:
  enum class ZoomStep { in, out };

  /// The picture of the cells with the margins: the window, or larger once zoomed.
  wxSize PictureSize() const;
  CellLayout Layout() const;
  CellView View() const;
  void Zoom(ZoomStep step);
  void ScrollTo(wxPoint position);
  /// Draws the grey layer into `cell_image_`, or keeps the transforms to draw it by when a cell
  /// is too large for an image.
  void DrawCellImage(const std::vector<MyScaleTrans>& cells);

  ShapeList outline_;  ///< The layer, once.
  wxBitmap cell_image_;
  std::vector<wxPoint> cell_corners_;       ///< Of the image in each cell, on the screen.
  std::vector<MyScaleTrans> cell_transes_;  ///< For drawing without the image.

  /// The size of the maps with their gaps, once the user has zoomed.
  std::optional<ScreenSize> drawn_;
  wxPoint scrolled_;
  wxPoint pan_from_;
};
