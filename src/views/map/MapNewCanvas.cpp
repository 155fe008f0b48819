/*
 * Draws the project's layer coloured by the categories of a theme, and changes what it shows on
 * command. The theme and smoothing commands run their dialogs first and end in ChangeMapType,
 * which sets variables, smoother and theme together before it calls Rebuild. ValuesToClassify
 * draws on that same state: rates when the smoother is on, the variable otherwise. PopulateCanvas
 * makes the shapes, and the display flags decide which centres or Thiessen polygons CreateOverlays
 * adds above or below them.
 */
#include "views/map/MapNewCanvas.h"

#include <span>
#include <utility>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/convert/DerivedLayers.h"
#include "dialogs/table/SaveToTableDlg.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolygon.h"
#include "ui/GeneralWxUtils.h"
#include "util/UserMessages.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr int kMargin = 25;
const wxColour kPointHighlightColor(255, 0, 0);
const wxColour kMeanCenterColor(55, 55, 55);
const wxColour kCentroidColor(20, 20, 20);
const wxColour kThiessenColor(0, 0, 0);

/// A `Shape` of each of the `models`, not filled.
template <class Shape, class Model>
ShapeOverlay Outlines(const std::vector<Model>& models, const wxColour& colour) {
  ShapeList shapes;
  shapes.reserve(models.size());
  for (const Model& model : models) shapes.push_back(std::make_unique<Shape>(model));
  return {std::move(shapes), {.outline = colour}};
}

/// A record without points has no centre to draw, like a null point.
std::vector<Point> LocatedPoints(ProjectGeometry& geometry, CenterKind kind) {
  const auto [x, y] = geometry.GetLocatedCenters(kind);
  std::vector<Point> points;
  points.reserve(x.size());
  for (std::size_t obs = 0; obs < x.size(); ++obs) points.emplace_back(x[obs], y[obs]);
  return points;
}

}  // namespace

MapNewCanvas::MapNewCanvas(TemplateFrame& frame, Project& project, ViewVariables variables)
    : ThemedCanvas(frame, project, AspectRatio::fixed, std::move(variables)) {
  SetMargins(kMargin, kMargin, kMargin, kMargin);
  selectable_fill_color = PlexaConst::map_default_fill_color;
  highlight_color = IsPointMap() ? kPointHighlightColor : PlexaConst::map_default_highlight_color;
}

MapNewCanvas::MapNewCanvas(TemplateFrame& frame, Project& project, MapChoice choice)
    : MapNewCanvas(frame, project, ViewVariables(*project.GetGridBase())) {
  // The delegated constructor has set up a canvas without variables; this call fills in the choice
  // and builds the map. A default choice is themeless and leaves the variables empty.
  ChangeMapType(std::move(choice));
}

// Themes and rates.

void MapNewCanvas::ChangeTheme(ThemeChoice choice) {
  // The choice that comes back carries a default smoother, which is what ends a rate map. A map
  // that already has variables is not asked for one again.
  ChangeMapType(AskThemeMap(&template_frame, project, choice,
                            variables.empty() ? MapVariable::ask : MapVariable::keep));
}

void MapNewCanvas::ChangeSmoothing(SmoothingType smoothing) {
  ChangeMapType(AskRateMap(&template_frame, project, smoothing));
}

// Variables, smoother and theme have to agree when Rebuild runs, because ValuesToClassify reads
// the first two together: a smoother that is on needs both events and base.
void MapNewCanvas::ChangeMapType(std::optional<MapChoice> choice) {
  if (!choice) return;
  if (choice->variables) {
    variables = std::move(*choice->variables);
  } else {
    // Without new variables the first one stays. Going from a rate of EVENTS over BASE to a plain
    // theme leaves EVENTS, and a themeless map is left with none.
    variables.Truncate(choice->theme.type == CatClassifType::themeless ? 0 : 1);
  }
  smoother_ = choice->smoother;
  theme.Set(choice->theme);
  Rebuild();
}

void MapNewCanvas::NewCustomCatClassif(const NewCategoriesPrompt& prompt) {
  if (!variables.empty()) return ThemedCanvas::NewCustomCatClassif(prompt);
  std::optional<ViewVariables> chosen = AskMapVariable(&template_frame, project);
  // The chosen variable is stored only after the prompt has succeeded, so giving up at either
  // dialog leaves `variables` as it was and skips the rebuild.
  if (!chosen || !theme.NewCustomCatClassif(prompt, {}, (*chosen)[0])) return;
  variables = std::move(*chosen);
  Rebuild();
}

ThemeValues MapNewCanvas::ValuesToClassify() const {
  if (smoother_.IsOn()) return smoother_.Samples(variables);
  if (!variables.empty()) return ThemedCanvas::ValuesToClassify();
  // Without a variable each record counts as 0, which still gives one sample of `num_obs` values
  // to classify.
  return {{GenUtils::SortSample(std::vector<double>(num_obs))}};
}

void MapNewCanvas::SaveRates() {
  if (!smoother_.IsOn()) {
    wxMessageBox("No rates currently calculated to save.", "Information", wxOK | wxICON_INFORMATION,
                 &template_frame);
    return;
  }
  // Only the step on show is saved. RatesAt returns nothing when a base value of that step is not
  // positive, and the theme's status then supplies the message.
  const std::optional<Rates> rates = smoother_.RatesAt(variables, variables.Step());
  if (!rates) return UserMessages::Error(theme.status().error);
  // The entry points into `rates`, which therefore has to live until the modal dialog has closed.
  const SaveToTableEntry entry{.dbl_vals = &rates->values,
                               .undefined = &rates->undefined,
                               .label = "Rate",
                               .default_name = smoother_.traits().field_name};
  SaveToTableDlg(&template_frame, project, "Save Rates - " + RateName(), {entry},
                 variables.ShownPeriod())
      .ShowModal();
}

wxString MapNewCanvas::RateName() const {
  return variables.GetNameWithTime(0) + " over " + variables.GetNameWithTime(1);
}

wxString MapNewCanvas::GetCanvasTitle() const {
  const wxString name = smoother_.IsOn() ? smoother_.traits().title_prefix + RateName()
                                         : variables.GetNameWithTime(0);
  if (theme.type() == CatClassifType::themeless) return "Map";
  if (theme.type() == CatClassifType::excess_risk) return "Excess Risk Map: " + name;
  return theme.Heading(name);
}

// The shapes.

void MapNewCanvas::PopulateCanvas() {
  // There are three cases. A step without valid categories shows no shapes. When there are none
  // yet, or they were cleared by such a step, they are made from the project. Otherwise the
  // existing shapes still fit, since a theme changes colours and not outlines, and it is enough to
  // invalidate the layers and leave early.
  if (!theme.status().valid) {
    ClearShapes();
  } else if (selectable_shps.empty()) {
    CreateShapesFromProject();
    CreateOverlays();
  } else {
    return InvalidateLayers();
  }
  ResizeSelectableShps();
}

void MapNewCanvas::CreateOverlays() {
  ProjectGeometry& geometry = project.GetGeometry();
  // Both lists are rebuilt from the flags on each call, so toggling one kind neither duplicates
  // nor loses the others.
  overlays.clear();
  underlays.clear();
  if (display_mean_centers_) {
    overlays.push_back(
        Outlines<MyPoint>(LocatedPoints(geometry, CenterKind::mean_center), kMeanCenterColor));
  }
  if (display_centroids_) {
    overlays.push_back(
        Outlines<MyPoint>(LocatedPoints(geometry, CenterKind::centroid), kCentroidColor));
  }
  if (display_voronoi_diagram_) {
    underlays.push_back(Outlines<MyPolygon>(geometry.GetVoronoiPolygons().rings, kThiessenColor));
  }
}

void MapNewCanvas::Toggle(bool& display) {
  display = !display;
  // With no valid categories only the flag changes; PopulateCanvas calls CreateOverlays when it
  // makes the shapes again.
  if (!theme.status().valid) return;
  CreateOverlays();
  ResizeSelectableShps();
}

void MapNewCanvas::DisplayMeanCenters() { Toggle(display_mean_centers_); }

void MapNewCanvas::DisplayCentroids() { Toggle(display_centroids_); }

void MapNewCanvas::DisplayVoronoiDiagram() {
  const wxBusyCursor busy;
  Toggle(display_voronoi_diagram_);
  // SetCheckMarks uses this answer to enable the command that saves the duplicates.
  voronoi_diagram_duplicates_exist_ = project.GetGeometry().HasDuplicatePoints();
}

void MapNewCanvas::OnSaveVoronoiToShapefile() {
  SaveVoronoiToShapefile(project, &template_frame);
  voronoi_diagram_duplicates_exist_ = project.GetGeometry().HasDuplicatePoints();
}

void MapNewCanvas::SetCheckMarks(wxMenu& menu) const {
  ThemedCanvas::SetCheckMarks(menu);
  // `kSmoothings` has no row for `no_smoothing`, so a map without rates ends up with all of these
  // items unchecked.
  for (const SmoothingTraits& smoothing : kSmoothings) {
    CheckMenuItems(menu, {{smoothing.item, smoothing.type == smoother_.type}});
  }
  CheckMenuItems(menu, {{"ID_DISPLAY_MEAN_CENTERS", display_mean_centers_},
                        {"ID_DISPLAY_CENTROIDS", display_centroids_},
                        {"ID_DISPLAY_VORONOI_DIAGRAM", display_voronoi_diagram_}});

  // Centres are offered for layers that are not points, Thiessen polygons for point layers only.
  const std::pair<const char*, bool> enabled[] = {
      {"ID_DISPLAY_MEAN_CENTERS", !IsPointMap()},
      {"ID_DISPLAY_CENTROIDS", !IsPointMap()},
      {"ID_DISPLAY_VORONOI_DIAGRAM", IsPointMap()},
      {"ID_SAVE_VORONOI_TO_SHAPEFILE", IsPointMap()},
      {"ID_SAVE_VORONOI_DUPS_TO_TABLE", voronoi_diagram_duplicates_exist_},
  };
  for (const auto& [name, enable] : enabled) {
    GeneralWxUtils::EnableMenuItemInMenu(&menu, XRCID(name), enable);
  }
}
