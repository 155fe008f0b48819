#include <gmock/gmock.h>
#include <wx/checkbox.h>
#include <wx/slider.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "ui/Controls.h"
#include "views/plot3d/C3DPlotCanvas.h"
#include "views/plot3d/C3DPlotFrame.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Plot3d : public PlotTest {
 protected:
  /// The 27 points {0, 1, 2} cubed, numbered with x fastest and z slowest.
  void OpenCube() {
    std::vector<double> x, y, z;
    for (int i = 0; i < 27; ++i) {
      x.push_back(i % 3);
      y.push_back(i / 3 % 3);
      z.push_back(i / 9);
    }
    OpenGrid(3, 9, {{"X", {x}}, {"Y", {y}}, {"Z", {z}}});
  }

  /// Waits for the new plot, which may become active only after the one that was, and for its
  /// canvas to be laid out: the frame is active while the canvas may still be 0x1.
  C3DPlotFrame& OpenPlot() {
    ExpectVariables(user, "3D Scatter Plot Variables", {"X", "Y", "Z"});
    Command("IDM_3DP");
    WaitForNewestView();
    auto& frame = dynamic_cast<C3DPlotFrame&>(*TemplateFrame::GetActiveFrame());
    const wxWindow& canvas = frame.GetCanvas();
    WaitUntil(
        "the plot's canvas to be laid out beside the controls",
        [&] {
          const wxSize size = canvas.GetSize();
          return canvas.IsShownOnScreen() && size.x > 100 && size.y > 100 &&
                 canvas.GetParent()->GetSize() == frame.GetClientSize();
        },
        [&] {
          const wxSize size = canvas.GetSize();
          const wxSize client = frame.GetClientSize();
          return "a canvas of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                 " in a frame of " + std::to_string(client.x) + "x" + std::to_string(client.y);
        });
    Pump();
    return frame;
  }

  /// The size to drag over, which must leave room for the drags.
  static wxSize DragArea(const C3DPlotCanvas& canvas) {
    const wxSize size = canvas.GetClientSize();
    EXPECT_GT(size.x, 100);
    EXPECT_GT(size.y, 100);
    return size;
  }

  static void MoveSlider(C3DPlotFrame& frame, const char* name, int value) {
    auto& slider = FindControl<wxSlider>(frame.GetControl(), name);
    slider.SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, slider.GetId());
    event.SetEventObject(&slider);
    event.SetInt(value);
    slider.ProcessWindowEvent(event);
  }

  /// The pixels for which `is` holds of red, green and blue.
  template <class Predicate>
  static int CountPixels(const wxImage& image, Predicate is) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        count += is(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
      }
    }
    return count;
  }
  static bool Black(int r, int g, int b) { return r + g + b == 0; }
  /// Shaded, the spheres are lighter or darker than their colour.
  static bool Yellowish(int r, int g, int b) {
    return r > 80 && std::abs(r - g) < 30 && b < std::min(r, g) / 2;
  }
  static bool Greyish(int r, int g, int b) {
    return r > 80 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
  }
};

TEST_F(Plot3d, TheWidestBoxSelectsARowOfTheCubeWhicheverWayItIsTurned) {
  OpenCube();
  C3DPlotFrame& frame = OpenPlot();
  C3DPlotCanvas& canvas = frame.GetCanvas();
  EXPECT_EQ(frame.GetTitle(), "3D Plot: X, Y, Z");

  // Ticking "Select" selects nothing by itself.
  Tick(frame.GetControl(), "IDC_SELECT");
  EXPECT_TRUE(canvas.IsSelectMode());
  EXPECT_THAT(Selection(), IsEmpty());
  MoveSlider(frame, "IDC_SLXS", 10000);
  EXPECT_THAT(Selection(), ElementsAre(12, 13, 14));
  EXPECT_TRUE(Table().IsSelected(13));

  // Turned a quarter of the way round, the box still lies along x.
  const wxSize size = DragArea(canvas);
  Drag(canvas, {size.x / 2, size.y / 2}, {size.x / 2 + size.x / 4, size.y / 2 - size.y / 5});
  EXPECT_LT(canvas.arcball().q_now.w, 0.999);
  MoveSlider(frame, "IDC_SLXS", 9999);
  MoveSlider(frame, "IDC_SLXS", 10000);
  EXPECT_THAT(Selection(), ElementsAre(12, 13, 14));

  // The highlighted spheres are drawn in yellow on black.
  const wxImage picture = canvas.RenderToImage();
  ASSERT_TRUE(picture.IsOk());
  EXPECT_GT(CountPixels(picture, Black), picture.GetWidth() * picture.GetHeight() / 2);
  EXPECT_GT(CountPixels(picture, Yellowish), 20);

  // An empty box clears the selection.
  MoveSlider(frame, "IDC_SLYP", 15000);
  MoveSlider(frame, "IDC_SLYS", 1);
  EXPECT_THAT(Selection(), IsEmpty());
}

TEST_F(Plot3d, ACtrlDragMovesTheBoxAlongTheScreen) {
  OpenCube();
  C3DPlotFrame& frame = OpenPlot();
  C3DPlotCanvas& canvas = frame.GetCanvas();
  const wxSize size = DragArea(canvas);
  const wxPoint middle(size.x / 2, size.y / 2);
  Tick(frame.GetControl(), "IDC_SELECT");
  // Unturned, the screen's right is along x, and its width is twice the radius of the scene.
  Drag(canvas, middle, middle + wxPoint(size.x / 10, 0), wxMOD_CONTROL);
  const Vector3 centre = canvas.box().centre;
  EXPECT_NEAR(centre.x, 2 * std::sqrt(3.0) * (size.x / 10) / size.x, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-4);
  EXPECT_EQ(canvas.arcball().q_now.w, 1);
  EXPECT_EQ(FindControl<wxSlider>(frame.GetControl(), "IDC_SLXP").GetValue(),
            static_cast<int>((centre.x + 1) * 10000));
  // Out of select mode the same drag turns the scene and leaves the box, though its press comes
  // soon enough to end a double click.
  Tick(frame.GetControl(), "IDC_SELECT", false);
  Drag(canvas, middle, middle + wxPoint(size.x / 10, 0), wxMOD_CONTROL);
  EXPECT_LT(canvas.arcball().q_now.w, 0.9999);
  EXPECT_EQ(canvas.box().centre.x, centre.x);
}

TEST_F(Plot3d, TwoPlotsDrawEachInItsOwnContext) {
  OpenCube();
  C3DPlotFrame& first = OpenPlot();
  C3DPlotFrame& second = OpenPlot();
  // One over the other, wherever the window manager put them: a picture holds its own plot alone.
  second.Move(first.GetScreenPosition());
  WaitUntil("the second plot over the first",
            [&] { return second.GetScreenPosition() == first.GetScreenPosition(); });
  Pump();
  second.GetCanvas().SetCanvasBackgroundColor({0, 0, 255});
  const wxImage a = first.GetCanvas().RenderToImage();
  const wxImage b = second.GetCanvas().RenderToImage();
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  const int area = a.GetWidth() * a.GetHeight();
  EXPECT_GT(CountPixels(a, Black), area / 2);
  EXPECT_EQ(CountPixels(a, [](int r, int g, int b) { return r == 0 && g == 0 && b == 255; }), 0);
  EXPECT_GT(CountPixels(b, [](int r, int g, int b) { return r == 0 && g == 0 && b == 255; }),
            area / 2);
  // Both show the points, in white.
  EXPECT_GT(CountPixels(a, Greyish), 20);
  EXPECT_GT(CountPixels(b, Greyish), 20);
}

}  // namespace
