/*
 * Runs the spatial autocorrelation commands from the questions to the windows. The handlers go
 * through AskRequest, which collects variables and weights and refuses undefined values, and
 * nothing is computed before the last dialog is answered. The answers then go to one coordinator,
 * a LisaCoordinator or a GStatCoordinator, which the windows opened at the end share. Cancelling
 * at any step ends the command with nothing opened. A handler fixes both the number of variables
 * and the type of statistic, so the two must be changed together.
 */
#include "app/AutocorrelationCommands.h"

#include <memory>
#include <optional>

#include <wx/utils.h>

#include "analysis/autocorrelation/GStatCoordinator.h"
#include "analysis/autocorrelation/LisaCoordinator.h"
#include "dialogs/autocorrelation/MapChoiceDlgs.h"
#include "dialogs/variables/VariableSettingsDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "table/UndefinedValues.h"
#include "util/UserMessages.h"
#include "views/autocorrelation/GetisOrdMapNewView.h"
#include "views/autocorrelation/LisaMapNewView.h"
#include "views/autocorrelation/LisaScatterPlotView.h"

namespace {

struct Request {
  ChosenVariables variables;
  std::shared_ptr<GalWeight> weights;
};

/// Nothing when a dialog was cancelled.
std::optional<Request> AskRequest(wxWindow* parent, Project& project,
                                  const VariableRequest& variables) {
  // The variables come before the weights, so a choice refused for undefined values does not cost
  // the user a second dialog.
  std::optional<ChosenVariables> chosen = VariableSettingsDlg(parent, project, variables).Ask();
  if (!chosen) return std::nullopt;
  // The statistics would take an undefined value for 0.
  if (const std::optional<wxString> error =
          UndefinedValuesError(*project.GetGridBase(), chosen->var_info, chosen->col_ids)) {
    UserMessages::Error(*error);
    return std::nullopt;
  }
  std::shared_ptr<GalWeight> weights = GetGalWeight(project, parent);
  if (!weights) return std::nullopt;
  return Request{std::move(*chosen), std::move(weights)};
}

Owned<LisaCoordinator> NewLisa(Project& project, const Request& request, LisaType type,
                               bool calc_significances) {
  // The busy cursor lasts as long as this object: it covers the construction below and is gone
  // before the caller opens a window.
  const wxBusyCursor busy;
  return MakeOwned<LisaCoordinator>(request.weights, *project.GetGridBase(),
                                    request.variables.var_info, request.variables.col_ids, type,
                                    calc_significances);
}

void OpenMoranScatterPlot(wxWindow* parent, Project& project, const VariableRequest& variables,
                          LisaType type) {
  const std::optional<Request> request = AskRequest(parent, project, variables);
  if (!request) return;
  // No significances are asked for here, as no significance or cluster map will be opened on this
  // coordinator.
  const Owned<LisaCoordinator> lisa = NewLisa(project, *request, type, false);
  new LisaScatterPlotFrame(project, *lisa);
}

void OpenLisa(wxWindow* parent, Project& project, const VariableRequest& variables, LisaType type) {
  const std::optional<Request> request = AskRequest(parent, project, variables);
  if (!request) return;
  // Asked before the coordinator is built: with no window ticked there is nothing to compute for.
  const std::optional<LisaWindows> windows = LisaWhat2OpenDlg(parent).Ask();
  if (!windows || !windows->Any()) return;
  // The engine lives on with the windows that observe it.
  const Owned<LisaCoordinator> lisa = NewLisa(project, *request, type, true);
  if (windows->open_moran_scatter) new LisaScatterPlotFrame(project, *lisa);
  // The flag picks the map: true gives the cluster map, false the significance map, both from the
  // same coordinator.
  if (windows->open_cluster_map) new LisaMapNewFrame(project, *lisa, true);
  if (windows->open_sig_map) new LisaMapNewFrame(project, *lisa, false);
}

}  // namespace

void OnMoranScatterPlot(wxWindow* parent, Project& project) {
  OpenMoranScatterPlot(parent, project, VariableRequest::Numbered(1), LisaType::univariate);
}

void OnBivariateMoranScatterPlot(wxWindow* parent, Project& project) {
  OpenMoranScatterPlot(parent, project, VariableRequest::Numbered(2), LisaType::bivariate);
}

void OnMoranEBRate(wxWindow* parent, Project& project) {
  OpenMoranScatterPlot(
      parent, project,
      VariableRequest::EventAndBase("Empirical Bayes Rate Standardization Variables"),
      LisaType::eb_rate);
}

void OnUniLisa(wxWindow* parent, Project& project) {
  OpenLisa(parent, project, VariableRequest::Numbered(1), LisaType::univariate);
}

void OnMultiLisa(wxWindow* parent, Project& project) {
  OpenLisa(parent, project, VariableRequest::Numbered(2), LisaType::bivariate);
}

void OnLisaEBRate(wxWindow* parent, Project& project) {
  OpenLisa(
      parent, project,
      VariableRequest::EventAndBase("Rates Variable Settings", VariableForm::standardized_rate),
      LisaType::eb_rate);
}

void OnGetisOrd(wxWindow* parent, Project& project) {
  const std::optional<Request> request = AskRequest(parent, project, VariableRequest::Numbered(1));
  if (!request) return;
  const std::optional<GetisOrdMaps> maps = GetisOrdChoiceDlg(parent).Ask();
  if (!maps || !maps->Any()) return;
  Owned<GStatCoordinator> gstat;
  {
    // The inner block ends the busy cursor before the maps open, which is why gstat is declared
    // outside it and assigned here.
    const wxBusyCursor busy;
    gstat = MakeOwned<GStatCoordinator>(request->weights, *project.GetGridBase(),
                                        request->variables.var_info, request->variables.col_ids,
                                        maps->row_standardize);
  }
  // The type is both the index into the ticked maps and the kind of map to draw, so the order of
  // opening is free to differ from the numbering.
  for (const int type : GetisOrdMaps::kOpeningOrder) {
    if (maps->by_type[type]) new GetisOrdMapNewFrame(project, *gstat, type);
  }
}
