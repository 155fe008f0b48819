#pragma once

#include <vector>

#include "gui/views/map/MapTest.h"
#include "support/Variables.h"
#include "views/conditional/ConditionalNewCanvas.h"

/// A conditional view of a grid of 6 by 6 squares, whose columns COLNUM and ROWNUM number the
/// column and the row of each square from 1 at the top left.
class ConditionalTest : public MapTest {
 protected:
  using Side = ConditionalNewCanvas::Side;

  /// Runs `command`, answers its dialog with `variables`, and makes the canvas of the new view
  /// `size`.
  template <class Canvas>
  Canvas& OpenView(const char* command, const wxString& title,
                   const std::vector<wxString>& variables, const wxSize& size) {
    std::vector<double> cols;
    std::vector<double> rows;
    for (int id = 0; id < 36; ++id) {
      cols.push_back(id % 6 + 1);
      rows.push_back(id / 6 + 1);
    }
    OpenGrid(6, 6, {{"COLNUM", {cols}}, {"ROWNUM", {rows}}});
    Frame().Close();
    ExpectVariables(user, title, variables);
    Command(command);
    WaitUntil([] { return Active<Canvas>() != nullptr && Frame().IsActive(); });
    Frame().Move(0, 300);
    ResizeCanvas(*Active<Canvas>(), size);
    return *Active<Canvas>();
  }

  /// The canvas of the active view, when it is one.
  template <class Canvas>
  static Canvas* Active() {
    TemplateFrame* frame = TemplateFrame::GetActiveFrame();
    return frame ? dynamic_cast<Canvas*>(frame->GetTemplateCanvas()) : nullptr;
  }
};
