// The whole program used at random: commands from its menu bar and the active view's Options
// menu, selections with the mouse, resizes, changes of period, deleted columns and closed windows,
// on ordinary and awkward layers. Dialogs are confirmed or cancelled at random, and prompts for
// files answered with new names or cancelled. After each action every view shows the project's
// selection, and nothing asserts.
//
// $PLEXA_FUZZ_RUNS sets the number of actions on each layer. They are the same on every run, unless
// $PLEXA_FUZZ_SEED chooses other ones, and a failure lists those that led to it.

#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "project/ProjectLoading.h"
#include "support/EnvironmentNumber.h"
#include "support/FileBytes.h"
#include "support/GridProject.h"
#include "support/Selection.h"
#include "support/gui/ProgramTest.h"
#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateFrame.h"
#include "views/table/NewTableViewerFrame.h"

namespace {

int NumActions() { return EnvironmentNumber("PLEXA_FUZZ_RUNS", 25); }

/// A table of `n` records: ID from 1, a real A of `a(i)` (empty for missing), a whole B and a
/// text NAME.
std::string Attributes(int n, const std::function<std::string(int)>& a) {
  std::vector<RowBytes> rows;
  for (int i = 0; i < n; ++i) {
    rows.push_back({std::to_string(i + 1), a(i), std::to_string(i % 3), "r" + std::to_string(i)});
  }
  return DbfBytes({{"ID", 'N', 6}, {"A", 'N', 12, 3}, {"B", 'N', 6}, {"NAME", 'C', 8}}, rows);
}

std::string Varied(int i) { return std::to_string((i * 37) % 11) + ".25"; }

std::vector<ShapeBytes> Squares(const std::vector<Point>& corners) {
  std::vector<ShapeBytes> shapes;
  for (const Point& corner : corners) shapes.push_back(PolygonBytes({Square(corner.x, corner.y)}));
  return shapes;
}

std::vector<Point> GridCorners(int rows, int columns) {
  std::vector<Point> corners;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) corners.push_back({double(c), double(r)});
  }
  return corners;
}

wxString WritePolygons(const TempFolder& folder, const wxString& name,
                       const std::vector<ShapeBytes>& shapes,
                       const std::function<std::string(int)>& a = Varied) {
  const int n = static_cast<int>(shapes.size());
  return LayerBytes(Shapefile::POLYGON, shapes, Attributes(n, a)).WriteTo(folder, name);
}

struct Layer {
  const char* name;
  std::function<std::unique_ptr<Project>(const TempFolder&)> make;
};

void PrintTo(const Layer& layer, std::ostream* out) { *out << layer.name; }

std::unique_ptr<Project> Loaded(const wxString& path) { return LoadShapefileProject(path).project; }

const Layer kLayers[] = {
    {"Ordinary",
     [](const TempFolder& f) {
       return Loaded(WritePolygons(f, "tracts", Squares(GridCorners(3, 4))));
     }},
    {"OneRecord",
     [](const TempFolder& f) {
       return Loaded(WritePolygons(f, "one", Squares({{0, 0}})));
     }},
    {"ConstantColumn",
     [](const TempFolder& f) {
       return Loaded(WritePolygons(f, "flat", Squares(GridCorners(3, 3)), [](int) { return "5"; }));
     }},
    {"AllCellsMissing",
     [](const TempFolder& f) {
       return Loaded(WritePolygons(f, "blank", Squares(GridCorners(3, 3)), [](int) { return ""; }));
     }},
    {"NullShapes",
     [](const TempFolder& f) {
       std::vector<ShapeBytes> shapes = Squares(GridCorners(2, 3));
       shapes[1] = NullBytes();
       shapes[4] = NullBytes();
       return Loaded(WritePolygons(f, "holes", shapes));
     }},
    {"DuplicatePoints",
     [](const TempFolder& f) {
       std::vector<ShapeBytes> shapes;
       for (const Point& p :
            std::vector<Point>{{0, 0}, {0, 0}, {1, 2}, {3, 1}, {3, 1}, {3, 1}, {2, 5}}) {
         shapes.push_back(PointBytes(p));
       }
       return Loaded(
           LayerBytes(Shapefile::POINT, shapes, Attributes(7, Varied)).WriteTo(f, "points"));
     }},
    {"Islands",
     [](const TempFolder& f) {
       return Loaded(
           WritePolygons(f, "islands", Squares({{0, 0}, {1, 0}, {5, 5}, {10, 0}, {10, 3}})));
     }},
    {"NonAsciiPath",
     [](const TempFolder& f) {
       return Loaded(WritePolygons(f, "Zürich-Straße", Squares(GridCorners(2, 4))));
     }},
    {"SpaceTime",
     [](const TempFolder& f) {
       return GridProject(f, 2, 3,
                          {{"V", {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {2, 2, 2, 9, 9, 9}}}});
     }},
};

/// The items of the menu bar that can be chosen now, the active view's Options menu included,
/// leaving out the one that ends the program.
std::vector<int> EnabledCommands(const wxMenu& menu) {
  std::vector<int> ids;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    if (item->IsSubMenu()) {
      const std::vector<int> inner = EnabledCommands(*item->GetSubMenu());
      ids.insert(ids.end(), inner.begin(), inner.end());
    } else if (item->GetId() != wxID_EXIT) {
      ids.push_back(item->GetId());
    }
  }
  return ids;
}

/// What a view keeps to itself, read through pointers to its members.
struct SceneOf : CanvasScene {
  static const ShapeList& Shapes(const CanvasScene& scene) {
    return scene.*(&SceneOf::selectable_shps);
  }
  static ShpsType Type(const CanvasScene& scene) { return scene.*(&SceneOf::selectable_shps_type); }
};

std::vector<TemplateFrame*> OpenViews() {
  std::vector<TemplateFrame*> views;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* view = dynamic_cast<TemplateFrame*>(window); view && view->IsShown()) {
      views.push_back(view);
    }
  }
  return views;
}

class RandomUse : public ProgramTest, public testing::WithParamInterface<Layer> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Half the files asked for are new ones in the test's folder, where weights and saved copies
    // then open as well.
    user.AnswerTheRest([this] { return Chance(2); },
                       [this](const FileRequest&) {
                         return Chance(2) ? folder.Path("answer" + std::to_string(++answers_))
                                          : wxString();
                       });
  }

  bool Chance(int one_in) { return Below(one_in) == 0; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <class T>
  T& AnyOf(std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }

  void Open() {
    MainFrame().SetProjectOpen(GetParam().make(folder));
    WaitUntil(
        "a view of the layer to be active",
        [] { return TemplateFrame::GetActiveFrame() != nullptr; }, ActiveViewText);
  }

  /// One action, described.
  std::string Act() {
    if (!MyFrame::IsProjectOpen()) {
      Open();
      return "open the layer";
    }
    std::vector<TemplateFrame*> views = OpenViews();
    TemplateFrame* active = TemplateFrame::GetActiveFrame();
    TemplateCanvas* canvas = active ? active->GetTemplateCanvas() : nullptr;
    switch (Below(20)) {
      case 0:
      case 1:
      case 2:
        // Only where the view itself is under the pointer. Elsewhere the press would reach
        // whatever covers the view, or nothing at all: the menu bar of the main window, say,
        // whose menu would then hold the keyboard, so that no window that opened later could
        // become active.
        if (canvas && canvas->IsShownOnScreen() && active->IsActive()) {
          const wxPoint corner = canvas->GetScreenPosition();
          const wxRect shown =
              wxRect(corner, canvas->GetClientSize()).Intersect(wxRect(wxGetDisplaySize()));
          if (shown.IsEmpty()) break;
          const auto any_point = [&] {
            return shown.GetPosition() - corner + wxPoint(Below(shown.width), Below(shown.height));
          };
          const wxPoint from = any_point();
          const wxPoint to = any_point();
          const int modifiers = Chance(3) ? wxMOD_SHIFT : wxMOD_NONE;
          if (!PointsAt(*canvas, from)) break;
          if (Chance(2)) {
            Click(*canvas, from, wxMOUSE_BTN_LEFT, modifiers);
            return "click at " + std::to_string(from.x) + "," + std::to_string(from.y);
          }
          Drag(*canvas, from, to, modifiers);
          return "drag from " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                 std::to_string(to.x) + "," + std::to_string(to.y);
        }
        break;
      case 3:
        if (active) {
          const wxSize size(150 + Below(700), 100 + Below(500));
          active->SetSize(size);
          return "resize to " + std::to_string(size.x) + "x" + std::to_string(size.y);
        }
        break;
      case 4:
        if (Table().IsTimeVariant()) {
          Table().curr_time_step = Below(Table().GetTimeSteps());
          OpenProject().GetFramesManager()->notifyObservers();
          return "go to period " + std::to_string(Table().curr_time_step);
        }
        break;
      case 5:
        if (Table().GetNumberCols() > 0 && Chance(2)) {
          // As the Delete Variable dialog does, which keeps the period's field.
          const int col = Below(Table().GetNumberCols());
          const wxString name = Table().GetColName(col);
          if (Table().IsSpaceTimeIdField(name)) break;
          std::ignore = Table().DeleteCol(col);
          return "delete column " + name.utf8_string();
        }
        break;
      case 6:
        if (!views.empty()) {
          TemplateFrame* view = AnyOf(views);
          const std::string title = view->GetTitle().utf8_string();
          view->Close();
          return "close " + title;
        }
        break;
      default: break;
    }
    std::vector<int> commands;
    for (std::size_t m = 0; m < MainFrame().GetMenuBar()->GetMenuCount(); ++m) {
      const std::vector<int> more = EnabledCommands(*MainFrame().GetMenuBar()->GetMenu(m));
      commands.insert(commands.end(), more.begin(), more.end());
    }
    const int id = AnyOf(commands);
    const wxMenuItem* item = MainFrame().FindItemInMenuBar(id);
    const std::string label = item->GetItemLabelText().utf8_string();
    // A command that does nothing yet is no fault here.
    MainFrame().ProcessCommand(id);
    return "choose " + label;
  }

  /// The selection is whole, and each view has a shape, or the table a row, for each of its
  /// observations.
  static void ExpectViewsAgree() {
    if (!MyFrame::IsProjectOpen()) return;
    HighlightState& state = *OpenProject().GetHighlightState();
    ASSERT_EQ(state.GetHighlightSize(), Table().GetNumberRows());
    EXPECT_EQ(state.GetTotalHighlighted(), std::ssize(Selected(state)));
    for (TemplateFrame* view : OpenViews()) {
      // Shapes of these types stand for one observation each, and are highlighted by its place.
      const TemplateCanvas* canvas = view->GetTemplateCanvas();
      if (!canvas) continue;
      const ShpsType type = SceneOf::Type(*canvas);
      if (type != ShpsType::mixed && type != ShpsType::rectangles &&
          !SceneOf::Shapes(*canvas).empty()) {
        EXPECT_EQ(std::ssize(SceneOf::Shapes(*canvas)), state.GetHighlightSize())
            << view->GetTitle();
      }
    }
    if (NewTableViewerFrame* table = NewTableViewerFrame::Of(OpenProject())) {
      int shown = 0;
      for (int row = 0; row < Table().GetNumberRows(); ++row) shown += Table().IsSelected(row);
      EXPECT_EQ(shown, state.GetTotalHighlighted()) << table->GetTitle();
    }
  }

  std::mt19937 random_{
      static_cast<std::mt19937::result_type>(EnvironmentNumber("PLEXA_FUZZ_SEED", 2026))};
  int answers_ = 0;
};

TEST_P(RandomUse, KeepsEveryViewOnTheSelection) {
  Open();
  std::vector<std::string> done;
  for (int action = 0; action < NumActions(); ++action) {
    done.push_back(Act());
    Pump();
    ExpectViewsAgree();
    if (HasFailure()) {
      std::string steps;
      for (const std::string& step : done) steps += "\n  " + step;
      FAIL() << "after these actions:" << steps;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, RandomUse, testing::ValuesIn(kLayers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
