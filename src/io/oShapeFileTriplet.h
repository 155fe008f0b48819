#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "io/ShapeFileHdr.h"
#include "io/oDBF.h"
#include "io/oShapeFile.h"
#include "util/StagedFiles.h"

/// Writes the .shp, .shx and .dbf of a new layer: a shape, then the fields of its row, and so on.
/// Nothing needs checking until `Close`. Without that, the old files stay as they were. With it,
/// the files that described another layer of that name go: its spatial index, and its coordinate
/// system and code page, since the new layer has neither. Where the main file's name is a link, the
/// files go beside the file that it leads to; a link among them is replaced by a plain file.
class oShapeFileTriplet {
 public:
  /// The base name of the files that a layer written at `base_name` has, as the main file's links
  /// lead.
  static wxString FollowedBaseName(const wxString& base_name);

  /// `fBox` stands in the headers until the first shape replaces it.
  oShapeFileTriplet(const wxString& base_name, const Box& fBox, std::vector<DBF_field> fields,
                    Shapefile::ShapeType type);
  /// With the one field of `MakeNumericFieldArray`.
  oShapeFileTriplet(const wxString& base_name, const Box& fBox, const wxString& id_name,
                    Shapefile::ShapeType type);

  /// The shape must be of the layer's type, which has no z or m values.
  oShapeFileTriplet& WriteShape(const AbstractShape& shape);

  oShapeFileTriplet& WriteDbfInt(std::int64_t value);
  oShapeFileTriplet& WriteDbfDouble(double value);
  oShapeFileTriplet& WriteDbfText(std::string_view bytes);
  oShapeFileTriplet& WriteDbfString(const wxString& text);

  /// After the last shape, this overrides the extent of the shapes.
  void SetBoundingBox(const Box& box) { head_.SetBoundingBox(box); }

  /// Puts all three files in place, or none. To be called once.
  [[nodiscard]] bool Close();

  /// What went wrong, for the user. Empty while nothing has.
  wxString Error() const { return files_.Error(); }

 private:
  StagedFiles files_;
  oDBF table_;
  oShapeFile main_;
  oShapeFile index_;
  ShapeFileHdr head_;
  int num_records_ = 0;
};

/// Of the files that a layer written at `base_name` replaces or removes, those that exist: its
/// main file, index and table, then those of `ExistingSpatialIndexes` and `ExistingPrjAndCpg`.
std::vector<wxString> FilesReplacedByTriplet(const wxString& base_name);
