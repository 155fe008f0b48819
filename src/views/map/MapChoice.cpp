/*
 * Asks the user for everything a map needs and returns it as one value, or nothing when a required
 * dialog is cancelled. AskThemeMap and AskRateMap collect variables, weights and theme in turn,
 * and both finish with the number of classes. No map is touched here, so a caller can drop an
 * empty result and stay as it was.
 */
#include "views/map/MapChoice.h"

#include "dialogs/variables/NumberEntryDlgs.h"
#include "dialogs/variables/VariableSettingsDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"

namespace {

ViewVariables Read(const Project& project, const ChosenVariables& chosen) {
  return ViewVariables(*project.GetGridBase(), chosen.var_info, chosen.col_ids);
}

ThemeChoice WithNumClasses(wxWindow* parent, ThemeChoice theme) {
  theme.num_classes =
      CatClassification::PromptNumClasses(theme.type, MapQuantileDlg::Prompt(parent));
  return theme;
}

}  // namespace

std::optional<ViewVariables> AskMapVariable(wxWindow* parent, Project& project) {
  const auto chosen = VariableSettingsDlg(parent, project, VariableRequest::Numbered(1)).Ask();
  if (!chosen) return std::nullopt;
  return Read(project, *chosen);
}

std::optional<MapChoice> AskThemeMap(wxWindow* parent, Project& project, const ThemeChoice& theme,
                                     MapVariable variable) {
  MapChoice choice;
  // A choice with empty `variables` means that none were asked for; a cancelled dialog returns no
  // choice at all.
  if (theme.type != CatClassifType::themeless && variable == MapVariable::ask) {
    choice.variables = AskMapVariable(parent, project);
    if (!choice.variables) return std::nullopt;
  }
  choice.theme = WithNumClasses(parent, theme);
  return choice;
}

std::optional<MapChoice> AskRateMap(wxWindow* parent, Project& project, SmoothingType smoothing) {
  RateSmoother smoother{smoothing};
  // Spatial smoothing reads its neighbours through `gal_weight`, so the weights have to be there
  // before the choice can be returned.
  if (smoother.traits().is_spatial) {
    smoother.gal_weight = GetGalWeight(project, parent);
    if (!smoother.gal_weight) return std::nullopt;
  }

  const bool has_own_theme = smoothing == SmoothingType::excess_risk;
  const auto request = VariableRequest::EventAndBase(
      smoother.traits().dialog_title, has_own_theme ? VariableForm::plain : VariableForm::rate_map);
  const auto chosen = VariableSettingsDlg(parent, project, request).Ask();
  if (!chosen) return std::nullopt;

  // Excess risk brings its own theme, so the one from the dialog counts only for the other rates.
  const CatClassifType theme = has_own_theme ? CatClassifType::excess_risk : chosen->theme;
  return MapChoice{WithNumClasses(parent, {theme}), smoother, Read(project, *chosen)};
}
