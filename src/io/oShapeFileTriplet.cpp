/*
 * Writes the three files of a layer side by side into one set, which Close commits as a whole.
 * WriteShape adds a record to the main file and the index, and the table's values must follow in
 * the order of its fields, one row for each shape. The final headers wait until Close, when the
 * number of records is known. Failures collect in the set, so calls can be chained without checks.
 */
#include "io/oShapeFileTriplet.h"

#include <utility>

#include "io/AbstractShape.h"
#include "io/LayerSidecars.h"
#include "util/FileNames.h"

wxString oShapeFileTriplet::FollowedBaseName(const wxString& base_name) {
  const wxString shp = GenUtils::SiblingFile(base_name, "shp");
  const wxString end = GenUtils::FollowLinks(shp);
  // An unlinked name is returned as it was given, so following a name twice does no harm.
  return end == shp ? base_name : end;
}

oShapeFileTriplet::oShapeFileTriplet(const wxString& base_name, const Box& fBox,
                                     std::vector<DBF_field> fields, Shapefile::ShapeType type)
    : table_(files_, FollowedBaseName(base_name), std::move(fields), /*num_records=*/0),
      main_(files_, FollowedBaseName(base_name), "shp"),
      index_(files_, FollowedBaseName(base_name), "shx"),
      head_(type) {
  // A caller's starting box need not be finite, so it is left out of the provisional headers.
  main_.WriteHeader(head_);
  index_.WriteHeader(head_);
  head_.SetBoundingBox(fBox);
  const wxString shp = main_.GetFileName();
  // These removals belong to the set like the new files.
  RemoveWith(files_, ExistingSpatialIndexes(shp));
  RemoveWith(files_, ExistingPrjAndCpg(shp));
}

oShapeFileTriplet::oShapeFileTriplet(const wxString& base_name, const Box& fBox,
                                     const wxString& id_name, Shapefile::ShapeType type)
    : oShapeFileTriplet(base_name, fBox, MakeNumericFieldArray(id_name, 1), type) {}

oShapeFileTriplet& oShapeFileTriplet::WriteShape(const AbstractShape& shape) {
  // Taken before AddShape, which adds the shape to the file length. The first record is at word
  // 50; after a point of 4 + 10 words the next is at 64.
  const std::int32_t offset = head_.FileLength();
  if (!head_.AddShape(shape)) {
    files_.Fail(Shapefile::TooLargeError(main_.GetFileName()));
    return *this;
  }
  const auto length = static_cast<std::int32_t>(shape.ContentLength());
  Shapefile::WriteIndexRecord(index_, {offset, length});
  // Record numbers start at 1, hence the increment before use. The same counter later gives the
  // table its number of rows.
  Shapefile::WriteRecordStart(main_, {{++num_records_, length}, head_.ShapeType()});
  // CanBe is asked before WriteBinary, so a shape of an unsuitable type writes no body. The start
  // already written does not matter once the set has failed.
  if (!shape.CanBe(head_.ShapeType()) || !shape.WriteBinary(main_)) {
    files_.Fail(Shapefile::BadRecordError(main_.GetFileName(), num_records_));
  }
  return *this;
}

oShapeFileTriplet& oShapeFileTriplet::WriteDbfInt(std::int64_t value) {
  table_.WriteInt(value);
  return *this;
}

oShapeFileTriplet& oShapeFileTriplet::WriteDbfDouble(double value) {
  table_.WriteDouble(value);
  return *this;
}

oShapeFileTriplet& oShapeFileTriplet::WriteDbfText(std::string_view bytes) {
  table_.WriteText(bytes);
  return *this;
}

oShapeFileTriplet& oShapeFileTriplet::WriteDbfString(const wxString& text) {
  table_.WriteString(text);
  return *this;
}

bool oShapeFileTriplet::Close() {
  // Overwrites the provisional headers of both files with the final one.
  head_.Replace(main_, index_, num_records_);
  // The table was opened with 0 records. Its Close compares the rows written with this count, so
  // the count must be set first; 3 shapes with 2 rows make the commit fail.
  table_.SetNumRecords(num_records_);
  table_.Close(oDBF::EndMark::omit);
  return files_.Commit();
}

std::vector<wxString> FilesReplacedByTriplet(const wxString& chosen_base_name) {
  const wxString base_name = oShapeFileTriplet::FollowedBaseName(chosen_base_name);
  const wxString shp = GenUtils::SiblingFile(base_name, "shp");
  std::vector<wxString> files;
  // The base name has been followed already, so the main file is looked up as a plain file. The
  // index and table count even as links, because a link there is itself replaced.
  if (GenUtils::IsFile(shp)) files.push_back(shp);
  for (const wxString& path :
       {GenUtils::SiblingFile(base_name, "shx"), GenUtils::SiblingFile(base_name, "dbf")}) {
    if (GenUtils::IsFileOrLink(path)) files.push_back(path);
  }
  for (const auto& more : {ExistingSpatialIndexes(shp), ExistingPrjAndCpg(shp)}) {
    files.insert(files.end(), more.begin(), more.end());
  }
  return files;
}
