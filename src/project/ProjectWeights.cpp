/*
 * Builds neighbour weights for a project, writes them to a weights file, and reads such files back
 * into the project. CheckIdUnique and AddIdColumn prepare the id column, which has to be in place
 * before CreateWeightsFile looks it up by name. Creation splits on the weights type: distance
 * settings go through BuildGwt and SaveGwt, contiguity settings through BuildGal and SaveGal.
 * Creating a file does not make its weights current; that takes a call of OpenWeightsFile, which
 * turns either format into a GalArray for the weights manager.
 */
#include "project/ProjectWeights.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "io/DbfFieldRules.h"
#include "table/ColumnIds.h"
#include "util/FileNames.h"
#include "util/UserMessages.h"
#include "weights/DistanceBand.h"
#include "weights/NearestNeighbors.h"
#include "weights/PolygonContiguity.h"
#include "weights/RowsById.h"
#include "weights/WeightsReader.h"
#include "weights/WeightsWriter.h"

namespace {

/// Empty unless there is a numeric column of that name.
std::vector<std::int64_t> IdsOf(const DbfGridTableBase& table, const wxString& id_name) {
  const int col = table.FindColId(id_name);
  if (col == DbfGridTableBase::kNoColumn) return {};
  return table.Column(col).GetInt64Vec();
}

std::optional<GwtArray> BuildGwt(const WeightsSettings& settings) {
  if (settings.type == WeightsType::k_nearest) {
    return BuildKnnGwt(settings.points, settings.num_neighbors, settings.metric);
  }
  // A threshold of 0 or less becomes the smallest normal float, about 1.2e-38, so the band keeps a
  // positive width. A threshold of 2.5 is built as 2.500025.
  const double threshold =
      settings.threshold > 0 ? settings.threshold : std::numeric_limits<float>::min();
  return BuildDistanceBandGwt(settings.points, threshold * kThresholdFactor, settings.metric);
}

std::optional<GalArray> BuildFirstOrder(Project& project, Contiguity contiguity) {
  if (project.main_data.header.shape_type != Shapefile::POINT) {
    // The shapes shown, whatever has become of the files that they were read from.
    return PolygonContiguity(project.main_data, contiguity);
  }
  ProjectGeometry& geometry = project.GetGeometry();
  return contiguity == Contiguity::rook ? geometry.GetVoronoiRookNeighborMap()
                                        : geometry.GetVoronoiQueenNeighborMap();
}

// Takes any type but rook as queen, so distance types have to be turned away before the call.
std::optional<GalArray> BuildGal(Project& project, const WeightsSettings& settings) {
  std::optional<GalArray> gal = BuildFirstOrder(
      project, settings.type == WeightsType::rook ? Contiguity::rook : Contiguity::queen);
  // First-order neighbours are the answer themselves, so `lower_orders` matters only for other
  // orders. A failed first step is passed on as nothing.
  if (!gal || settings.order == 1) return gal;
  return HigherOrderContiguity(settings.order, *gal, settings.lower_orders);
}

}  // namespace

bool IsGwtType(WeightsType type) {
  return type == WeightsType::threshold_distance || type == WeightsType::k_nearest;
}

bool CheckIdUnique(const DbfGridTableBase& table, const wxString& id_name) {
  // A missing id would be written as 0.
  if (const int col = table.FindColId(id_name); col != DbfGridTableBase::kNoColumn) {
    // Comes before the duplicate test: two empty ids would both read as 0 and be reported as
    // duplicates.
    if (const std::optional<wxString> problem = MissingIdsProblem(table.Column(col))) {
      UserMessages::Notice(id_name + *problem + ".  Please choose a different ID Variable.");
      return false;
    }
  }
  if (RowsById::Of(IdsOf(table, id_name))) return true;
  UserMessages::Notice(id_name + " has duplicate values.  Please choose a different ID Variable.");
  return false;
}

bool AddIdColumn(DbfGridTableBase& table, const wxString& name) {
  constexpr int kLength = 18;
  if (!IsValidDbfFieldName(name)) {
    UserMessages::Error("Error: \"" + name +
                        "\" is an invalid variable name.  A valid variable name is between one and "
                        "ten characters long.  The first character must be alphabetic, and the "
                        "remaining characters can be either alphanumeric or underscores.");
    return false;
  }
  // The table itself refuses the name of a time field, which is no column.
  if (table.ColNameExists(name) ||
      !table.InsertCol(0, {.name = name, .type = ColType::integer, .field_len = kLength})) {
    UserMessages::Error("Variable name \"" + name +
                        "\" already exists. Please choose a different name.");
    return false;
  }

  std::vector<std::int64_t> ids(table.GetNumberRows());
  std::iota(ids.begin(), ids.end(), 1);
  // Position 0 is where InsertCol has just put the new column; a table of 3 rows gets 1, 2, 3.
  table.Column(0).SetFromInt64Vec(ids);
  table.RefreshView();
  return true;
}

// The handler covers the whole body, so running out of memory gives `not_built` even while saving.
WeightsOutcome CreateWeightsFile(Project& project, const WeightsSettings& settings,
                                 const wxString& path, wxString* error) try {
  // Shared by both formats. An empty optional means that the build failed, and then nothing is
  // saved and `error` stays untouched.
  const auto write = [&](const auto& weights, auto save) {
    if (!weights) return WeightsOutcome::not_built;
    const bool saved = save(*weights, project.GetMainFullPath(), path, settings.id_name,
                            IdsOf(*project.GetGridBase(), settings.id_name), error);
    return saved ? WeightsOutcome::written : WeightsOutcome::not_written;
  };
  if (IsGwtType(settings.type)) return write(BuildGwt(settings), SaveGwt);

  const std::optional<GalArray> gal = BuildGal(project, settings);
  // An empty array is still a value, so `write` would pass it on to SaveGal; for points it has to
  // be caught first.
  if (gal && gal->empty() && project.main_data.header.shape_type == Shapefile::POINT) {
    return WeightsOutcome::no_thiessen_neighbors;
  }
  return write(gal, SaveGal);
} catch (const std::bad_alloc&) {
  return WeightsOutcome::not_built;
}

bool IsWeightsFileName(const wxString& path) {
  const wxString extension = GenUtils::GetFileExt(path).Lower();
  return extension == "gal" || extension == "gwt";
}

bool OpenWeightsFile(Project& project, const wxString& path, bool is_default) {
  if (!IsWeightsFileName(path)) {
    UserMessages::Notice("Error: Wrong file extension");
    return false;
  }
  const bool is_gal = GenUtils::GetFileExt(path).Lower() == "gal";
  // Past the extension test, what is not GAL is GWT.
  const auto read = is_gal ? WeightUtils::ReadGal : WeightUtils::ReadGwtAsGal;
  std::optional<GalArray> gal = read(path, *project.GetGridBase());
  return gal && project.GetWeightsManager()->AddWeight(
                    std::make_shared<GalWeight>(path, std::move(*gal)), is_default);
}
