#include <algorithm>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/filedlg.h>

#include "gui/views/PlotTest.h"
#include "support/gui/OtherProgram.h"
#include "views/framework/TemplateFrame.h"

// A modal dialog waits for its answer over every window of the program, whichever of them the user
// brings forward.

namespace {

class ModalDialogs : public PlotTest {
 protected:
  /// A project with its map, its table and a histogram, each window's title bar in sight.
  void OpenViews() {
    MainFrame().SetProjectOpen(GridProject(folder, 3, 3, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}}}));
    WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
    windows = {&MainFrame(), &Frame()};
    ShowTable();
    windows.push_back(&Frame());
    ExpectVariables(user, "Variable Settings", {"V"});
    Command("IDM_HIST");
    WaitUntil(
        "the histogram to be the active view",
        [&] {
          TemplateFrame* view = TemplateFrame::GetActiveFrame();
          return view && view != windows.back() && view->IsActive();
        },
        ActiveViewText);
    windows.push_back(&Frame());
  }

  /// One under the other down the left of the screen.
  void Arrange() {
    // One under the other down the left of the screen, each over the one above it, so that the
    // title bars are free from the lowest up, and a dialog centred on the screen leaves their left
    // ends free.
    for (std::size_t at = 0; at < windows.size(); ++at) {
      wxTopLevelWindow& window = *windows[at];
      const wxPoint place(0, static_cast<int>(at) * 180);
      window.Move(place);
      window.Raise();
      WaitUntil(
          "\"" + window.GetTitle().utf8_string() + "\" to move over the others",
          [&] {
            return window.GetScreenPosition() == place &&
                   std::all_of(windows.begin(), windows.begin() + at,
                               [&](const auto* lower) { return IsStackedAbove(window, *lower); });
          },
          [&] {
            const wxPoint seen = window.GetScreenPosition();
            return "it at " + std::to_string(seen.x) + "," + std::to_string(seen.y) + "; " +
                   StackingText();
          });
    }
  }

  /// Clicks the window's title bar, as a user brings it forward, and waits until it is over the
  /// program's other windows but its dialogs.
  void BringForward(wxTopLevelWindow& window, const wxDialog& dialog) {
    const wxRect frame = window.GetScreenRect();
    // The main window's client area begins below its menu bar; a view's, below its title bar.
    const wxTopLevelWindow& view = *windows[1];
    const int title = view.ClientToScreen(wxPoint(0, 0)).y - view.GetScreenRect().y;
    ASSERT_GT(title, 0) << "the views show no title bar";
    ClickOnScreen({frame.x + 60, frame.y + title / 2});
    WaitUntil(
        "\"" + window.GetTitle().utf8_string() + "\" over the program's other windows",
        [&] {
          for (const wxTopLevelWindow* other : windows) {
            if (other != &window && !dynamic_cast<const wxDialog*>(other) &&
                !IsStackedAbove(window, *other)) {
              return false;
            }
          }
          return true;
        },
        StackingText);
    EXPECT_TRUE(IsStackedAbove(dialog, window))
        << "\"" << window.GetTitle().utf8_string() << "\" came over \""
        << dialog.GetTitle().utf8_string() << "\"; " << StackingText();
  }

  void BringEachForward(const wxDialog& dialog) {
    WaitUntil("the dialog on the screen", [&] { return dialog.IsShownOnScreen(); });
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
      BringForward(**window, dialog);
    }
  }

  std::vector<wxTopLevelWindow*> windows;
};

/// Where the title bars are clear of it. The toolkit's file dialog is placed by the toolkit alone.
void PutRight(wxDialog& dialog) {
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxRect place(area.x + area.width / 2, area.y + 40, area.width / 2 - 40, area.height / 2);
  if (dynamic_cast<wxFileDialog*>(&dialog)) {
    gtk_window_move(GTK_WINDOW(dialog.GetHandle()), place.x, place.y);
    gtk_window_resize(GTK_WINDOW(dialog.GetHandle()), place.width, place.height);
    return;
  }
  dialog.Move(place.GetPosition());
  WaitUntil(
      "the dialog to move to the right",
      [&] { return dialog.GetScreenPosition() == place.GetPosition(); },
      [&] {
        const wxPoint seen = dialog.GetScreenPosition();
        return "it at " + std::to_string(seen.x) + "," + std::to_string(seen.y);
      });
}

TEST_F(ModalDialogs, StayOverEveryWindowOfTheProgramBroughtForward) {
  OpenViews();
  Arrange();
  user.ExpectDialog("Variable Settings", [&](wxDialog& dialog) {
    PutRight(dialog);
    BringEachForward(dialog);
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("IDM_HIST");

  // The file dialog is the toolkit's own.
  wxFileDialog files(&MainFrame(), "Save Project As", folder.Path(""), "grid.prj",
                     "Project files (*.prj)|*.prj", wxFD_SAVE);
  files.SetTitle("Save Project As");
  PutRight(files);
  Arrange();
  user.ExpectDialog("Save Project As", [&](wxDialog& dialog) {
    BringEachForward(dialog);
    dialog.EndModal(wxID_CANCEL);
  });
  files.ShowModal();
}

TEST_F(ModalDialogs, ADialogOpenedFromADialogStaysOverIt) {
  OpenViews();
  Arrange();
  user.ExpectDialog("Variable Settings", [&](wxDialog& outer) {
    WaitUntil("the dialog on the screen", [&] { return outer.IsShownOnScreen(); });
    outer.Move(0, 4 * 180);
    wxFileDialog files(&MainFrame(), "Open Weights", folder.Path(""), "", "*.gal", wxFD_OPEN);
    files.SetTitle("Open Weights");
    PutRight(files);
    user.ExpectDialog("Open Weights", [&](wxDialog& inner) {
      windows.push_back(&outer);
      BringEachForward(inner);
      windows.pop_back();
      inner.EndModal(wxID_CANCEL);
    });
    files.ShowModal();
    PressButton(outer, "wxID_CANCEL");
  });
  Command("IDM_HIST");
}

}  // namespace
