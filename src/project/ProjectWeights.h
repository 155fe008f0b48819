#pragma once

#include <wx/string.h>

#include "project/Project.h"
#include "util/Box.h"
#include "util/Coordinates.h"
#include "weights/Contiguity.h"

// Making and opening the weights files of a project.

enum class WeightsType { threshold_distance, k_nearest, rook, queen };

/// A band is built this much wider than its threshold, which the user may have read off rounded.
inline constexpr double kThresholdFactor = 1.00001;

struct WeightsSettings {
  WeightsType type;
  wxString id_name;  ///< Of a column that passes `CheckIdUnique`.

  // Rook and queen.
  int order = 1;
  LowerOrders lower_orders = LowerOrders::excluded;

  // The other two.
  Coordinates points{};
  DistanceMetric metric = DistanceMetric::euclidean;
  double threshold = 0;  ///< At 0 or below, only points that coincide are neighbours.
  int num_neighbors = 0;
};

enum class WeightsOutcome { written, not_written, not_built, no_thiessen_neighbors };

/// Whether the weights come from distances, and go into a GWT file rather than a GAL file.
bool IsGwtType(WeightsType type);

/// Whether the integer column has no value twice. Tells the user when it has.
[[nodiscard]] bool CheckIdUnique(const DbfGridTableBase& table, const wxString& id_name);

/// Inserts an integer column of 1 to n as the first of the table. Tells the user of a name that is
/// invalid or taken.
[[nodiscard]] bool AddIdColumn(DbfGridTableBase& table, const wxString& name);

/// Builds the weights and writes them to `path`, which has the extension of their type. Tells the
/// user nothing, but gives the reason why the file was not written to `error` when there is one.
/// Contiguity is that of the project's polygons, or of its points' Thiessen polygons.
[[nodiscard]] WeightsOutcome CreateWeightsFile(Project& project, const WeightsSettings& settings,
                                               const wxString& path, wxString* error = nullptr);

/// Whether the extension is that of a GAL or a GWT file, in either case.
bool IsWeightsFileName(const wxString& path);

/// Reads a GAL or GWT file, as its extension says, and makes it the project's current weights.
/// After a failure the user has been told, and the project is as it was.
[[nodiscard]] bool OpenWeightsFile(Project& project, const wxString& path, bool is_default);
