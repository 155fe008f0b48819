#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

#include "io/ShapefileModel.h"
#include "project/Project.h"

// Each function that writes replaces its files together or not at all. After a failure the user has
// been told, and the project is as it was.

/// Whether the layer's main file and index still hold the shapes shown, so that the table may be
/// written to `table_path` beside them. Tells the user when they do not. Reads both files whole.
[[nodiscard]] bool ShapesOnDiskAsShown(const Project& project, const wxString& table_path);

/// Where a save writes the project's table file `path`: that file, or where it leads as a link that
/// stays in its folder, or leads into the folder of the layer's main file or of the file that that
/// leads to, as into a data store. Nothing, and the user told which link it is, where it leads
/// anywhere else: a folder that someone sent may hold a link to any file of the user's.
[[nodiscard]] std::optional<wxString> TablePathToSave(const Project& project, const wxString& path);

/// Writes the table, or both tables of a space-time project, over the project's own files, as
/// `TablePathToSave` has them. Refuses when that is a CSV file, or when the shapes on disk are no
/// longer those shown.
[[nodiscard]] bool SaveProject(Project& project);

/// The files that `SaveProjectAs` would replace or remove, other than the project's own: of the
/// table, the time table, the main file and the index, in that order, then the .prj and the .cpg
/// that it writes anew, and the spatial indexes of the shapes that it replaces.
std::vector<wxString> FilesReplacedBySaveAs(const Project& project, const wxString& chosen_path);

/// Writes the project under the folder and base name of `chosen_path`, where it lives from then on,
/// with the layer's .prj. Removes the spatial indexes there of other shapes.
/// Refuses, as `SaveProject` does, when the shapes on disk are no longer those shown, even where
/// they are the very files that it would write.
[[nodiscard]] bool SaveProjectAs(Project& project, const wxString& chosen_path);

/// Whether a new layer whose files are `paths` leaves every file of the project alone, also where a
/// path leads to one of them through a link. Tells the user which it would replace, and asks for
/// another name, when it would not.
[[nodiscard]] bool SparesProjectFiles(const Project& project, std::span<const wxString> paths);

/// `SparesProjectFiles` for a file that is no layer's, such as a table, weights, a picture or a
/// report.
[[nodiscard]] bool SparesProjectFile(const Project& project, const wxString& path);

/// `SparesProjectFiles` for the files that `ExportLayer` would write.
[[nodiscard]] bool SparesProjectFiles(const Project& project, const wxString& chosen_path);

/// The files that `ExportLayer` would replace or remove, in the order of `FilesReplacedBySaveAs`.
std::vector<wxString> FilesReplacedByExport(const Project& project, const wxString& chosen_path);

/// Writes other shapes, one for each observation, with the project's table and the layer's .prj as
/// a new layer, and removes any spatial index there. The project keeps its names and its unsaved
/// changes. Refuses to replace the project's own files.
[[nodiscard]] bool ExportLayer(const Project& project, const Shapefile::Index& index,
                               const Shapefile::Main& main, const wxString& chosen_path);
