/*
 * Projects a path in two stages: the model box goes first, and where it lands decides whether the
 * points are skipped, transformed one by one or cut. `applyScaleTrans` runs the stages and calls
 * the subclass's `projectPoints`, which passes its paths back through `appendPixels`.
 */
#include "drawing/MyPathShape.h"

#include <utility>

#include "drawing/PolygonGeometry.h"

namespace {

bool TouchesBorderOfRange(const wxRect& box) {
  return std::min(box.GetLeft(), box.GetTop()) == -kFarPixel ||
         std::max(box.GetRight(), box.GetBottom()) == kFarPixel;
}

bool LiesBeyondRange(const wxRect& box) {
  return std::min(box.GetRight(), box.GetBottom()) == -kFarPixel ||
         std::max(box.GetLeft(), box.GetTop()) == kFarPixel;
}

}  // namespace

// The mean is taken while the parameter still holds the points. After the move the box must read
// `points_o_`, which is declared before `box_o_` and so is filled first.
MyPathShape::MyPathShape(std::vector<Point> points_o)
    : MyShape(CalcMeanCenterOfPoints(points_o)),
      points_o_(std::move(points_o)),
      box_o_(Box::Around(points_o_)) {}

MyPathShape::MyPathShape(const Shapefile::MultiPartContents& record)
    : MyShape(CalcMeanCenterOfPoints(record.points)),
      pc_(&record),
      box_o_(Box::Around(record.points)) {}

void MyPathShape::applyScaleTrans(const MyScaleTrans& trans) {
  points_.clear();
  if (modelPoints().empty()) {
    center = kNowhere;
    return;
  }
  MyShape::applyScaleTrans(trans);
  screen_box_ = BoxOfPixels({{trans.transform(box_o_.Bmin), trans.transform(box_o_.Bmax)}});
  if (!LiesBeyondRange(screen_box_)) projectPoints(trans);
  // Cutting can leave nothing even of a box that overlaps the range, so the box is emptied to
  // agree with the points.
  if (points_.empty()) screen_box_ = {};
}

void MyPathShape::appendPixels(std::span<const Point> path, PathKind kind,
                               const MyScaleTrans& trans) {
  // Reserves for the whole shape, not just this path, as several rings may be appended in turn.
  points_.reserve(modelPoints().size());
  if (!TouchesBorderOfRange(screen_box_)) {
    for (const Point& point : path) points_.push_back(trans.transform(point));
    return;
  }
  std::vector<wxRealPoint> uncut;
  uncut.reserve(path.size());
  for (const Point& point : path) uncut.push_back(trans.transformReal(point));
  const std::vector<wxPoint> cut = CutToPixelRange(std::move(uncut), kind);
  points_.insert(points_.end(), cut.begin(), cut.end());
}
