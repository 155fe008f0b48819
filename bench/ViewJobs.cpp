/*
 * Times the map and the views linked to it, as a user with a mouse would work them.
 * `OpenQuantileMap` brings up a map of fixed size, `StartBrushing` makes a selection with
 * synthetic mouse events, and `MovePointer` turns a series of pointer places into a `Trial`. The
 * order matters: the map must be laid out before it gets events, and the linked views are opened
 * before the brush starts. The closures refer to the canvas, so its window has to stay open until
 * the last run.
 */
#include "bench/ViewJobs.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <wx/statusbr.h>

#include "bench/Program.h"
#include "table/ColumnVarInfo.h"
#include "views/boxplot/BoxNewPlotFrame.h"
#include "views/framework/TemplateCanvas.h"
#include "views/histogram/HistogramFrame.h"
#include "views/map/MapNewFrame.h"
#include "views/scatter/ScatterNewPlotFrame.h"
#include "views/table/NewTableViewerFrame.h"

namespace {

const wxSize kMapSize(1000, 800);
const wxPoint kMapMiddle(kMapSize.x / 2, kMapSize.y / 2);
constexpr int kLayerSide = 750;  ///< On the screen, inside the margins.
constexpr int kNumMoves = 50;
const wxPoint kMove(5, 3);

}  // namespace

// The variables keep the order of `names`, and `col_ids` and `var_info` run in parallel, one entry
// for each name.
ViewVariables Variables(const Project& project, std::initializer_list<const char*> names) {
  const DbfGridTableBase& table = *project.GetGridBase();
  std::vector<Plexa::VarInfo> var_info;
  std::vector<int> col_ids;
  for (const char* name : names) {
    if (!table.ColNameExists(name)) throw std::runtime_error(std::string("No column ") + name);
    col_ids.push_back(table.FindColId(name));
    var_info.push_back(VarInfoOfColumn(table, col_ids.back(), 0));
  }
  return ViewVariables(table, var_info, col_ids);
}

namespace {

/// The views that follow the brush besides the map. Each function shows one.
TemplateFrame* (*const kLinkedViews[])(Project&) = {
    [](Project& project) -> TemplateFrame* {
      // The table is opened through the menu and then looked up, while the other views are
      // constructed directly.
      Program::Command("IDM_NEW_TABLE");
      return NewTableViewerFrame::Of(project);
    },
    [](Project& project) -> TemplateFrame* {
      return new HistogramFrame(project, Variables(project, {"Y"}));
    },
    [](Project& project) -> TemplateFrame* {
      return new ScatterNewPlotFrame(project, Variables(project, {"X1", "Y"}), false);
    },
    [](Project& project) -> TemplateFrame* {
      return new BoxNewPlotFrame(project, Variables(project, {"Y"}));
    },
};

/// A quantile map of Y in the place of the first map, at the left of the screen.
TemplateCanvas& OpenQuantileMap(const Inputs& inputs, Overlay overlay) {
  // Thiessen polygons are drawn around points, so that overlay gets the point layer and the others
  // get the polygons.
  Program::Start();
  Project& project =
      Program::OpenLayer(overlay == Overlay::thiessen ? inputs.Points() : inputs.Polygons());
  // Leaves the quantile map as the only map, so that no other one is painted during the runs.
  delete TemplateFrame::GetActiveFrame();

  MapChoice choice{.theme = {CatClassifType::quantile}};
  choice.variables = Variables(project, {"Y"});
  auto* frame = new MapNewFrame(project, choice);
  Program::WaitUntilShown(*frame);
  TemplateCanvas& canvas = *frame->GetTemplateCanvas();
  frame->Move(0, 0);
  // Grows the frame by what the canvas lacks, since the frame also has a status bar. A canvas of
  // 900 by 700 in a client area of 900 by 730 leads to 1000 by 830.
  frame->SetClientSize(frame->GetClientSize() + kMapSize - canvas.GetSize());
  Program::WaitUntil([&] { return canvas.GetSize() == kMapSize; });

  if (overlay == Overlay::thiessen) Program::Command("ID_DISPLAY_VORONOI_DIAGRAM");
  if (overlay == Overlay::centers) {
    Program::Command("ID_DISPLAY_MEAN_CENTERS");
    Program::Command("ID_DISPLAY_CENTROIDS");
  }
  // Brings the map and its overlays to the screen once, before anything is timed.
  Program::PaintToScreen(canvas, [&] { canvas.Refresh(); });
  return canvas;
}

/// One above the other beside the map, so that none is hidden.
void OpenLinkedViews(const TemplateFrame& map) {
  const wxRect screen = wxGetClientDisplayRect();
  wxRect place(wxPoint(map.GetRect().GetRight() + 1, 0), screen.GetBottomRight());
  // On a screen 1080 pixels high, each of the four views gets 270.
  place.height /= std::size(kLinkedViews);
  for (const auto open : kLinkedViews) {
    TemplateFrame* view = open(map.GetProject());
    Program::WaitUntilShown(*view);
    view->SetSize(place);
    // The move takes effect only after events have been handled, so the next view waits for it.
    Program::WaitUntil([&] { return view->GetScreenPosition().x >= place.x; });
    place.y += place.height;
  }
}

void SendMouse(TemplateCanvas& canvas, wxEventType type, const wxPoint& position,
               bool is_left_down = false) {
  wxMouseEvent event(type);
  event.SetPosition(position);
  event.SetLeftDown(is_left_down);
  // Ctrl is down only for the release, which is what `StartBrushing` needs; the moves and the
  // press go without it.
  event.SetControlDown(type == wxEVT_LEFT_UP);
  canvas.HandleWindowEvent(event);
}

/// Drags a rectangle over 5% of the layer, and lets go of it with Ctrl.
void StartBrushing(TemplateCanvas& canvas) {
  // 5% of the area is about 22% of the side: 750 * 0.2236 gives 167 pixels. The drag thus goes
  // from (333, 233) to the middle at (500, 400).
  const int side = static_cast<int>(kLayerSide * std::sqrt(0.05));
  const wxPoint from = kMapMiddle - wxPoint(side, side);
  SendMouse(canvas, wxEVT_LEFT_DOWN, from, true);
  SendMouse(canvas, wxEVT_MOTION, (from + kMapMiddle) / 2, true);
  SendMouse(canvas, wxEVT_MOTION, kMapMiddle, true);
  SendMouse(canvas, wxEVT_LEFT_UP, kMapMiddle);
  Program::PaintToScreen();
}

/// Calls `move` for each of the places that the pointer goes to from the middle. The status bar
/// must then begin with `status`.
Trial MovePointer(TemplateCanvas& canvas, const wxString& status,
                  const std::function<void(const wxPoint&)>& move) {
  const auto run = [&canvas, status, move] {
    // The pointer goes from (505, 403) to (750, 550), and every run repeats the same places.
    for (int i = 1; i <= kNumMoves; ++i) move(kMapMiddle + i * kMove);
    // Checked once a run, after the last move. Without it, a map that ignores the events would
    // pass for a very fast one.
    if (!canvas.template_frame.GetStatusBar()->GetStatusText().StartsWith(status)) {
      throw std::runtime_error("The map did not follow the pointer");
    }
  };
  // One run makes 50 moves, which `repeats` records so that the time of a single move can be
  // worked out.
  return {canvas.template_frame.GetProject().GetNumRecords(), run, kNumMoves};
}

}  // namespace

Trial OpenLayer(const Inputs& inputs) {
  Program::Start();
  const auto open = [=] { Program::OpenLayer(inputs.Polygons()); };
  // Serves as `reset`, which comes before each run. It closes the layer that the run before has
  // opened, and before the first run the one opened below to count the records.
  const auto close = [] { Program::Command("ID_CLOSE_ALL"); };
  return {Program::OpenLayer(inputs.Polygons()).GetNumRecords(), open, 1, close};
}

Trial MapRedraw(const Inputs& inputs, Overlay overlay) {
  TemplateCanvas& canvas = OpenQuantileMap(inputs, overlay);
  // Leaves part of the map selected, so the redraw has both selected and other shapes to draw.
  StartBrushing(canvas);
  const auto redraw = [&canvas] {
    Program::PaintToScreen(canvas, [&] { canvas.ResizeSelectableShps(); });
  };
  return {canvas.template_frame.GetProject().GetNumRecords(), redraw};
}

Trial MapHover(const Inputs& inputs) {
  TemplateCanvas& canvas = OpenQuantileMap(inputs, Overlay::none);
  return MovePointer(canvas, "obs ", [&canvas](const wxPoint& pointer) {
    SendMouse(canvas, wxEVT_MOTION, pointer);
    // Paints whatever is out of date, without waiting for the canvas. A move within one cell need
    // not repaint the map, and the other overload would then wait until its deadline.
    Program::PaintToScreen();
  });
}

Trial BrushStep(const Inputs& inputs, Overlay overlay) {
  TemplateCanvas& canvas = OpenQuantileMap(inputs, overlay);
  OpenLinkedViews(canvas.template_frame);
  StartBrushing(canvas);
  return MovePointer(canvas, "#selected=", [&canvas](const wxPoint& pointer) {
    // Here every step must repaint the map, or the wait fails. The update covers all top-level
    // windows, so the painting of the linked views is timed with it.
    Program::PaintToScreen(canvas, [&] { SendMouse(canvas, wxEVT_MOTION, pointer); });
  });
}
