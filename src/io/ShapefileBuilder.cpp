/*
 * Builds a main file and its index side by side in memory. `BeginLayer` resets both to an empty
 * layer, then each input item passes through `Append`, which adds one record to each, so that
 * equal positions in the two describe the same shape. The lengths in the headers serve as running
 * totals, from which the next offset is taken.
 */
#include "io/ShapefileBuilder.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "io/ShapefileFormat.h"

namespace Shapefile {
namespace {

void BeginLayer(ShapeType type, const Box& box, std::size_t count, Index& index, Main& main) {
  Header header;
  InitHeader(header);
  header.shape_type = type;
  header.file_length = kHeaderLength;
  SetBox(header, box);
  index = {header, {}};
  main = {header, {}};
  index.records.reserve(count);
  main.records.reserve(count);
}

void Append(std::unique_ptr<RecordContents> contents, std::int64_t content_length, Index& index,
            Main& main) {
  const RecordHeader header{static_cast<std::int32_t>(main.records.size() + 1),
                            static_cast<std::int32_t>(content_length)};
  // The main file's length before this record is the record's offset, so it must be read before it
  // grows below. The first record starts at 50, and after a point of 10 words the next one starts
  // at 50 + 4 + 10 = 64.
  index.records.push_back({main.header.file_length, header.content_length});
  main.records.push_back({header, std::move(contents)});

  index.header.file_length = static_cast<std::int32_t>(IndexFileLength(header.record_number));
  main.header.file_length =
      static_cast<std::int32_t>(content_length + kRecordHeaderLength + main.header.file_length);
}

}  // namespace

void BuildPointLayer(std::span<const double> x, std::span<const double> y, Index& index,
                     Main& main) {
  std::vector<std::optional<Point>> points;
  for (std::size_t i = 0; i < x.size(); ++i) points.emplace_back(Point(x[i], y[i]));
  BuildPointLayer(points, index, main);
}

void BuildPointLayer(std::span<const std::optional<Point>> points, Index& index, Main& main) {
  // Null shapes have no place in the box, so it is taken around the existing points only, while
  // they still count as records.
  std::vector<Point> located;
  for (const std::optional<Point>& point : points) {
    if (point) located.push_back(*point);
  }

  BeginLayer(POINT, Box::Around(located), points.size(), index, main);
  for (const std::optional<Point>& point : points) {
    auto contents = std::make_unique<PointContents>();
    if (!point) {
      contents->shape_type = NULL_SHAPE;
      Append(std::move(contents), kNullContentLength, index, main);
      continue;
    }
    contents->x = point->x;
    contents->y = point->y;
    Append(std::move(contents), kPointContentLength, index, main);
  }
}

void BuildPolygonLayer(std::span<const std::vector<Point>> rings, const Box& box, Index& index,
                       Main& main) {
  BeginLayer(POLYGON, box, rings.size(), index, main);
  for (const std::vector<Point>& ring : rings) {
    auto contents = std::make_unique<PolygonContents>();
    if (ring.empty()) {
      contents->shape_type = NULL_SHAPE;
      Append(std::move(contents), kNullContentLength, index, main);
      continue;
    }
    contents->box = Box::Around(ring);
    contents->parts = {0};
    contents->points = ring;
    // A ring of 4 points takes 22 + 2 * 1 + 8 * 4 = 56 words.
    Append(std::move(contents), MultiPartContentLength(1, std::ssize(ring)), index, main);
  }
}

}  // namespace Shapefile
