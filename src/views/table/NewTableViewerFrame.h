#pragma once

#include <wx/grid.h>

#include "views/framework/TemplateFrame.h"

/// The window in which the table is browsed and edited. A project has one for as long as it is
/// open: closing only hides it, so that the order and the widths of the columns stay.
class NewTableViewerFrame : public TemplateFrame {
 public:
  /// Starts hidden.
  explicit NewTableViewerFrame(Project& project);
  ~NewTableViewerFrame() override;

  /// The project's table view, or null.
  static NewTableViewerFrame* Of(const Project& project);

  wxGrid& GetGrid() const { return *grid_; }

  void update(FramesManager* manager) override;

 private:
  void SetUpGrid();
  void BindEvents();
  void OnClose(wxCloseEvent& event);
  void OnCellRightClick(wxGridEvent& event);

  DbfGridTableBase& grid_base_;
  wxGrid* grid_;
};
