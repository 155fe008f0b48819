/*
 * Stores centres as table columns and writes centres or Voronoi polygons as new layers. Column
 * requests share one helper that computes the points and opens the save dialog, while layer
 * requests share another that asks for a file, checks it and exports. Projects with no shape
 * records are turned away before any geometry is requested.
 */
#include "dialogs/convert/DerivedLayers.h"

#include <cmath>
#include <optional>
#include <vector>

#include <wx/msgdlg.h>

#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/weights/ThiessenDuplicates.h"
#include "project/ProjectSaving.h"
#include "ui/Prompts.h"

namespace {

bool HasShapes(const Project& project) { return !project.main_data.records.empty(); }

/// A record without a shape has no centre, and its cells stay undefined.
void AddCoordinates(Project& project, wxWindow* parent, const wxString& title, CenterKind kind,
                    const wxString& x_name, const wxString& y_name) {
  if (!HasShapes(project)) return;
  const Coordinates points = project.GetGeometry().GetLocatedCenters(kind);
  std::vector<bool> undefined;
  // Testing x is enough, because a missing centre has neither coordinate. The one list of flags
  // then serves both columns.
  for (const double x : points.x) undefined.push_back(std::isnan(x));
  // The dialog is given pointers to these local vectors. That holds because ShowModal returns only
  // after it is closed, while they are still alive.
  SaveToTableDlg(parent, project, title,
                 {{.dbl_vals = &points.x,
                   .undefined = &undefined,
                   .label = "X-Coordinates",
                   .default_name = x_name},
                  {.dbl_vals = &points.y,
                   .undefined = &undefined,
                   .label = "Y-Coordinates",
                   .default_name = y_name}})
      .ShowModal();
}

void SaveLayer(const Project& project, wxWindow* parent, const DerivedLayer& layer) {
  const std::optional<ChosenFile> file =
      AskFileToSave(parent, {"New Shapefile Name", "SHP files (*.shp)|*.shp"});
  // The tests run from left to right: a cancelled choice ends first, then a clash with the
  // project's own files, and the overwrite question comes last.
  if (!file || !SparesProjectFiles(project, file->path) ||
      !ConfirmOverwrite(parent, FilesReplacedByExport(project, file->path))) {
    return;
  }
  // The success message must not follow a failed export, so the method ends here without one.
  if (!ExportLayer(project, layer.index, layer.main, file->path)) return;
  wxMessageBox("Saved to new Shapefile successfully.", "Success", wxOK | wxICON_INFORMATION,
               parent);
}

}  // namespace

void AddMeanCenters(Project& project, wxWindow* parent) {
  AddCoordinates(project, parent, "Add Mean Centers to Table", CenterKind::mean_center, "XMCTR",
                 "YMCTR");
}

void AddCentroids(Project& project, wxWindow* parent) {
  AddCoordinates(project, parent, "Add Centroids to Table", CenterKind::centroid, "XCNTRD",
                 "YCNTRD");
}

void SaveCentersToShapefile(Project& project, wxWindow* parent, CenterKind kind) {
  if (HasShapes(project)) SaveLayer(project, parent, project.GetGeometry().BuildCentersLayer(kind));
}

void SaveVoronoiToShapefile(Project& project, wxWindow* parent) {
  if (!HasShapes(project)) return;
  // The warning about duplicates comes before the file is asked for, so the user can still cancel
  // at that prompt.
  WarnDuplicateThiessenPolygons(project, parent);
  SaveLayer(project, parent, project.GetGeometry().BuildVoronoiLayer());
}
