/*
 * Starts each test with an active main window and ends it when no top-level window is left. In
 * between, it runs commands by their XRC name and finds the views that they open. Views are found
 * through the toolkit's list of top-level windows, while `TemplateFrame` tells which one the
 * program takes as active. The two can differ for a while after a command, which is what
 * `WaitForNewestView` is for.
 */
#include "support/gui/GuiTest.h"

#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/MyApp.h"
#include "views/framework/TemplateFrame.h"

wxDECLARE_APP(MyApp);

void GuiTest::SetUp() {
  if (!MyFrame::theFrame) wxGetApp().OpenMainWindow();
  WaitUntil("the main window to be active", [] { return MainFrame().IsActive(); });
}

void GuiTest::TearDown() {
  user.VerifyAndClear();
  user.AnswerTheRest({});
  user.LookAtTheRest({});
  for (wxWindow* window : wxTopLevelWindows) {
    // Windows with a parent go with it. `Destroy` only marks a top-level window for deletion at a
    // later round of events, so the list can be walked here, and the wait below lets the deletions
    // happen.
    if (!window->GetParent()) window->Destroy();
  }
  WaitUntil("every window to be gone", [] { return wxTopLevelWindows.empty(); });
}

void GuiTest::Command(const char* name) {
  const int id = XRCID(name);
  // The menu bar comes first, and the toolbar is searched only for a name that no menu has.
  if (const wxMenuItem* item = MainFrame().FindItemInMenuBar(id)) {
    ASSERT_TRUE(item->IsEnabled()) << name << " is disabled";
    EXPECT_TRUE(MainFrame().ProcessCommand(id)) << name << " has no handler";
  } else {
    wxToolBar& toolbar = *MainFrame().GetToolBar();
    ASSERT_TRUE(toolbar.FindById(id) && toolbar.GetToolEnabled(id))
        << name << " is missing or disabled";
    wxCommandEvent event(wxEVT_TOOL, id);
    EXPECT_TRUE(toolbar.HandleWindowEvent(event)) << name << " has no handler";
  }
  // Handles what the command left in the queue. A new view may still become active later than
  // this.
  Pump();
}

std::string ActiveViewText() {
  const TemplateFrame* view = TemplateFrame::GetActiveFrame();
  return view ? "the active view \"" + view->GetTitle().utf8_string() + "\"" : "no active view";
}

TemplateFrame* NewestView() {
  // New windows are added at the end of the list, so walking backwards meets the newest view
  // first.
  for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
    auto* view = dynamic_cast<TemplateFrame*>(node->GetData());
    if (view && !view->IsBeingDeleted()) return view;
  }
  return nullptr;
}

void WaitForNewestView() {
  WaitUntil(
      "the view opened last to be the active view",
      [] {
        TemplateFrame* view = NewestView();
        // The program's own record and the window manager's must both name this view, as they
        // change at different moments.
        return view && TemplateFrame::GetActiveFrame() == view && view->IsActive();
      },
      [] {
        const TemplateFrame* view = NewestView();
        return ActiveViewText() + ", the view opened last " +
               (view ? "\"" + view->GetTitle().utf8_string() + "\"" : std::string("none"));
      });
}

std::vector<std::string> EnabledItems(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // A disabled submenu is passed over with all its items, even those that are enabled
    // themselves.
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    const std::string label = item->GetItemLabelText().utf8_string();
    if (!item->IsSubMenu()) {
      labels.push_back(label);
      continue;
    }
    // Deeper menus add their labels from the inside out, giving "A > B > C". A submenu with no
    // enabled item adds nothing.
    for (const std::string& inner : EnabledItems(*item->GetSubMenu())) {
      labels.push_back(label + " > " + inner);
    }
  }
  return labels;
}
