#pragma once

#include <optional>

#include "views/framework/ThemedCanvas.h"
#include "views/map/MapChoice.h"

/// The project's layer, coloured by a theme of one variable, or of the rate of two.
///
/// The map of a statistic derives from it, and overrides `BuildCategories` to hand its own to
/// `ThemeController::SetOwnCategories`.
class MapNewCanvas : public ThemedCanvas {
 public:
  MapNewCanvas(TemplateFrame& frame, Project& project, MapChoice choice);

  void ChangeSmoothing(SmoothingType smoothing);
  /// A rate map keeps its rates, and a themeless one asks for a variable first.
  void NewCustomCatClassif(const NewCategoriesPrompt& prompt) override;
  void SaveRates();

  // Each turns its shapes on or off.
  void DisplayMeanCenters();
  void DisplayCentroids();
  void DisplayVoronoiDiagram();

  void OnSaveVoronoiToShapefile();

  wxString GetCanvasTitle() const override;
  wxString GetCategoriesTitle() const override { return GetCanvasTitle(); }
  void SetCheckMarks(wxMenu& menu) const override;

 protected:
  /// Shows nothing before `Rebuild`.
  MapNewCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// Drops the smoothing.
  void ChangeTheme(ThemeChoice choice) override;
  ThemeValues ValuesToClassify() const override;
  void PopulateCanvas() override;

  wxString HoverText() const override { return ListHoveredObs(); }
  wxString BrushText() const override { return SelectedCountText(); }

 private:
  /// Does nothing without a choice.
  void ChangeMapType(std::optional<MapChoice> choice);
  void Toggle(bool& display);
  void CreateOverlays();
  bool IsPointMap() const { return project.main_data.header.shape_type == Shapefile::POINT; }
  /// "EVENTS over BASE".
  wxString RateName() const;

  RateSmoother smoother_;
  bool display_mean_centers_ = false;
  bool display_centroids_ = false;
  bool display_voronoi_diagram_ = false;
  /// Known only once the Thiessen polygons have been shown or saved.
  bool voronoi_diagram_duplicates_exist_ = false;
};
