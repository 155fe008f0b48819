#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <wx/filefn.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include "app/ViewRoutes.h"
#include "io/ShapefileModel.h"
#include "support/FileBytes.h"
#include "support/Gal.h"
#include "support/GridProject.h"
#include "support/gui/ProgramTest.h"
#include "support/gui/ScreenFit.h"
#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateFrame.h"
#include "views/table/NewTableViewerFrame.h"

// Every item of the menu bar, of the toolbar and of each view's Options menu, as they stand when
// the program runs, is chosen once on each kind of project. Each must have a handler, raise no
// assertion and leave no dialog waiting, and one meant for the active view must find a way to it.
// Every window that opens, dialogs within dialogs included, must fit the screen with its buttons
// on it. Dialogs are answered at once, with "OK" where it can be pressed.

namespace {

struct Item {
  int id;
  std::string label;
};

void Gather(const wxMenu& menu, const std::string& path, std::vector<Item>& items) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const std::string label = path + " > " + item->GetItemLabelText().utf8_string();
    if (item->IsSubMenu()) {
      Gather(*item->GetSubMenu(), label, items);
    } else {
      items.push_back({item->GetId(), label});
    }
  }
}

std::set<wxWindow*> TopWindows() { return {wxTopLevelWindows.begin(), wxTopLevelWindows.end()}; }

bool AnyModal() {
  for (const wxWindow* window : wxTopLevelWindows) {
    const auto* dialog = dynamic_cast<const wxDialog*>(window);
    if (dialog && dialog->IsModal()) return true;
  }
  return false;
}

void ExpectFitsTheScreen(const wxTopLevelWindow& window) {
  for (const std::string& off : OffTheScreenOnceLaidOut(window)) {
    ADD_FAILURE() << "off the screen: " << off;
  }
}

class EveryCommand : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    user.AnswerTheRest([] { return true; });
    user.LookAtTheRest(ExpectFitsTheScreen);
  }

  static std::vector<Item> ItemsOf(const wxString& title) {
    std::vector<Item> items;
    const wxMenuBar& bar = *MainFrame().GetMenuBar();
    const int menu = bar.FindMenu(title);
    if (menu != wxNOT_FOUND) Gather(*bar.GetMenu(menu), title.utf8_string(), items);
    return items;
  }

  /// Chooses every item of the menu bar but those that end the project, and every tool that no
  /// menu holds. Each view that opens has its Options menu run through before it is closed. The
  /// Tools menu comes last, since it can turn a table into a layer.
  void ChooseEverything() {
    ExpectFitsTheScreen(MainFrame());
    // Each record a neighbour of the next, so that the analyses open without a weights file.
    const int records = Table().GetNumberRows();
    std::vector<std::vector<int>> ring(records);
    for (int i = 0; i < records; ++i) ring[i] = {(i + records - 1) % records, (i + 1) % records};
    ASSERT_TRUE(OpenProject().GetWeightsManager()->AddWeight(
        std::make_shared<GalWeight>(folder.Path("ring.gal"), Gal(ring)), /*is_default=*/true));

    WaitUntil([] { return TemplateFrame::GetActiveFrame() != nullptr; });
    RunOptions(*TemplateFrame::GetActiveFrame());
    NewTableViewerFrame* table = NewTableViewerFrame::Of(OpenProject());
    table->Show();
    RunOptions(*table);

    std::vector<Item> items;
    const wxMenuBar& bar = *MainFrame().GetMenuBar();
    for (std::size_t menu = 0; menu < bar.GetMenuCount(); ++menu) {
      const wxString title = bar.GetMenuLabelText(menu);
      if (title != "Options" && title != "Tools")
        std::ranges::move(ItemsOf(title), back_inserter(items));
    }
    std::set<int> in_menus;
    for (const Item& item : items) in_menus.insert(item.id);
    for (const Item& item : ItemsOf("Tools")) in_menus.insert(item.id);
    wxToolBar& toolbar = *MainFrame().GetToolBar();
    for (std::size_t position = 0; position < toolbar.GetToolsCount(); ++position) {
      const wxToolBarToolBase& tool = *toolbar.GetToolByPos(static_cast<int>(position));
      if (tool.IsButton() && !in_menus.contains(tool.GetId())) {
        items.push_back({tool.GetId(), "tool " + tool.GetShortHelp().utf8_string()});
      }
    }
    std::ranges::move(ItemsOf("Tools"), back_inserter(items));

    for (const Item& item : items) {
      if (item.id != XRCID("ID_CLOSE_ALL") && item.id != wxID_EXIT) Run(item, /*views_too=*/true);
    }
    Command("ID_CLOSE_ALL");
    EXPECT_FALSE(MyFrame::IsProjectOpen());
  }

 private:
  /// Sends the command as the menu bar or the toolbar would, when it is enabled there.
  static bool Send(const Item& item) {
    Pump();
    wxMenu* menu = nullptr;
    wxMenuItem* entry = MainFrame().GetMenuBar()->FindItem(item.id, &menu);
    if (entry) {
      if (!entry->IsEnabled()) return true;
      int checked = -1;
      if (entry->IsCheckable()) {
        entry->Check(entry->IsRadio() || !entry->IsChecked());
        checked = entry->IsChecked();
      }
      return menu->SendEvent(item.id, checked);
    }
    wxToolBar& toolbar = *MainFrame().GetToolBar();
    if (!toolbar.GetToolEnabled(item.id)) return true;
    wxCommandEvent event(wxEVT_TOOL, item.id);
    return toolbar.HandleWindowEvent(event);
  }

  void Run(const Item& item, bool views_too) {
    SCOPED_TRACE(item.label);
    const std::set<wxWindow*> before = TopWindows();
    const int unrouted = UnroutedViewCommands();
    EXPECT_TRUE(Send(item)) << item.label << " has no handler";
    EXPECT_EQ(UnroutedViewCommands(), unrouted) << item.label << " does nothing in this view";
    Pump();
    EXPECT_FALSE(AnyModal()) << item.label << " left a dialog open";
    ASSERT_TRUE(MyFrame::IsProjectOpen()) << item.label << " closed the project";

    std::vector<wxWeakRef<wxTopLevelWindow>> opened;
    for (wxWindow* window : TopWindows()) {
      if (!before.contains(window) && !window->IsBeingDeleted()) {
        opened.emplace_back(dynamic_cast<wxTopLevelWindow*>(window));
      }
    }
    for (const auto& window : opened) {
      if (window && window->IsShown()) ExpectFitsTheScreen(*window);
    }
    for (const auto& window : opened) {
      auto* view = dynamic_cast<TemplateFrame*>(window.get());
      if (views_too && view && view->IsShown()) RunOptions(*view);
    }
    for (const auto& window : opened) {
      if (window) window->Close(/*force=*/true);
    }
    Pump();
  }

  /// Each item once for each class of view.
  void RunOptions(TemplateFrame& view) {
    const wxWeakRef<TemplateFrame> alive = &view;
    const std::string title = view.GetTitle().utf8_string();
    SCOPED_TRACE("Options of " + title);
    const auto bring_up = [&] {
      alive->Raise();
      return WaitUntil([&] { return TemplateFrame::GetActiveFrame() == alive.get(); });
    };
    if (!bring_up()) return;
    const TemplateCanvas* canvas = view.GetTemplateCanvas();
    std::set<int>& done =
        done_[std::string(typeid(view).name()) + (canvas ? typeid(*canvas).name() : "")];
    for (const Item& item : ItemsOf("Options")) {
      if (!alive || (TemplateFrame::GetActiveFrame() != alive.get() && !bring_up())) return;
      Pump();
      const wxMenuItem* entry = MainFrame().GetMenuBar()->FindItem(item.id);
      if (entry && !entry->IsEnabled()) continue;
      if (!done.insert(item.id).second) continue;
      Run(item, /*views_too=*/false);
    }
  }

  /// The items of the Options menu that have been chosen, by the class of the view and canvas.
  std::map<std::string, std::set<int>> done_;
};

TEST_F(EveryCommand, OnAPolygonLayer) {
  for (const char* extension : {"shp", "shx", "dbf"}) {
    ASSERT_TRUE(wxCopyFile(wxString(PLEXA_TEST_DATA_DIR "/reference/eire/eire.") + extension,
                           folder.Path(wxString("eire.") + extension)));
  }
  OpenShapefile(folder.Path("eire.shp"));
  ChooseEverything();
}

TEST_F(EveryCommand, OnAPointLayer) {
  std::vector<ShapeBytes> shapes;
  std::vector<RowBytes> rows;
  for (int i = 0; i < 12; ++i) {
    shapes.push_back(PointBytes({double(i % 4) + 0.1 * i, double(i / 4)}));
    rows.push_back(
        {std::to_string(i + 1), std::to_string((i * 7) % 12 + 1), std::to_string(50 + i)});
  }
  const std::string table = DbfBytes({{"ID", 'N', 4}, {"CASES", 'N', 4}, {"POP", 'N', 4}}, rows);
  OpenShapefile(LayerBytes(Shapefile::POINT, shapes, table).WriteTo(folder, "points"));
  ChooseEverything();
}

TEST_F(EveryCommand, OnATableAlone) {
  ASSERT_TRUE(wxCopyFile(PLEXA_TEST_DATA_DIR "/reference/eire/eire.dbf", folder.Path("eire.dbf")));
  OpenDbf(folder.Path("eire.dbf"));
  ChooseEverything();
}

TEST_F(EveryCommand, OnASpaceTimeLayer) {
  std::vector<double> first, second;
  for (int i = 0; i < 9; ++i) {
    first.push_back(i + 1);
    second.push_back((i * 5) % 9);
  }
  MainFrame().SetProjectOpen(GridProject(folder, 3, 3, {{"POP", {first, second}}}));
  ChooseEverything();
}

}  // namespace
