/*
 * Sets up a grid as a view on the project's table and routes its events to the `DataViewerFrame`
 * functions and to the table itself. The constructor attaches the table before it formats and fits
 * the columns, then binds the events. An edit in progress is finished before the window closes,
 * loses activation or opens its context menu.
 */
#include "views/table/NewTableViewerFrame.h"

#include <memory>

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "drawing/PlexaConst.h"
#include "ui/MainWindow.h"
#include "ui/Resources.h"
#include "views/table/CellEditors.h"
#include "views/table/DataViewerFrame.h"

// The project must already have its table, as the pointer is dereferenced unchecked. The grid is a
// child window, so wxWidgets destroys it along with this frame.
NewTableViewerFrame::NewTableViewerFrame(Project& project)
    : TemplateFrame(project, "NewTableViewerFrame", PlexaConst::table_default_size),
      grid_base_(*project.GetGridBase()),
      grid_(new wxGrid(this, wxID_ANY)) {
  SetTitle(PlexaConst::table_frame_title);
  SetUpGrid();
  BindEvents();
}

// The table is not owned here and holds a callback that captures `this`, so the callback must go
// before the frame does.
NewTableViewerFrame::~NewTableViewerFrame() {
  grid_base_.SetInsertedColFitter({});
  grid_base_.ForgetViewFormats();
}

// Null both when the table has no view and when the grid showing it sits in another kind of
// window.
NewTableViewerFrame* NewTableViewerFrame::Of(const Project& project) {
  const wxGrid* grid = project.GetGridBase()->GetView();
  return grid ? dynamic_cast<NewTableViewerFrame*>(grid->GetParent()) : nullptr;
}

void NewTableViewerFrame::update(FramesManager*) { grid_base_.RefreshView(); }

void NewTableViewerFrame::SetUpGrid() {
  // Multiplying first matters in integer arithmetic: a height of 30 becomes 40, whereas 4 / 3
  // alone would be 1.
  grid_->SetDefaultRowSize(grid_->GetDefaultRowSize() * 4 / 3);
  grid_->SetTable(&grid_base_, /*takeOwnership=*/false, wxGrid::wxGridSelectRowsOrColumns);
  grid_->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  InstallCellEditors(*grid_);
  grid_->EnableDragColMove();
  grid_->EnableDragCell(false);
  grid_->DisableDragRowSize();
  for (int col = 0; col < grid_base_.GetNumberCols(); ++col) grid_base_.FormatViewCol(col);
  DataViewerFrame::FitColumns(*grid_, grid_base_);
  grid_base_.SetInsertedColFitter(
      [this](int col) { DataViewerFrame::FitColumn(*grid_, grid_base_, col); });
}

void NewTableViewerFrame::BindEvents() {
  Bind(wxEVT_CLOSE_WINDOW, &NewTableViewerFrame::OnClose, this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);

  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &NewTableViewerFrame::OnCellRightClick, this);
  Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &NewTableViewerFrame::OnCellRightClick, this);
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& event) {
    DataViewerFrame::LabelLeftClickEvent(event, *grid_, grid_base_);
  });
  Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [this](wxGridEvent& event) {
    DataViewerFrame::LabelLeftDClickEvent(event, *grid_, grid_base_);
  });
  // The column takes its new place only after this event.
  Bind(wxEVT_GRID_COL_MOVE,
       [this](wxGridEvent&) { CallAfter([this] { grid_base_.notifyColMove(); }); });

  // What is being typed must be in the table before a command elsewhere saves or closes it.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    // Deactivation can also arrive while the window is being destroyed, when the editor must be
    // left alone.
    if (!event.GetActive() && !IsBeingDeleted()) grid_base_.FinishEditing();
  });
}

// Close() from the menu also ends up here. A close that cannot be vetoed is skipped, so that
// default handling destroys the window; any other only hides it.
void NewTableViewerFrame::OnClose(wxCloseEvent& event) {
  grid_base_.FinishEditing();
  if (!event.CanVeto()) {
    event.Skip();
    return;
  }
  event.Veto();
  Hide();
}

void NewTableViewerFrame::OnCellRightClick(wxGridEvent& event) {
  grid_base_.FinishEditing();
  const std::unique_ptr<wxMenu> menu = LoadMenuResource("ID_NEW_TABLE_VIEW_MENU_CONTEXT");
  if (grid_base_.IsSpaceTime()) {
    menu->SetLabel(XRCID("ID_SPACE_TIME_TOOL"), "Space-Time Variable Creation Tool");
  }
  MainWindow::Get()->MirrorMenuBar(*menu);
  ShowPopupMenu(*grid_, *menu, event.GetPosition());
}
