#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gui/views/TestView.h"
#include "support/GridProject.h"
#include "support/TableCells.h"
#include "support/gui/Answers.h"
#include "support/gui/Forms.h"
#include "support/gui/ProgramTest.h"
#include "views/map/MapNewCanvas.h"

/// The program with a map as its active view.
class MapTest : public ProgramTest {
 protected:
  /// See `GridProject`.
  void OpenGrid(int rows, int columns, const std::vector<GridColumn>& variables = {});
  void OpenLayer(const wxString& path);
  /// Runs a command that opens a map, whose dialogs must be expected. The old map is closed
  /// first, or it might get the focus when a dialog closes.
  static void OpenMap(const char* command);
  /// Waits for a new map, and makes its canvas 450 by 250 pixels.
  static void TakeUpMap();

  static TemplateFrame& Frame() { return *TemplateFrame::GetActiveFrame(); }
  static MapNewCanvas& Map() { return dynamic_cast<MapNewCanvas&>(*Frame().GetTemplateCanvas()); }
  /// Of a cell of a grid of two rows by four columns, whose sides are then 100 pixels.
  static wxPoint Middle(int id) { return {75 + id % 4 * 100, 75 + id / 4 * 100}; }
  /// Of a cell of a grid of `rows` by `columns`, found where the map draws the grid.
  static wxPoint CellMiddle(int id, int rows, int columns);

  /// Nothing cancels.
  void ExpectNumClasses(const wxString& title, std::optional<int> answer);
  void ExpectCancel(const wxString& title);

  static std::vector<std::string> Legend();
  static wxString Status();
  /// The labels of those in the Options menu and its submenus that no map starts with.
  static std::vector<std::string> CheckedItems();
  /// Chooses an item of the Options menu that was made in code.
  static void ChooseItemOf(int id);
  static std::vector<int> Selection();
  static TableCells CellsOf(const wxString& column, int period = 0) {
    return CellsOfColumn(Table(), column, period);
  }
};
