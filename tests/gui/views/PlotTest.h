#pragma once

#include <vector>

#include "gui/views/TestView.h"
#include "support/GridProject.h"
#include "support/gui/Answers.h"
#include "support/gui/ProgramTest.h"

/// The program with a grid layer whose first map has been closed, for the views of the Explore
/// menu.
class PlotTest : public ProgramTest {
 protected:
  /// See `GridProject`.
  void OpenGrid(int rows, int columns, const std::vector<GridColumn>& variables = {});
  /// Runs the command, answers its variable dialog with `items`, and waits for the new view,
  /// whose canvas is made `size`.
  void OpenView(const char* command, const wxString& title, const std::vector<wxString>& items,
                const wxSize& size = {400, 300});
  /// Waits for a view that a command has opened.
  static void TakeUpView(const wxSize& size);

  static TemplateFrame& Frame() { return *TemplateFrame::GetActiveFrame(); }
  template <class Canvas>
  static Canvas& CanvasOf() {
    return dynamic_cast<Canvas&>(*Frame().GetTemplateCanvas());
  }
  static wxString Status();
  static std::vector<int> Selection();
  /// The labels of the checked items of the Options menu and its submenus.
  static std::vector<std::string> CheckedItems();
};
