/*
 * Times a step of the cartogram and the redrawing of two plots. Each job starts the program and
 * opens the polygons through it. The plot jobs then replace the map with their own window, bring
 * its canvas to a fixed size, and return a closure that paints one frame. The cartogram job needs
 * the program only for the geometry, and calculates without a window.
 */
#include "bench/PlotJobs.h"

#include <memory>
#include <stdexcept>

#include "analysis/cartogram/DorlingCartogram.h"
#include "bench/Program.h"
#include "bench/ViewJobs.h"
#include "views/framework/TemplateCanvas.h"
#include "views/parallel/PCPNewFrame.h"
#include "views/plot3d/C3DPlotCanvas.h"
#include "views/plot3d/C3DPlotFrame.h"

namespace {

const wxSize kViewSize(1000, 800);

/// Makes the window of `view` that size, at the top left of the screen.
template <class Frame>
void Place(Frame& frame, wxWindow& view) {
  Program::WaitUntilShown(frame);
  frame.Move(0, 0);
  // Adds to the frame what the view lacks. With a client area of 600 by 500 and a view of 600 by
  // 460, the frame gets 1000 by 840, which leaves the other 40 rows as they were.
  frame.SetClientSize(frame.GetClientSize() + kViewSize - view.GetSize());
  Program::WaitUntil([&] { return view.GetSize() == kViewSize; });
}

}  // namespace

Trial CartogramIteration(const Inputs& inputs) {
  Program::Start();
  Project& project = Program::OpenLayer(inputs.Polygons());
  ProjectGeometry& geometry = project.GetGeometry();
  std::vector<double> x, y;
  for (const Point& centroid : geometry.GetCentroidPoints()) {
    x.push_back(centroid.x);
    y.push_back(centroid.y);
  }
  const int n = project.GetNumRecords();
  // The cartogram is built on `*nbs`, so the closure holds both. Every run goes on with the same
  // cartogram.
  auto nbs = std::make_shared<CartNbrInfo>(geometry.GetVoronoiRookNeighborGal(), n);
  const std::vector<double> sizes = inputs.Column("BASE");
  const auto [lo, hi] = std::ranges::minmax(sizes);
  auto cart = std::make_shared<DorlingCartogram>(*nbs, x, y, sizes, lo, hi);
  return {n, [nbs, cart] { cart->Improve(1); }};
}

Trial ParallelRedraw(const Inputs& inputs) {
  Program::Start();
  Project& project = Program::OpenLayer(inputs.Polygons());
  // `PaintToScreen` updates all top-level windows, so a map left open could add its painting to
  // the timings.
  delete TemplateFrame::GetActiveFrame();
  auto* frame = new PCPNewFrame(project, Variables(project, {"Y", "X1", "X2", "X3"}));
  TemplateCanvas& canvas = *frame->GetTemplateCanvas();
  Place(*frame, canvas);
  // The first paint is done here, outside the timed runs.
  Program::PaintToScreen(canvas, [&] { canvas.Refresh(); });
  const auto redraw = [&canvas] {
    Program::PaintToScreen(canvas, [&] { canvas.ResizeSelectableShps(); });
  };
  return {project.GetNumRecords(), redraw};
}

Trial Plot3dFrame(const Inputs& inputs) {
  Program::Start();
  Project& project = Program::OpenLayer(inputs.Polygons());
  delete TemplateFrame::GetActiveFrame();
  C3DPlotFrame* frame = C3DPlotFrame::Open(project, Variables(project, {"X1", "X2", "Y"}));
  if (!frame) throw std::runtime_error("No OpenGL");
  C3DPlotCanvas& canvas = frame->GetCanvas();
  Place(*frame, canvas);
  const auto send = [&canvas](wxEventType type, const wxPoint& at) {
    wxMouseEvent event(type);
    event.SetPosition(at);
    // The button counts as held for anything but a release, so the motions below are a drag.
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    canvas.HandleWindowEvent(event);
  };
  const wxPoint middle(kViewSize.x / 2, kViewSize.y / 2);
  // The button is not released afterwards, so all runs belong to one drag.
  send(wxEVT_LEFT_DOWN, middle);
  // Shared, because the closure is const and may be copied, while the count has to go on from run
  // to run.
  auto step = std::make_shared<int>(0);
  // Each frame turns the scene a little further.
  const auto frame_step = [&canvas, send, middle, step] {
    // The pointer goes from x = 501 to 699, and the 200th step takes it back to 500. Two frames in
    // a row thus never have the same position.
    Program::PaintToScreen(canvas, [&] { send(wxEVT_MOTION, middle + wxPoint(++*step % 200, 0)); });
  };
  return {project.GetNumRecords(), frame_step};
}
