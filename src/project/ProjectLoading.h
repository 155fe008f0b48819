#pragma once

#include <memory>

#include <wx/string.h>

#include "project/Project.h"

/// A project, or what to tell the user instead.
struct LoadedProject {
  std::unique_ptr<Project> project;
  wxString error;  ///< The whole text for an error box.
};

/// The two tables of a space-time project, and the fields that join them.
struct SpaceTimeSource {
  wxString space_path;
  wxString time_path;
  int space_id_field = 0;       ///< In the space table.
  int time_space_id_field = 0;  ///< In the time table.
  int time_field = 0;
  bool with_shapes = false;  ///< The space table is that of a layer.
};

// Each reads the very path that it is given. A layer's other files may have their extensions in
// either case.
LoadedProject LoadShapefileProject(const wxString& shp_path);
LoadedProject LoadDbfProject(const wxString& path);
LoadedProject LoadCsvProject(const wxString& path, bool first_line_has_names);
LoadedProject LoadSpaceTimeProject(const SpaceTimeSource& source);

/// What to tell the user when a CSV reader has failed for that reason.
wxString CsvLoadError(const wxString& reason);
