#pragma once

class Project;
class wxWindow;

/// Offers to save the ids of duplicate points, if there are any, and only once in a project.
void WarnDuplicateThiessenPolygons(Project& project, wxWindow* parent);

/// Does nothing when there are none.
void SaveVoronoiDupsToTable(Project& project, wxWindow* parent);
