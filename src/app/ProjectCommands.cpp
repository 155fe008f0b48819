/*
 * Carries out the commands that act on an open project: dialogs on its table and weights,
 * conversions of the project, and the opening of views. BindProjectCommands connects the entries
 * of the tables to the main window by resource name; when a command arrives, the open project is
 * looked up and passed to the handler. A view handler asks for its variables, gets them or
 * nothing, and creates a frame from them. Handlers that change the kind of project have the main
 * window renew its menus.
 */
#include "app/ProjectCommands.h"

#include <optional>
#include <tuple>
#include <utility>

#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "app/AutocorrelationCommands.h"
#include "app/ProjectPrompts.h"
#include "dialogs/calculator/FieldNewCalcSheetDlg.h"
#include "dialogs/convert/BoundaryDlgs.h"
#include "dialogs/convert/CreateGridDlg.h"
#include "dialogs/convert/ExportCsvDlg.h"
#include "dialogs/spacetime/CreateSpTmProjectDlg.h"
#include "dialogs/spacetime/DataMovieDlg.h"
#include "dialogs/spacetime/TimeChooserDlg.h"
#include "dialogs/spacetime/TimeVariantImportDlg.h"
#include "dialogs/table/DataViewerAddColDlg.h"
#include "dialogs/table/DataViewerDeleteColDlg.h"
#include "dialogs/table/DataViewerEditFieldPropertiesDlg.h"
#include "dialogs/table/MergeTableDlg.h"
#include "dialogs/table/RangeSelectionDlg.h"
#include "dialogs/table/SaveSelectionDlg.h"
#include "dialogs/variables/PCPDlg.h"
#include "dialogs/variables/VariableSettingsDlg.h"
#include "dialogs/weights/CreatingWeightDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "project/ProjectSaving.h"
#include "table/UndefinedValues.h"
#include "ui/Controls.h"
#include "ui/GeneralWxUtils.h"
#include "ui/MainWindow.h"
#include "util/TraceLogger.h"
#include "util/UserMessages.h"
#include "views/boxplot/BoxNewPlotFrame.h"
#include "views/cartogram/CartogramNewFrame.h"
#include "views/categories/CatClassifFrame.h"
#include "views/conditional/ConditionalHistogramFrame.h"
#include "views/conditional/ConditionalMapFrame.h"
#include "views/conditional/ConditionalScatterPlotFrame.h"
#include "views/framework/ViewMenus.h"
#include "views/histogram/ConnectivityHistFrame.h"
#include "views/histogram/HistogramFrame.h"
#include "views/map/MapNewFrame.h"
#include "views/parallel/PCPNewFrame.h"
#include "views/plot3d/C3DPlotFrame.h"
#include "views/scatter/ScatterNewPlotFrame.h"
#include "views/table/NewTableViewerFrame.h"

namespace {

/// For a dialog that does all its work itself.
template <class Dialog>
void Run(wxWindow* parent, Project& project) {
  // The dialog lives for this one statement and its result is dropped, so it must apply its own
  // changes before it closes. It needs a constructor from a parent and a Project&.
  Dialog(parent, project).ShowModal();
}

void OnSaveProject(wxWindow*, Project& project) {
  // std::ignore marks the result as dropped on purpose. The Save item needs no attention here: the
  // main window's idle handler switches it off once the table no longer counts as changed.
  std::ignore = WhileBusy([&] { return SaveProject(project); });
}

void OnOpenNewTable(wxWindow* parent, Project& project) {
  // Normally found, since opening a project creates its table view, hidden when a map is shown
  // instead. The creation below is a fallback that warns first.
  NewTableViewerFrame* view = NewTableViewerFrame::Of(project);
  if (!view) {
    wxMessageBox(
        "The Table should always be open, although somtimes it is hidden while the project is "
        "open.  This condition has been violated.  Please report this to the program developers.",
        "Warning", wxOK | wxICON_WARNING, parent);
    view = new NewTableViewerFrame(project);
  }
  // The calls cover the ways in which the window can be out of sight: hidden, minimised or behind
  // others. Maximize(false) also returns it to its normal size.
  view->Show();
  view->Iconize(false);
  view->Maximize(false);
  view->Raise();
}

void OnShowCatClassif(wxWindow*, Project& project) { CatClassifFrame::Open(project); }

void OnMoveSelectedToTop(wxWindow*, Project& project) {
  project.GetGridBase()->MoveSelectedToTop();
  project.GetGridBase()->RefreshView();
}

void OnClearSelection(wxWindow*, Project& project) { project.GetGridBase()->ClearSelection(); }

void OnAddNeighborsToSelection(wxWindow* parent, Project& project) {
  if (!TemplateFrame::GetActiveFrame()) return;
  if (!project.GetWeightsManager()->GetCurrentWeight()) GetGalWeight(project, parent);
  project.AddNeighborsToSelection();
}

// The dialogs of this and the next three commands take the table and not the project, so Run does
// not fit them.
void OnAddCol(wxWindow* parent, Project& project) {
  DataViewerAddColDlg(parent, *project.GetGridBase()).ShowModal();
}

void OnDeleteCol(wxWindow* parent, Project& project) {
  DataViewerDeleteColDlg(parent, *project.GetGridBase()).ShowModal();
}

void OnEditFieldProperties(wxWindow* parent, Project& project) {
  DataViewerEditFieldPropertiesDlg(parent, *project.GetGridBase()).ShowModal();
}

void OnMergeTableData(wxWindow* parent, Project& project) {
  MergeTableDlg(parent, *project.GetGridBase()).ShowModal();
}

// The answer is not used here, so any lasting effect has to come from the dialog itself.
void OnSetDefaultVariableSettings(wxWindow* parent, Project& project) {
  VariableSettingsDlg(parent, project, VariableRequest::Numbered(Project::kNumDefaultVars)).Ask();
}

/// Brings the project's one window of that kind to the front, or opens it.
template <class Window>
void ShowSingle(wxWindow*, Project& project) {
  // Window has to offer Of, which gives null when the project has no window of that kind, and a
  // constructor from the project. New and existing windows then take the same path, since a new
  // one has to be shown as well.
  Window* window = Window::Of(project);
  if (!window) window = new Window(project);
  window->Show();
  window->Iconize(false);
  window->Maximize(false);
  window->Raise();
}

/// A project of one period becomes space-time first, and then groups columns into variables.
void OnSpaceTimeTool(wxWindow* parent, Project& project) {
  DbfGridTableBase& table = *project.GetGridBase();
  // Even with one period: a converted project must not be offered the conversion again.
  if (table.IsSpaceTime()) {
    TimeVariantImportDlg(parent, table).ShowModal();
    return;
  }
  // Checked before the dialog opens, so a table with two columns of the same name does not reach
  // the conversion.
  if (const std::optional<wxString> name = table.FindDuplicateColName()) {
    wxMessageBox("Two or more fields share the name " + *name +
                     " in the Table. This is technically not permitted in the DBF standard. "
                     "Please use Table > Edit  Variable Properties to remove all duplicate field "
                     "names then use File > Save to save changes before proceeding.",
                 "Error", wxOK | wxICON_ERROR, parent);
    return;
  }
  if (CreateSpTmProjectDlg(parent, project).ShowModal() == wxID_OK) {
    // The table is space-time after the conversion, so this second call takes the first branch and
    // goes straight on to the grouping of columns. It returns from there, and the menus are then
    // renewed once, below.
    OnSpaceTimeTool(parent, project);
  }
  // The conversion changes what the rules allow: ID_SHOW_TIME_CHOOSER comes on,
  // ID_NEW_TABLE_MERGE_TABLE_DATA goes off and the tool gets its other label. After a cancelled
  // dialog the rules give the same result as before.
  MainWindow::Get()->UpdateToolbarAndMenus();
}

/// A table-only project becomes a layer of points at two of its columns.
void OnPointsFromTable(wxWindow* parent, Project& project) {
  const std::optional<ChosenVariables> chosen =
      VariableSettingsDlg(parent, project, VariableRequest::Numbered(2, "New Map Coordinates"))
          .Ask();
  if (!chosen) return;
  const DbfGridTableBase& table = *project.GetGridBase();
  // An undefined cell would put a point at 0.
  for (int i = 0; i < 2; ++i) {
    // Both columns are checked before the shapes are made, each at the time chosen for it, so a
    // refusal leaves the project as it was.
    if (const std::optional<wxString> error =
            UndefinedValuesError(table, chosen->col_ids[i], chosen->var_info[i].time)) {
      return UserMessages::Error(*error);
    }
  }
  const auto values = [&](int i) {
    return table.GetColDataForTime(chosen->col_ids[i], chosen->var_info[i].time);
  };
  project.CreateShapefileFromPoints(values(0), values(1));
  // The project now has shapes, so the Map menu comes on and ID_POINTS_FROM_TABLE, meant for
  // projects with a table alone, goes off.
  MainWindow::Get()->UpdateToolbarAndMenus();
  new MapNewFrame(project);
}

/// The variables of a new view, or nothing after "Cancel".
std::optional<ViewVariables> AskViewVariables(wxWindow* parent, Project& project,
                                              const VariableRequest& request) {
  std::optional<ChosenVariables> chosen = VariableSettingsDlg(parent, project, request).Ask();
  if (!chosen) return std::nullopt;
  return ViewVariables(*project.GetGridBase(), std::move(chosen->var_info), chosen->col_ids);
}

void OnExploreHist(wxWindow* parent, Project& project) {
  TRACE_MESSAGE("Entering MyFrame::OnExploreHist");
  if (auto variables = AskViewVariables(parent, project, VariableRequest::Numbered(1))) {
    // The pointer is not kept, here and for the other views, because a wx frame is deleted by the
    // toolkit after it has been closed.
    new HistogramFrame(project, std::move(*variables));
  }
  TRACE_MESSAGE("Exiting MyFrame::OnExploreHist");
}

void OnExploreBox(wxWindow* parent, Project& project) {
  if (auto variables = AskViewVariables(parent, project, VariableRequest::Numbered(1))) {
    new BoxNewPlotFrame(project, std::move(*variables));
  }
}

void OnConnectivityHistView(wxWindow* parent, Project& project) {
  TRACE_MESSAGE("Entering MyFrame::OnConnectivityHistView");
  // Tested before the weights, so that an empty table brings the message and no dialog.
  if (project.GetNumRecords() == 0) {
    UserMessages::Error("The table has no rows.");
  } else {
    // The current weights, whether or not they are the default; only without any is the user
    // asked.
    std::shared_ptr<GalWeight> weights = project.GetWeightsManager()->GetCurrentWeight();
    if (!weights) weights = GetGalWeight(project, parent);
    if (weights) new ConnectivityHistFrame(project, *weights);
  }
  TRACE_MESSAGE("Exiting MyFrame::OnConnectivityHistView");
}

void OnExploreScatterNewPlot(wxWindow* parent, Project& project) {
  // One label for each variable. Their order counts: the frame receives the variables in it, so
  // swapping the labels alone would swap what the user means by X and Y.
  const VariableRequest request{"Scatter Plot Variables", {"Independent Var X", "Dependent Var Y"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    new ScatterNewPlotFrame(project, std::move(*variables), /*is_bubble_chart=*/false);
  }
}

void OnExploreBubbleChart(wxWindow* parent, Project& project) {
  // The frame class is that of the scatter plot; two more variables and the flag make it a bubble
  // chart, so the labels and the flag go together.
  const VariableRequest request{"Bubble Chart Variables",
                                {"X-Axis", "Y-Axis", "Bubble Size", "Standard Deviation Color"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    new ScatterNewPlotFrame(project, std::move(*variables), /*is_bubble_chart=*/true);
  }
}

// Two items lead here, ID_SHOW_CONDITIONAL_MAP_VIEW and ID_SHOW_CONDITIONAL_MAP_VIEW_MAP_MENU. The
// first two variables divide the view into cells, and the third is what the cells show.
void OnShowConditionalMapView(wxWindow* parent, Project& project) {
  const VariableRequest request{"Conditional Map Variables",
                                {"Horizontal Cells", "Vertical Cells", "Map Theme"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    new ConditionalMapFrame(project, std::move(*variables));
  }
}

void OnShowConditionalHistView(wxWindow* parent, Project& project) {
  const VariableRequest request{"Conditional Histogram Variables",
                                {"Horizontal Cells", "Vertical Cells", "Histogram Variable"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    new ConditionalHistogramFrame(project, std::move(*variables));
  }
}

void OnShowConditionalScatterView(wxWindow* parent, Project& project) {
  const VariableRequest request{
      "Conditional Scatter Plot Variables",
      {"Horizontal Cells", "Vertical Cells", "Independent Var (x-axis)", "Dependent Var (y-axis)"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    new ConditionalScatterPlotFrame(project, std::move(*variables));
  }
}

void OnShowCartogramNewView(wxWindow* parent, Project& project) {
  const VariableRequest request{"Cartogram Variables", {"Circle Size", "Circle Color"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    CartogramNewFrame::Open(project, std::move(*variables));
  }
}

void OnExplore3DP(wxWindow* parent, Project& project) {
  const VariableRequest request{"3D Scatter Plot Variables", {"X", "Y", "Z"}};
  if (auto variables = AskViewVariables(parent, project, request)) {
    C3DPlotFrame::Open(project, std::move(*variables));
  }
}

void OnExplorePCP(wxWindow* parent, Project& project) {
  // PCPDlg gives the same ChosenVariables as VariableSettingsDlg but is a dialog of its own, so
  // ViewVariables is built here and not through AskViewVariables.
  if (std::optional<ChosenVariables> chosen = PCPDlg(parent, *project.GetGridBase()).Ask()) {
    new PCPNewFrame(project, ViewVariables(*project.GetGridBase(), std::move(chosen->var_info),
                                           chosen->col_ids));
  }
}

/// The map opens without a theme when its dialogs were cancelled.
void OpenMap(Project& project, std::optional<MapChoice> choice) {
  new MapNewFrame(project, std::move(choice).value_or(MapChoice()));
}

// A new project command needs a row here and an item or tool of the same name in the resources,
// and a rule in CommandRules.cpp if it is not to be enabled at all times. XRCID gives an unknown
// name a fresh id instead of failing, so a misspelt one is bound to an id that no item has.
const struct {
  const char* id;
  void (*run)(wxWindow* parent, Project& project);
} kProjectCommands[] = {
    // File.
    {"ID_SAVE_PROJECT", OnSaveProject},
    {"ID_SAVE_AS_PROJECT", AskSaveProjectAs},

    // Tools.
    {"ID_TOOLS_WEIGHTS_OPEN", Run<SelectWeightDlg>},
    {"ID_TOOLS_WEIGHTS_CREATE", Run<CreatingWeightDlg>},
    {"ID_EXPORT_TO_CSV_FILE", Run<ExportCsvDlg>},
    {"ID_POINTS_FROM_TABLE", OnPointsFromTable},
    {"ID_CONNECTIVITY_HIST_VIEW", OnConnectivityHistView},

    // Table.
    {"IDM_NEW_TABLE", OnOpenNewTable},
    {"ID_NEW_TABLE_MOVE_SELECTED_TO_TOP", OnMoveSelectedToTop},
    {"ID_SHOW_CAT_CLASSIF", OnShowCatClassif},
    {"ID_NEW_TABLE_CLEAR_SELECTION", OnClearSelection},
    {"ID_ADD_NEIGHBORS_TO_SELECTION", OnAddNeighborsToSelection},
    {"ID_SAVE_SELECTED_TO_COLUMN", Run<SaveSelectionDlg>},
    {"ID_NEW_TABLE_RANGE_SELECTION", Run<RangeSelectionDlg>},
    {"ID_NEW_TABLE_FIELD_CALCULATION", Run<FieldNewCalcSheetDlg>},
    {"ID_NEW_TABLE_ADD_COLUMN", OnAddCol},
    {"ID_NEW_TABLE_DELETE_COLUMN", OnDeleteCol},
    {"ID_NEW_TABLE_EDIT_FIELD_PROP", OnEditFieldProperties},
    {"ID_NEW_TABLE_MERGE_TABLE_DATA", OnMergeTableData},
    {"ID_SET_DEFAULT_VARIABLE_SETTINGS", OnSetDefaultVariableSettings},
    {"ID_SHOW_TIME_CHOOSER", ShowSingle<TimeChooserDlg>},
    {"ID_SHOW_DATA_MOVIE", ShowSingle<DataMovieDlg>},
    {"ID_SPACE_TIME_TOOL", OnSpaceTimeTool},

    // Space.
    {"IDM_MSPL", OnMoranScatterPlot},
    {"IDM_GMORAN", OnBivariateMoranScatterPlot},
    {"IDM_MORAN_EBRATE", OnMoranEBRate},
    {"IDM_UNI_LISA", OnUniLisa},
    {"IDM_MULTI_LISA", OnMultiLisa},
    {"IDM_LISA_EBRATE", OnLisaEBRate},
    {"IDM_GETIS_ORD", OnGetisOrd},

    // Explore.
    {"IDM_HIST", OnExploreHist},
    {"IDM_BOX", OnExploreBox},
    {"IDM_SCATTERPLOT", OnExploreScatterNewPlot},
    {"IDM_BUBBLECHART", OnExploreBubbleChart},
    {"ID_SHOW_CONDITIONAL_MAP_VIEW", OnShowConditionalMapView},
    {"ID_SHOW_CONDITIONAL_MAP_VIEW_MAP_MENU", OnShowConditionalMapView},
    {"ID_SHOW_CONDITIONAL_HIST_VIEW", OnShowConditionalHistView},
    {"ID_SHOW_CONDITIONAL_SCATTER_VIEW", OnShowConditionalScatterView},
    {"IDM_3DP", OnExplore3DP},
    {"IDM_PCP", OnExplorePCP},

    // Map.
    {"ID_SHOW_CARTOGRAM_NEW_VIEW", OnShowCartogramNewView},
};

/// For a dialog that needs no project, but writes files, which must spare the open project's.
template <class Dialog>
void RunConverter(wxWindow* parent, const Project* open_project) {
  Dialog(parent, open_project).ShowModal();
}

// open_project is null when nothing is open, which is why these commands have a table of their
// own: the handlers above take a reference and are not run without a project.
const struct {
  const char* id;
  void (*run)(wxWindow* parent, const Project* open_project);
} kConverterCommands[] = {
    {"ID_SHAPE_POLYGONS_FROM_GRID", RunConverter<CreateGridDlg>},
    {"ID_SHAPE_POLYGONS_FROM_BOUNDARY", RunConverter<Bnd2ShpDlg>},
    {"ID_SHAPE_TO_BOUNDARY", RunConverter<SHP2ASCDlg>},
};

}  // namespace

// open_project is called anew for each command and not while binding, because the bindings are
// made once, in the constructor of the main window, while projects come and go.
void BindProjectCommands(wxFrame& main_window, Project* (*open_project)()) {
  const auto bind = [&](int id, auto run) {
    // run and open_project are copied, since these parameters are gone when the binding is used;
    // main_window is held by reference, which works because the binding belongs to that window.
    const auto on_command = [&main_window, open_project, run](wxCommandEvent&) {
      // Without an open project the command is dropped silently. An item without a rule stays
      // enabled at all times, so this test is what guarantees the handlers a project to refer to.
      if (Project* project = open_project()) run(&main_window, *project);
    };
    main_window.Bind(wxEVT_MENU, on_command, id);
  };

  for (const auto& command : kProjectCommands) bind(XRCID(command.id), command.run);
  for (const auto& command : kConverterCommands) {
    main_window.Bind(
        wxEVT_MENU,
        [&main_window, open_project, run = command.run](wxCommandEvent&) {
          run(&main_window, open_project());
        },
        XRCID(command.id));
  }
  for (const ThemeItem& item : kThemeItems) {
    // The lambda refers to an element of kThemeItems, so that table must last as long as the
    // window; the same holds for kSmoothings below.
    bind(item.Id("ID_OPEN_MAPANALYSIS_"), [&item](wxWindow* parent, Project& project) {
      OpenMap(project, AskThemeMap(parent, project, {item.theme}));
    });
  }
  for (const SmoothingTraits& smoothing : kSmoothings) {
    const int id = XRCID(smoothing.open_item);
    bind(id, [&main_window, &smoothing, id](wxWindow* parent, Project& project) {
      // The item has ticked itself, though it stands for no state.
      GeneralWxUtils::CheckMenuItem(main_window.GetMenuBar(), id, false);
      OpenMap(project, AskRateMap(parent, project, smoothing.type));
    });
  }
}
