#include <algorithm>

#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "views/conditional/ConditionalNewCanvas.h"

namespace {

using testing::IsEmpty;
using testing::IsSupersetOf;

/// The views with axes, on a layer whose values need wide labels: POP8 runs from 9 to 13,000, X
/// from 350,000 to 470,000.
class AxisLabels : public PlotTest {
 protected:
  void SetUp() override {
    OpenShapefile(PLEXA_TEST_DATA_DIR "/reference/ny8/ny8.shp");
    WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
    map_ = &Frame();
  }

  TemplateFrame* map_ = nullptr;

  static constexpr int kClearOfTheEdge = 2;

  /// The pairs of labels that meet, the labels that are not wholly inside the canvas, and those
  /// that lie on the line of an axis. Of the cells of a conditional view: those without size, cut,
  /// meeting another or under a label. At the size that a view opens with there is room for
  /// `least` labels.
  static std::vector<std::string> Faults(const wxString& view, std::size_t least) {
    TemplateCanvas& canvas = *Frame().GetTemplateCanvas();
    canvas.GetPicture();
    std::vector<wxRect> boxes;
    for (const MyAxis::Label& label : canvas.AxisLabels()) boxes.push_back(label.box);
    const wxRect window(canvas.GetSize());
    const wxString size = wxString::Format(" at %dx%d: ", window.width, window.height);
    const auto text = [](const wxRect& box) {
      return wxString::Format("(%d,%d %dx%d)", box.x, box.y, box.width, box.height);
    };
    std::vector<std::string> faults;
    const auto fault = [&](const wxString& what) {
      faults.push_back((view + size + what).utf8_string());
    };
    if (boxes.size() < least) fault("too few labels");
    // A label that touches the edge of the window reads as cut by it.
    const wxRect clear = wxRect(window).Deflate(kClearOfTheEdge);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!window.Contains(boxes[i])) {
        fault(text(boxes[i]) + " is cut");
      } else if (!clear.Contains(boxes[i])) {
        fault(text(boxes[i]) + " touches the edge");
      }
      for (std::size_t j = 0; j < i; ++j) {
        if (boxes[i].Intersects(boxes[j])) fault(text(boxes[j]) + " meets " + text(boxes[i]));
      }
    }
    // A cell of a few pixels shows no plot.
    constexpr int kLeastCell = 10;
    // What the labels must leave free.
    std::vector<std::pair<wxString, wxRect>> drawn;
    for (const wxRect& line : canvas.AxisLines()) drawn.emplace_back("the axis", line);
    if (const auto* conditional = dynamic_cast<const ConditionalNewCanvas*>(&canvas)) {
      const std::vector<wxRect> cells = conditional->CellRects();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].width < kLeastCell || cells[i].height < kLeastCell) {
          fault("cell " + text(cells[i]) + " is too small");
        }
        if (!window.Contains(cells[i])) fault("cell " + text(cells[i]) + " is cut");
        for (std::size_t j = 0; j < i; ++j) {
          if (cells[i].Intersects(cells[j])) {
            fault("cell " + text(cells[j]) + " meets cell " + text(cells[i]));
          }
        }
        drawn.emplace_back("the cell", cells[i]);
      }
    }
    for (const wxRect& box : boxes) {
      for (const auto& [what, area] : drawn) {
        if (box.Intersects(area)) fault(text(box) + " lies on " + what + " " + text(area));
      }
    }
    return faults;
  }
};

TEST_F(AxisLabels, NeitherMeetNorAreCutAtAnySize) {
  const struct {
    const char* command;
    const char* dialog;
    std::vector<wxString> variables;
    wxSize small;
  } views[] = {
      {"IDM_HIST", "Variable Settings", {"POP8"}, {260, 160}},
      {"IDM_HIST", "Variable Settings", {"X"}, {260, 160}},
      {"IDM_BOX", "Variable Settings", {"POP8"}, {120, 160}},
      {"IDM_SCATTERPLOT", "Scatter Plot Variables", {"POP8", "X"}, {220, 180}},
      {"ID_SHOW_CONDITIONAL_HIST_VIEW",
       "Conditional Histogram Variables",
       {"X", "Y", "POP8"},
       {420, 320}},
      {"ID_SHOW_CONDITIONAL_HIST_VIEW",
       "Conditional Histogram Variables",
       {"X", "Y", "POP8"},
       {300, 200}},
      // The canvas of a window of 300 by 200 with its status bar.
      {"ID_SHOW_CONDITIONAL_HIST_VIEW",
       "Conditional Histogram Variables",
       {"X", "Y", "POP8"},
       {300, 170}},
      {"ID_SHOW_CONDITIONAL_SCATTER_VIEW",
       "Conditional Scatter Plot Variables",
       {"X", "Y", "POP8", "CASES"},
       {420, 320}},
      {"ID_SHOW_CONDITIONAL_SCATTER_VIEW",
       "Conditional Scatter Plot Variables",
       {"X", "Y", "POP8", "CASES"},
       {300, 200}},
      {"ID_SHOW_CONDITIONAL_SCATTER_VIEW",
       "Conditional Scatter Plot Variables",
       {"X", "Y", "POP8", "CASES"},
       {300, 170}},
      {"ID_SHOW_CONDITIONAL_MAP_VIEW", "Conditional Map Variables", {"X", "Y", "POP8"}, {300, 200}},
  };
  for (const auto& [command, dialog, variables, small] : views) {
    ExpectVariables(user, dialog, variables);
    Command(command);
    WaitUntil(
        [&] { return TemplateFrame::GetActiveFrame() && &Frame() != map_ && Frame().IsActive(); });
    // As the view opens.
    TemplateCanvas& canvas = *Frame().GetTemplateCanvas();
    WaitUntil([&] { return canvas.GetSize().y > 100; });
    const wxString view = Frame().GetTitle();
    EXPECT_THAT(Faults(view, 6), IsEmpty());
    ResizeCanvas(canvas, small);
    EXPECT_THAT(Faults(view, 2), IsEmpty());
    Frame().Close();
    Pump();
  }
}

/// Values far from zero that lie close together: W from 1.0000e15 to 1.0028e15, V half as far
/// apart from 2e15 on. Three significant digits write them all as 1e+15 or 2e+15.
class CloseValues : public PlotTest {
 protected:
  void SetUp() override {
    std::vector<double> w;
    std::vector<double> v;
    for (int k = 0; k < 10; ++k) {
      w.push_back(1e15 + k * 3.1e11);
      v.push_back(2e15 + k * 1.55e11);
    }
    OpenGrid(2, 5, {{"W", {w}}, {"V", {v}}});
  }

  /// The labels of the active view's axes, as drawn.
  static std::vector<std::string> Texts() {
    TemplateCanvas& canvas = *Frame().GetTemplateCanvas();
    canvas.GetPicture();
    std::vector<std::string> texts;
    for (const MyAxis::Label& label : canvas.AxisLabels())
      texts.push_back(label.text.utf8_string());
    return texts;
  }
};

TEST_F(CloseValues, NeighbouringLabelsReadDifferently) {
  // Each text once: the bounds of the histogram's intervals, and the breaks between the thirds of
  // W and of V.
  const auto repeated = [](std::vector<std::string> texts) {
    std::ranges::sort(texts);
    std::vector<std::string> twice;
    for (std::size_t i = 1; i < texts.size(); ++i) {
      if (texts[i] == texts[i - 1]) twice.push_back(texts[i]);
    }
    return twice;
  };
  OpenView("IDM_HIST", "Variable Settings", {"W"}, {600, 300});
  EXPECT_THAT(Texts(), IsSupersetOf({"1e+15", "1.0008e+15", "1.0016e+15", "1.0024e+15"}));
  EXPECT_THAT(repeated(Texts()), IsEmpty());
  Frame().Close();
  Pump();
  OpenView("ID_SHOW_CONDITIONAL_MAP_VIEW", "Conditional Map Variables", {"W", "V", "W"},
           {600, 500});
  EXPECT_EQ(Texts().size(), 6u);
  EXPECT_THAT(repeated(Texts()), IsEmpty());
}

}  // namespace
