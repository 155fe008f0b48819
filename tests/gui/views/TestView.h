#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/PixelBuffer.h"
#include "support/gui/GuiTest.h"
#include "util/VarInfo.h"
#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateFrame.h"

/// The project's layer in three categories, by the remainder of the id. Its insides are open.
class TestCanvas : public TemplateCanvas {
 public:
  static inline const wxColour kColours[] = {{200, 60, 60}, {60, 160, 90}, {70, 90, 210}};

  TestCanvas(TemplateFrame& frame, Project& project);

  wxString GetCanvasTitle() const override { return title; }
  void TitleOrTimeChange() override;
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;
  void TimeSyncVariableToggle(int index) override { var_info[index].sync_with_global_time ^= true; }

  using TemplateCanvas::data_scale, TemplateCanvas::ScreenToModel;
  using TemplateCanvas::draw_sel_shps_by_z_val, TemplateCanvas::z_val_order;
  using TemplateCanvas::foreground_shps, TemplateCanvas::overlays, TemplateCanvas::underlays;
  using TemplateCanvas::GetPaintRoute, TemplateCanvas::ListHoveredObs;
  using TemplateCanvas::selectable_shps, TemplateCanvas::selectable_shps_type;

  wxString title = "Zones";
  std::vector<Plexa::VarInfo> var_info;

 private:
  wxString BrushText() const override { return SelectedCountText(); }
};

/// A view of any canvas, with a legend and all the commands that views share.
class TestFrame : public TemplateFrame {
 public:
  explicit TestFrame(Project& project);

  using TemplateFrame::ShowCanvasWithLegend;
};

/// A project of two rows of four squares, numbered from the top left, and three periods. In a view,
/// the squares have sides of 100 pixels and begin at (20, 20).
class ViewTest : public GuiTest {
 protected:
  ViewTest();
  void TearDown() override;

  /// Returns when the view is the active one.
  template <class Canvas = TestCanvas>
  Canvas& Open() {
    auto* frame = new TestFrame(project);
    auto* canvas = new Canvas(*frame, project);
    Show(*frame, *canvas);
    return *canvas;
  }

  static wxPoint Middle(int id) { return {70 + id % 4 * 100, 70 + id / 4 * 100}; }
  std::vector<int> Selection() const;
  void SetSelection(const std::vector<int>& ids);

  static wxMenu& OptionsMenu();
  static std::vector<std::string> CheckedItems(const wxMenu& menu);

  Project project{8};

 private:
  static void Show(TestFrame& frame, TemplateCanvas& canvas);
};

void ResizeCanvas(TemplateCanvas& canvas, const wxSize& size);

PixelBuffer PixelsOf(const wxImage& image);
inline PixelBuffer PixelsOf(TemplateCanvas& canvas) {
  return PixelsOf(canvas.GetPicture().ConvertToImage());
}
wxColour ColourAt(const PixelBuffer& pixels, const wxPoint& point);
