#include "dialogs/convert/DerivedLayers.h"

#include <optional>

#include <wx/msgdlg.h>

#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/weights/ThiessenDuplicates.h"
#include "project/ProjectSaving.h"
#include "ui/Prompts.h"

namespace {

bool HasShapes(const Project& project) { return !project.main_data.records.empty(); }

void AddCoordinates(Project& project, wxWindow* parent, const wxString& title,
                    const Coordinates& points, const wxString& x_name, const wxString& y_name) {
  if (!HasShapes(project)) return;
  SaveToTableDlg(parent, project, title,
                 {{.dbl_vals = &points.x, .label = "X-Coordinates", .default_name = x_name},
                  {.dbl_vals = &points.y, .label = "Y-Coordinates", .default_name = y_name}})
      .ShowModal();
}

void SaveLayer(const Project& project, wxWindow* parent, const DerivedLayer& layer) {
  const std::optional<ChosenFile> file =
      AskFileToSave(parent, {"New Shapefile Name", "SHP files (*.shp)|*.shp"});
  if (!file || !SparesProjectFiles(project, file->path) ||
      !ConfirmOverwrite(parent, FilesReplacedByExport(project, file->path))) {
    return;
  }
  if (!ExportLayer(project, layer.index, layer.main, file->path)) return;
  wxMessageBox("Saved to new Shapefile successfully.", "Success", wxOK | wxICON_INFORMATION,
               parent);
}

}  // namespace

void AddMeanCenters(Project& project, wxWindow* parent) {
  AddCoordinates(project, parent, "Add Mean Centers to Table",
                 project.GetGeometry().GetMeanCenters(), "XMCTR", "YMCTR");
}

void AddCentroids(Project& project, wxWindow* parent) {
  AddCoordinates(project, parent, "Add Centroids to Table", project.GetGeometry().GetCentroids(),
                 "XCNTRD", "YCNTRD");
}

void SaveCentersToShapefile(Project& project, wxWindow* parent, CenterKind kind) {
  if (HasShapes(project)) SaveLayer(project, parent, project.GetGeometry().BuildCentersLayer(kind));
}

void SaveVoronoiToShapefile(Project& project, wxWindow* parent) {
  if (!HasShapes(project)) return;
  WarnDuplicateThiessenPolygons(project, parent);
  SaveLayer(project, parent, project.GetGeometry().BuildVoronoiLayer());
}
