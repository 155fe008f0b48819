/*
 * Draws the wrapped title and one row per category, and turns clicks on the colour boxes into
 * selections and colour changes. The categories are read from the canvas's `cat_data` each time,
 * for its current period, so the legend has no copy that could fall behind. UpdateRows sets the
 * scrollable size, and OnDraw and GetCategoryClick both place the boxes with BoxOfRow and
 * FirstBoxTop, which keeps the clicks in step with the picture.
 */
#include "views/framework/TemplateLegend.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "drawing/MyText.h"
#include "drawing/PlexaConst.h"
#include "ui/Prompts.h"
#include "ui/Resources.h"
#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

// In pixels.
constexpr int kLeft = 10;
constexpr int kTitleTop = 13;
constexpr int kFirstBoxTop = 32;
constexpr int kBoxWidth = 20;
constexpr int kBoxHeight = 15;
constexpr int kRowPitch = 20;
// The box ends at 10 + 20 = 30, which leaves a gap of 10 before the label.
constexpr int kLabelLeft = 40;
constexpr int kClickHeight = 23;  ///< A click just below a box still counts.
constexpr int kScrollStep = 10;
constexpr int kLeastTitleWidth = 100;  ///< A legend dragged narrower wraps no further.

// With `first_top` 32, row 2 starts at 32 + 2 * 20 = 72. A `row` equal to the number of categories
// gives the place just below the last one, which UpdateRows uses for the height.
wxRect BoxOfRow(int row, int first_top) {
  return {kLeft, first_top + row * kRowPitch, kBoxWidth, kBoxHeight};
}

/// Neither the theme's colour, which is light in a dark theme, nor black on a dark background.
wxColour InkFor(const wxColour& background) {
  constexpr double kDark = 0.35;
  // Luminance runs from 0 for black to 1 for white, so a middle grey of about 0.5 still gets black
  // ink.
  return background.GetLuminance() < kDark ? *wxWHITE : *wxBLACK;
}

}  // namespace

TemplateLegend::TemplateLegend(wxWindow* parent, TemplateCanvas& canvas)
    : wxScrolledCanvas(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxBORDER_SUNKEN),
      template_canvas_(canvas) {
  SetBackgroundColour(PlexaConst::legend_background_color);
  SetFont(PlexaConst::small_font);
  SetScrollRate(kScrollStep, kScrollStep);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
  Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) { OnRightUp(event); });
  // The title wraps anew. The outer width does not change with the scroll bars.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    UpdateRows();
  });
}

void TemplateLegend::UpdateRows() {
  int title_right = 0;
  for (const wxString& line : TitleLines()) {
    title_right = std::max(title_right, kLeft + GetTextExtent(line).x);
  }
  // RowsWidth already includes its margin; the title's is added here. Five categories under a
  // title of one line give a height of 32 + 5 * 20 + 10 = 142.
  SetVirtualSize(std::max(title_right + kScrollStep, RowsWidth()),
                 BoxOfRow(NumCategories(), FirstBoxTop()).y + kScrollStep);
  Refresh();
}

std::vector<wxString> TemplateLegend::TitleLines() const {
  wxMemoryDC dc;
  dc.SetFont(GetFont());
  // The outer size is used because the client width shrinks when a scroll bar appears, which could
  // wrap the title anew and change the height again. A legend 150 wide leaves 130 for the title.
  // At 90 the title still gets 100, and the rest is reached by scrolling.
  const int width = std::max(GetSize().x - 2 * kLeft, kLeastTitleWidth);
  // The escape character '\0' turns escaping off, so a backslash in the title stays plain text.
  const wxArrayString lines =
      wxSplit(WrapBetweenWords(template_canvas_.GetCategoriesTitle(), dc, width), '\n', '\0');
  return {lines.begin(), lines.end()};
}

int TemplateLegend::FirstBoxTop() const {
  // An empty title can give no lines at all, and the boxes must not move up for it. Three lines
  // with a character height of 14 put the first box at 32 + 2 * 14 = 60.
  const int extra_lines = std::max(static_cast<int>(TitleLines().size()) - 1, 0);
  return kFirstBoxTop + extra_lines * GetCharHeight();
}

int TemplateLegend::RowsWidth() const {
  int right = 0;
  for (int row = 0; row < NumCategories(); ++row) {
    const wxString label = template_canvas_.cat_data.GetCatLblWithCnt(Period(), row);
    right = std::max(right, kLabelLeft + GetTextExtent(label).x);
  }
  return right + kScrollStep;
}

// OnDraw works in unscrolled coordinates, so on a bitmap of the virtual size it draws every row.
// That size is the one last set by UpdateRows.
wxBitmap TemplateLegend::GetPicture() {
  wxBitmap picture(GetVirtualSize());
  wxMemoryDC dc(picture);
  OnDraw(dc);
  // The bitmap must be released from the device context before others can use it.
  dc.SelectObject(wxNullBitmap);
  return picture;
}

void TemplateLegend::OnDraw(wxDC& dc) {
  const CatClassifData& categories = template_canvas_.cat_data;
  const wxColour ink = InkFor(GetBackgroundColour());
  dc.SetBackground(GetBackgroundColour());
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(ink);
  dc.SetPen(ink);
  int line_top = kTitleTop;
  for (const wxString& line : TitleLines()) {
    dc.DrawText(line, kLeft, line_top);
    line_top += GetCharHeight();
  }
  const int first_top = FirstBoxTop();
  for (int row = 0; row < NumCategories(); ++row) {
    const wxRect box = BoxOfRow(row, first_top);
    dc.SetBrush(categories.GetCategoryColor(Period(), row));
    dc.DrawRectangle(box);
    dc.DrawText(categories.GetCatLblWithCnt(Period(), row), kLabelLeft, box.y + 1);
  }
}

void TemplateLegend::OnLeftDown(const wxMouseEvent& event) {
  if (const std::optional<int> category = GetCategoryClick(event)) {
    template_canvas_.SelectAllInCategory(*category,
                                         event.ShiftDown() ? SelectMode::add : SelectMode::replace);
  }
}

void TemplateLegend::OnRightUp(const wxMouseEvent& event) {
  const std::unique_ptr<wxMenu> menu = LoadMenuResource("ID_MAP_VIEW_MENU_LEGEND");
  if (const std::optional<int> category = GetCategoryClick(event)) {
    const wxString label = template_canvas_.cat_data.GetCategoryLabel(Period(), *category);
    wxString text = "Color for Category";
    if (!label.empty()) text << ": " << label;
    const int id = MenuIds::kCategoryColor.first;
    menu->Prepend(id, PlainMenuLabel(text), text);
    // Bound to the menu itself, this handler takes the command before it travels on to the
    // windows. It holds its own copy of the category, and the menu outlives the pop-up call below.
    menu->Bind(
        wxEVT_MENU, [=, this](wxCommandEvent&) { OnCategoryColor(*category); }, id);
  }
  template_canvas_.template_frame.ShowPopupMenu(*this, *menu, event.GetPosition());
}

void TemplateLegend::OnCategoryColor(int category) {
  CatClassifData& categories = template_canvas_.cat_data;
  const int count = NumCategories();
  const std::optional<wxColour> colour =
      AskColour(this, "Choose Cateogry Color", categories.GetCategoryColor(Period(), category));
  if (!colour) return;
  // A category has the same meaning only where the number of categories is the same. If the
  // current period has 5 and the others have 5 and 4, the one with 4 keeps its colours. The test
  // also keeps `category` in range for each period that is changed.
  for (int t = 0; t < categories.GetCanvasTmSteps(); ++t) {
    if (categories.GetNumCategories(t) == count) categories.SetCategoryColor(t, category, *colour);
  }
  template_canvas_.InvalidateLayers();
  Refresh();
}

std::optional<int> TemplateLegend::GetCategoryClick(const wxMouseEvent& event) const {
  // The boxes are laid out in unscrolled coordinates: with the window scrolled down by 40, a click
  // at y = 15 is looked up at 55.
  const wxPoint point = CalcUnscrolledPosition(event.GetPosition());
  // Only the column of the boxes reacts, from x = 11 to 29; a click on a label selects nothing.
  if (point.x <= kLeft || point.x >= kLeft + kBoxWidth) return std::nullopt;
  const int first_top = FirstBoxTop();
  for (int row = 0; row < NumCategories(); ++row) {
    const int below_top = point.y - BoxOfRow(row, first_top).y;
    if (below_top > 0 && below_top < kClickHeight) return row;
  }
  return std::nullopt;
}

int TemplateLegend::Period() const { return template_canvas_.cat_data.GetCurrentCanvasTmStep(); }

int TemplateLegend::NumCategories() const {
  return template_canvas_.cat_data.GetNumCategories(Period());
}
