/*
 * Keeps a layer's header in step while shapes are added one by one, so that `Replace` can at last
 * write it over the start of both files.
 */
#include "io/ShapeFileHdr.h"

#include "io/AbstractShape.h"
#include "io/oShapeFile.h"

ShapeFileHdr::ShapeFileHdr(Shapefile::ShapeType type) {
  Shapefile::InitHeader(header_);
  header_.shape_type = type;
  header_.file_length = Shapefile::kHeaderLength;
}

ShapeFileHdr::ShapeFileHdr(std::span<const char, Shapefile::kHeaderSize> bytes)
    : header_(Shapefile::DecodeHeader(bytes)) {
  header_.bbox_z_min = header_.bbox_z_max = header_.bbox_m_min = header_.bbox_m_max = 0;
}

void ShapeFileHdr::MakeBuffer(std::span<char, Shapefile::kHeaderSize> bytes) const {
  Shapefile::EncodeHeader(header_, bytes);
}

bool ShapeFileHdr::AddShape(const AbstractShape& shape) {
  const std::int64_t length = shape.ContentLength() + Shapefile::kRecordHeaderLength + FileLength();
  if (length > Shapefile::kMaxFileLength) return false;

  // A length of 50 words means no record yet. A first point with 10 words of content makes it 10 +
  // 4 + 50 = 64.
  const bool first = FileLength() == Shapefile::kHeaderLength;
  SetBoundingBox(first ? shape.GetBox() : BoundingBox().Extend(shape.GetBox()));
  SetFileLength(static_cast<std::int32_t>(length));
  return true;
}

void ShapeFileHdr::Replace(oShapeFile& main, oShapeFile& index, int num_records) const {
  main.seekp(0);
  main.WriteHeader(*this);

  // The index shares all but the length: 3 records give 50 + 4 * 3 = 62 words.
  ShapeFileHdr index_header = *this;
  index_header.SetFileLength(static_cast<std::int32_t>(Shapefile::IndexFileLength(num_records)));
  index.seekp(0);
  index.WriteHeader(index_header);
}
