/*
 * Checks how frames share the main window's menu, title and commands. Opening a view makes it the
 * active one, which is where commands sent to the main window go; closing it must give the menu
 * and title back at once, though the frame itself may be deleted later. Some tests send events
 * straight to a window, others go through menus, keys or the mouse, and the last binds its own
 * routes to see which one a view gets.
 */
#include <gmock/gmock.h>
#include <wx/xrc/xmlres.h>

#include "app/ViewRoutes.h"
#include "gui/views/TestView.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

using TemplateFrameTest = ViewTest;

/// Like the table view: no canvas, and only hidden when it is closed.
class BareFrame : public TemplateFrame {
 public:
  explicit BareFrame(Project& project) : TemplateFrame(project, "BareFrame", {300, 200}) {
    SetTitle("Bare");
    // The handler does not skip the event, so the default one, which would destroy the frame, does
    // not run.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    Show();
    WaitUntil([this] { return GetActiveFrame() == this; });
  }
};

// Bypasses the menu, so a command arrives even if its item is disabled or absent. The expectation
// fails if no handler takes the event.
void Send(wxWindow& window, int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  EXPECT_TRUE(window.HandleWindowEvent(event)) << id;
}

TEST_F(TemplateFrameTest, TheActiveViewHasTheMenuAndTheTitleUntilItIsClosed) {
  TestCanvas& other = Open();
  TestCanvas& canvas = Open();
  Command("ID_SELECT_WITH_LINE");
  // Choosing the same brush again must leave it checked rather than switch it off.
  Command("ID_SELECT_WITH_LINE");
  Command("ID_DISPLAY_STATUS_BAR");
  EXPECT_EQ(canvas.template_frame.GetStatusBar(), nullptr);
  EXPECT_EQ(other.GetBrushType(), BrushType::rectangle);

  canvas.template_frame.SetTitle("Retitled");
  // A frame that is not active may change its own title, but not the main window's.
  other.template_frame.SetTitle("In the background");
  EXPECT_EQ(MainFrame().GetTitle(), "Retitled");
  MainFrame().UpdateToolbarAndMenus();
  EXPECT_EQ(MainFrame().GetTitle(), "Retitled");
  EXPECT_THAT(CheckedItems(OptionsMenu()),
              ElementsAre("select with line", "selection mode", "fit to window mode",
                          "fixed aspect ratio mode", "selectable outline visible"));

  other.template_frame.Close();
  EXPECT_EQ(TemplateFrame::GetActiveFrame(), &canvas.template_frame);
  // At once, not when the frame is deleted.
  canvas.template_frame.Close();
  EXPECT_EQ(TemplateFrame::GetActiveFrame(), nullptr);
  EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
  EXPECT_THAT(EnabledItems(OptionsMenu()), IsEmpty());
  // With no view open the command must still be handled, and without harm.
  Send(MainFrame(), XRCID("ID_HIGHLIGHT_COLOR"));
  // Closed frames leave the list of observers only when they are really deleted.
  WaitUntil([&] { return project.GetFramesManager()->GetNumberObservers() == 0; });

  // Deletion without Close has to release the title too.
  delete &Open().template_frame;
  EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
}

TEST_F(TemplateFrameTest, AViewWithoutACanvasDropsTheCommandsOfOne) {
  const TestCanvas& canvas = Open();
  // Collected while the canvas view is active, since the Options menu has its items from that
  // view. The first four are added by hand to cover commands beyond the menu's own top-level
  // items.
  std::vector<int> ids = {XRCID("ID_COPY_LEGEND_TO_CLIPBOARD"), XRCID("ID_LEGEND_BACKGROUND_COLOR"),
                          MenuIds::kTimeSync.first, MenuIds::kPlotsPerViewAll.first};
  for (const wxMenuItem* item : OptionsMenu().GetMenuItems()) {
    if (!item->IsSubMenu()) ids.push_back(item->GetId());
  }
  canvas.template_frame.Close();

  auto* frame = new BareFrame(project);
  for (const int id : ids) Send(MainFrame(), id);
  project.StepTime(1);
  EXPECT_EQ(MainFrame().GetTitle(), "Bare");
  EXPECT_THAT(EnabledItems(OptionsMenu()), IsEmpty());

  // The frame is merely hidden and still exists, yet it must give up the title.
  frame->Close();
  EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
}

TEST_F(TemplateFrameTest, ThePopUpIsTheOptionsMenuAndActsOnItsOwnView) {
  TestCanvas& canvas = Open();
  // Only the last of six variables varies over time, so the id of its menu item, 6999 + 5, shows
  // that the index is counted from the first variable.
  canvas.var_info.resize(6);
  canvas.var_info[5].name = "R&D_90";
  canvas.var_info[5].is_time_variant = true;
  for (int i = 0; i < 31; ++i) {
    CatClassifDef def;
    // In a menu label an ampersand marks a mnemonic and a tab starts the shortcut, so a title with
    // both tests that they are made harmless. There are 31 titles, one more than the menu takes: 0
    // to 29 get items, 30 does not.
    def.title << "Rich & poor\t" << i;
    project.GetCatClassifManager()->CreateNewClassifState(def);
  }
  // Makes another view active, so that the pop-up of the first one has to find its own canvas.
  const TestCanvas& other = Open();

  std::vector<std::string> items;
  user.ExpectPopupMenu([&](const wxMenu& menu) {
    items = EnabledItems(menu);
    EXPECT_EQ(menu.GetLabelText(10099 + 29), "Rich & poor 29");
    EXPECT_EQ(menu.FindItem(10099 + 30), nullptr);
    return 6999 + 5;
  });
  // As under a window manager that does not activate a window for the right button.
  canvas.template_frame.DisplayRightClickMenu(canvas, {5, 5});
  WaitUntil([&] { return canvas.var_info[5].sync_with_global_time; });
  EXPECT_THAT(items, IsSupersetOf({"Time Variable Options > Synchronize R&D_90 with Time Control",
                                   "Rows > Create New Custom", "zoom mode"}));

  // The view that has the focus may by now be the active one again.
  other.template_frame.Close();
  WaitUntil([&] { return TemplateFrame::GetActiveFrame() == &canvas.template_frame; });
  EXPECT_EQ(EnabledItems(OptionsMenu()), items);
  EXPECT_TRUE(OptionsMenu().IsChecked(6999 + 5));

  user.ExpectPopupMenu([](const wxMenu&) { return XRCID("ID_ZOOM_MODE"); });
  Click(canvas, {50, 50}, wxMOUSE_BTN_RIGHT);
  WaitUntil([&] { return canvas.GetMouseMode() == MouseMode::zoom; });
}

TEST_F(TemplateFrameTest, CtrlAndAnArrowStepThePeriodOfEveryView) {
  const TestCanvas& other = Open();
  Open();
  PressKey(WXK_RIGHT);
  PressKey(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
  // The two keys before must do nothing. From 2000 a step back wraps round to 2002; had one of
  // them stepped forward, this would end in 2000 instead.
  PressKey(WXK_LEFT, wxMOD_CONTROL);
  WaitUntil([] { return MainFrame().GetTitle() != "Zones"; });
  EXPECT_EQ(MainFrame().GetTitle(), "Zones in 2002");
  EXPECT_EQ(other.template_frame.GetTitle(), "Zones in 2002");
  PressKey(WXK_RIGHT, wxMOD_CONTROL);
  WaitUntil([] { return MainFrame().GetTitle() == "Zones in 2000"; });
}

// Writes the arguments that a route passes into the title, where a test can read them.
class NotingCanvas : public TestCanvas {
 public:
  using TestCanvas::TestCanvas;
  void Note(const wxString& text, int number) { title = wxString(text) << number; }
};

// Also a NotingCanvas, so a route to Note would suit it if the exception did not come first.
class ExcludedCanvas : public NotingCanvas {
 public:
  using NotingCanvas::NotingCanvas;
};

TEST_F(TemplateFrameTest, ACommandTakesTheFirstRouteThatSuitsTheView) {
  // The first entry is tried from left to right: an excluded canvas ends the search, a noting
  // canvas gets Note, and any other view in a TestFrame is destroyed. The second covers ids 20000
  // to 20002 and passes the title at the item's offset and that offset plus 10: 20001 gives
  // "second " and 11, while 20002 has no title and gives just 12.
  static const ViewCommand commands[] = {
      {"ID_TEST_NOTE", Except<ExcludedCanvas>(), To(&NotingCanvas::Note, "bound ", 7),
       ToClass<TestFrame>([](TestFrame& frame) { frame.Destroy(); })},
      {IdRange{20000, 3}, To(&NotingCanvas::Note, ItemCustomTitle{}, ItemIndex{10})},
  };
  BindViewRoutes(MainFrame(), commands);
  for (const char* title : {"first ", "second "}) {
    CatClassifDef def;
    def.title = title;
    project.GetCatClassifManager()->CreateNewClassifState(def);
  }

  Open<NotingCanvas>();
  Send(MainFrame(), XRCID("ID_TEST_NOTE"));
  EXPECT_EQ(MainFrame().GetTitle(), "bound 7");

  Open<ExcludedCanvas>();
  Send(MainFrame(), XRCID("ID_TEST_NOTE"));
  EXPECT_EQ(MainFrame().GetTitle(), "Zones");
  Send(MainFrame(), 20001);
  EXPECT_EQ(MainFrame().GetTitle(), "second 11");
  Send(MainFrame(), 20002);
  EXPECT_EQ(MainFrame().GetTitle(), "12");

  Open();
  Send(MainFrame(), XRCID("ID_TEST_NOTE"));
  EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
}

}  // namespace
