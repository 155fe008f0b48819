/*
 * Decides which menu items and tools can be chosen in the present state of the project.
 * ProjectState::Of condenses a project into four flags, IsMet tests one need against them, and
 * ApplyCommandRules walks the two tables and sets menu bar and toolbar to the answers. Nothing is
 * remembered between calls, so it has to run again whenever one of the flags may have changed.
 */
#include "app/CommandRules.h"

#include <vector>

#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "ui/GeneralWxUtils.h"

namespace {

enum class Needs { no_project, project, shapes, table_only, space_time, plain_table, changes };

bool IsMet(Needs needs, const ProjectState& project) {
  switch (needs) {
    case Needs::no_project: return !project.is_open;
    case Needs::project: return project.is_open;
    case Needs::shapes: return project.has_shapes;
    // is_open is tested too, since has_shapes is also false when no project is open; without it
    // the command would be on with nothing to act on. The same goes for plain_table.
    case Needs::table_only: return project.is_open && !project.has_shapes;
    case Needs::space_time: return project.is_space_time;
    case Needs::plain_table: return project.is_open && !project.is_space_time;
    case Needs::changes: return project.can_save;
  }
  return false;
}

/// Every item of a menu, before the rules for single commands.
const struct {
  const char* menu;
  Needs needs;
} kMenuRules[] = {
    {"Table", Needs::project},
    {"Map", Needs::shapes},
};

/// A command is an item of `menu`, a tool, or both. One without a rule is always enabled.
const struct {
  const char* menu;
  Needs needs;
  std::vector<const char*> commands;
} kCommandRules[] = {
    {"File",
     Needs::no_project,
     {"ID_OPEN_CHOICES", "ID_OPEN_SHAPE_FILE", "ID_OPEN_TABLE_ONLY", "ID_OPEN_SPACE_TIME_SHAPEFILE",
      "ID_OPEN_SPACE_TIME_TABLE_ONLY"}},
    {"File", Needs::project, {"ID_CLOSE_ALL", "ID_SAVE_AS_PROJECT"}},
    {"File", Needs::changes, {"ID_SAVE_PROJECT"}},

    {"Tools",
     Needs::project,
     {"ID_TOOLS_WEIGHTS_OPEN", "ID_TOOLS_WEIGHTS_CREATE", "ID_CONNECTIVITY_HIST_VIEW",
      "ID_EXPORT_TO_CSV_FILE"}},
    {"Tools", Needs::table_only, {"ID_POINTS_FROM_TABLE"}},

    {"Table",
     Needs::project,
     {"IDM_NEW_TABLE", "ID_SET_DEFAULT_VARIABLE_SETTINGS", "ID_SHOW_DATA_MOVIE",
      "ID_SHOW_CAT_CLASSIF"}},
    {"Table", Needs::space_time, {"ID_SHOW_TIME_CHOOSER"}},
    {"Table", Needs::plain_table, {"ID_NEW_TABLE_MERGE_TABLE_DATA"}},

    {"Map", Needs::shapes, {"ID_MAP_CHOICES", "ID_SHOW_CARTOGRAM_NEW_VIEW"}},

    {"Explore",
     Needs::project,
     {"IDM_HIST", "IDM_BOX", "IDM_SCATTERPLOT", "IDM_BUBBLECHART", "IDM_3DP", "IDM_PCP",
      "ID_COND_PLOT_CHOICES", "ID_SHOW_CONDITIONAL_HIST_VIEW", "ID_SHOW_CONDITIONAL_SCATTER_VIEW"}},
    {"Explore", Needs::shapes, {"ID_SHOW_CONDITIONAL_MAP_VIEW"}},

    {"Space", Needs::project, {"ID_MORAN_MENU", "IDM_MSPL", "IDM_GMORAN", "IDM_MORAN_EBRATE"}},
    {"Space",
     Needs::shapes,
     {"ID_LISA_MENU", "IDM_UNI_LISA", "IDM_MULTI_LISA", "IDM_LISA_EBRATE", "IDM_GETIS_ORD"}},
};

}  // namespace

ProjectState ProjectState::Of(const Project* project) {
  if (!project) return {};
  const DbfGridTableBase& table = *project->GetGridBase();
  // A changed table that may not be saved in place gives can_save false, so Save stays off while
  // Save As, which needs just an open project, is on.
  return {.is_open = true,
          .has_shapes = !project->IsTableOnlyProject(),
          .is_space_time = table.IsSpaceTime(),
          .can_save = table.ChangedSinceLastSave() && project->IsSaveInPlaceAllowed()};
}

void ApplyCommandRules(wxFrame& main_window, const ProjectState& project) {
  using namespace GeneralWxUtils;
  wxMenuBar* bar = main_window.GetMenuBar();

  // Whole menus come first, because this overwrites the state of single items. For an open project
  // without time, Table is enabled as a whole, and ID_SHOW_TIME_CHOOSER is then switched off again
  // below.
  for (const auto& [menu, needs] : kMenuRules) EnableMenuAll(bar, menu, IsMet(needs, project));

  for (const auto& [menu, needs, commands] : kCommandRules) {
    const bool enable = IsMet(needs, project);
    for (const char* command : commands) {
      EnableMenuItemByTitle(bar, menu, XRCID(command), enable);
      // The table does not say whether a name is an item or a tool, so both are set; EnableTool
      // ignores an id that the toolbar lacks.
      main_window.GetToolBar()->EnableTool(XRCID(command), enable);
    }
  }

  SetMenuItemText(FindMenu(bar, "Table"), XRCID("ID_SPACE_TIME_TOOL"),
                  project.is_space_time ? "Space-Time Variable Creation Tool"
                                        : "Convert to Space-Time Project");
}
