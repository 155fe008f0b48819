/*
 * Tells the user about duplicate map points, and saves their ids to the table on request. The
 * warning leads to the save only after "OK", while the save can also be called by itself and so
 * checks for duplicates again.
 */
#include "dialogs/weights/ThiessenDuplicates.h"

#include <wx/msgdlg.h>

#include "dialogs/table/SaveToTableDlg.h"
#include "project/Project.h"

void WarnDuplicateThiessenPolygons(Project& project, wxWindow* parent) {
  if (!project.GetGeometry().TakeDuplicatesWarning()) return;
  const int answer = wxMessageBox(
      "Duplicate Thiessen polygons exist due to duplicate or near-duplicate map points.  Press OK "
      "to save duplicate polygon ids to Table.",
      "Duplicate Thiessen Polygons Found", wxOK | wxCANCEL | wxICON_INFORMATION, parent);
  if (answer == wxOK) SaveVoronoiDupsToTable(project, parent);
}

void SaveVoronoiDupsToTable(Project& project, wxWindow* parent) {
  if (!project.GetGeometry().HasDuplicatePoints()) return;
  const DuplicateIds ids = project.GetGeometry().GetDuplicateIds();
  // The entry only points into `ids`, which must therefore live until the modal dialog has closed.
  const SaveToTableEntry entry{.int_vals = &ids.values,
                               .undefined = &ids.undefined,
                               .label = "Duplicate IDs",
                               .default_name = "DUP_IDS",
                               .type = ColType::integer};
  SaveToTableDlg(parent, project, "Save Duplicate Thiessen Polygon Ids", {entry}).ShowModal();
}
