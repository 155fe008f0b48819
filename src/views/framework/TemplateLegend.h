#pragma once

#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

class TemplateCanvas;

/// Lists the categories that a canvas has in its current period. A click on a colour box selects
/// that category, and the pop-up menu changes its colour.
class TemplateLegend : public wxScrolledCanvas {
 public:
  TemplateLegend(wxWindow* parent, TemplateCanvas& canvas);

  /// To be called when the categories or their title have changed.
  void UpdateRows();

  /// The width at which no label is cut off. The title is wrapped to the legend's width instead.
  int RowsWidth() const;

  /// All rows, wherever the window is scrolled to.
  wxBitmap GetPicture();

 private:
  void OnDraw(wxDC& dc) override;
  void OnLeftDown(const wxMouseEvent& event);
  void OnRightUp(const wxMouseEvent& event);
  void OnCategoryColor(int category);

  /// The title in lines that fit the legend, broken between words.
  std::vector<wxString> TitleLines() const;
  /// The top of the first colour box, below the lines of the title.
  int FirstBoxTop() const;
  /// The category whose colour box is under the pointer.
  std::optional<int> GetCategoryClick(const wxMouseEvent& event) const;
  int Period() const;
  int NumCategories() const;

  TemplateCanvas& template_canvas_;
};
