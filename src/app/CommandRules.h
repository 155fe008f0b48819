#pragma once

#include <wx/frame.h>

#include "project/Project.h"

/// What decides which commands can be chosen. All false while no project is open.
struct ProjectState {
  bool is_open = false;
  bool has_shapes = false;
  bool is_space_time = false;
  bool can_save = false;  ///< The table has changed, and may be saved in place.

  /// `project` may be null.
  static ProjectState Of(const Project* project);
};

/// Enables, disables and relabels the main window's menu items and tools to suit `project`.
void ApplyCommandRules(wxFrame& main_window, const ProjectState& project);
