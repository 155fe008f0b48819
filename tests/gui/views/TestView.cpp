/*
 * Builds what the view tests share: a project in memory, a menu resource, a canvas with three
 * categories, and ways to read pictures. The ViewTest constructor fills the project before a view
 * is opened; Show puts a canvas into its frame, waits until it is active and gives it a fixed
 * size, on which the tests' pixel positions depend. TearDown deletes the remaining views while the
 * project that they refer to still exists.
 */
#include "gui/views/TestView.h"

#include <algorithm>

#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "io/ShapefileBuilder.h"
#include "support/Selection.h"
#include "ui/GeneralWxUtils.h"
#include "views/framework/ViewMenus.h"

namespace {

/// Each item is labelled with its name, less the prefix.
wxString LoadTestMenu() {
  wxString xrc = R"(<resource version="2.5.3.0"><object class="wxMenu" name="ID_TEST_MENU">
      <object class="wxMenu" name="ID_CAT_CLASSIF_B_MENU"><label>Rows</label></object>)";
  // Makes PAN_MODE, for example, an item with the resource name ID_PAN_MODE and the label "pan
  // mode".
  const auto add = [&](const wxString& name, int checkable) {
    wxString label = name.Lower();
    label.Replace("_", " ");
    xrc << R"(<object class="wxMenuItem" name="ID_)" << name << R"("><label>)" << label
        << "</label><checkable>" << checkable << "</checkable></object>";
  };
  for (const char* name :
       {"SELECT_WITH_RECT", "SELECT_WITH_CIRCLE", "SELECT_WITH_LINE", "SELECTION_MODE", "PAN_MODE",
        "ZOOM_MODE", "FIT_TO_WINDOW_MODE", "FIXED_ASPECT_RATIO_MODE", "SELECTABLE_OUTLINE_VISIBLE",
        "DISPLAY_STATUS_BAR"}) {
    add(name, 1);
  }
  for (const char* name : {"HIGHLIGHT_COLOR", "CANVAS_BACKGROUND_COLOR", "SAVE_CANVAS_IMAGE_AS",
                           "COPY_IMAGE_TO_CLIPBOARD"}) {
    add(name, 0);
  }
  wxStringInputStream stream(xrc + "</object></resource>");
  // The resource system takes ownership of the document.
  wxXmlResource::Get()->LoadDocument(new wxXmlDocument(stream));
  return "ID_TEST_MENU";
}

const wxString& TestMenu() {
  // Loaded on the first call only, because the resources are shared by all tests in the process.
  static const wxString name = LoadTestMenu();
  return name;
}

}  // namespace

TestCanvas::TestCanvas(TemplateFrame& frame, Project& project)
    : TemplateCanvas(frame, project, AspectRatio::fixed) {
  CreateShapesFromProject();
  use_category_brushes = true;
  // Three categories in each of three periods. They must exist before colours and ids can be put
  // into them.
  cat_data.CreateCategoriesAllCanvasTms(3, 3, num_obs);
  cat_data.SetCategoryColors(kColours);
  // Each period gets the same division: ids 0, 3 and 6, then 1, 4 and 7, then 2 and 5.
  for (int t = 0; t < 3; ++t) {
    for (int id = 0; id < num_obs; ++id) cat_data.AppendIdToCategory(t, id % 3, id);
  }
  ResizeSelectableShps();
}

void TestCanvas::TitleOrTimeChange() {
  title = "Zones in " + project.GetGridBase()->GetTimeString(project.GetGridBase()->curr_time_step);
}

void TestCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  AddTimeSyncOptions(menu, var_info);
}

TestFrame::TestFrame(Project& project)
    : TemplateFrame(project, "TestFrame", {600, 300}, TestMenu()) {}

ViewTest::ViewTest() {
  TableContents table{.rows = 8, .file = {TableFile::dbf, "zones.dbf"}};
  table.columns.emplace_back(8, ColProperties{"ID", ColType::integer, 5});
  table.time_table.emplace().time_ids = {2000, 2001, 2002};
  project.InitFromTable(std::move(table));

  std::vector<std::vector<Point>> rings;
  for (int id = 0; id < 8; ++id) {
    const double x = id % 4;
    // Integer division: ids 0 to 3 get y = 1, the upper row, and 4 to 7 get y = 0. Square 6 thus
    // has its lower left corner at (2, 0).
    const double y = 1 - id / 4;
    rings.push_back({{x, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}});
  }
  Shapefile::BuildPolygonLayer(rings, {{0, 0}, {4, 2}}, project.index_data, project.main_data);
}

void ViewTest::TearDown() {
  // Works on a copy, since a view that is deleted leaves the list. Close would not do here: it can
  // merely hide a frame or delete it later.
  for (FramesManagerObserver* view : project.GetFramesManager()->getCopyObservers()) {
    delete dynamic_cast<wxWindow*>(view);
  }
  GuiTest::TearDown();
}

void ViewTest::Show(TestFrame& frame, TemplateCanvas& canvas) {
  frame.ShowCanvasWithLegend(&canvas);
  WaitUntil([&] { return frame.IsActive() && TemplateFrame::GetActiveFrame() == &frame; });
  // Four squares of 100 pixels and two margins of 20 make 440; two squares and the margins make
  // 240.
  ResizeCanvas(canvas, {440, 240});
}

std::vector<int> ViewTest::Selection() const { return Selected(*project.GetHighlightState()); }

void ViewTest::SetSelection(const std::vector<int>& ids) {
  project.GetHighlightState()->Select(SelectMode::replace,
                                      [&](int id) { return std::ranges::count(ids, id) > 0; });
}

wxMenu& ViewTest::OptionsMenu() {
  return *GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options");
}

std::vector<std::string> ViewTest::CheckedItems(const wxMenu& menu) {
  std::vector<std::string> labels;
  // Looks at the menu's own items and does not go down into submenus.
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsCheckable() && item->IsChecked()) {
      labels.push_back(item->GetItemLabelText().utf8_string());
    }
  }
  return labels;
}

void ResizeCanvas(TemplateCanvas& canvas, const wxSize& size) {
  // A frame can be active while it still has the two pixels that it is first given.
  TemplateFrame& frame = canvas.template_frame;
  WaitUntil(
      [&] { return canvas.GetSize().y > 100 && canvas.GetSize().y == frame.GetClientSize().y; });
  // The frame also holds the legend, so it is changed by the difference: a canvas that is 400 wide
  // and should be 440 widens the frame by 40.
  frame.SetClientSize(frame.GetClientSize() + size - canvas.GetSize());
  WaitUntil([&] { return canvas.GetSize() == size; });
}

PixelBuffer PixelsOf(const wxImage& image) {
  PixelBuffer pixels(image.GetSize(), *wxBLACK);
  for (int y = 0; y < image.GetHeight(); ++y) {
    // The image holds three bytes per pixel, row after row without padding, so row y starts at 3 *
    // y * width.
    const unsigned char* rgb = image.GetData() + 3 * y * image.GetWidth();
    for (int x = 0; x < image.GetWidth(); ++x, rgb += 3) {
      pixels.Row(y)[x] = PixelBuffer::Pack(rgb[0], rgb[1], rgb[2]);
    }
  }
  return pixels;
}

wxColour ColourAt(const PixelBuffer& pixels, const wxPoint& point) {
  const PixelBuffer::Pixel pixel = pixels.Row(point.y)[point.x];
  // Red is in the highest of the three bytes, blue in the lowest; shifts bind tighter than the
  // mask.
  return wxColour(pixel >> 16, pixel >> 8 & 255, pixel & 255);
}
