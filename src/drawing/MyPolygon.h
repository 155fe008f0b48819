#pragma once

#include "drawing/MyPathShape.h"

/// Rings filled by the even-odd rule, so that a ring inside another is a hole. Ignores its nudge.
class MyPolygon : public MyPathShape {
 public:
  explicit MyPolygon(std::vector<Point> ring);
  explicit MyPolygon(const Shapefile::PolygonContents& record);
  explicit MyPolygon(Shapefile::PolygonContents&&) = delete;

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyPolygon>(*this); }

  /// Whether the polygon has shrunk to the pixel of its centre. It is then drawn as a dot of the
  /// outline's colour, and hit only there.
  bool all_points_same_xy() const { return points_.size() == 1; }

  bool pointWithin(const wxPoint& point) const override;
  void paintSelf(wxDC& dc) override;
  void paintWith(ShapePainter& painter) const override;

 private:
  void projectPoints(const MyScaleTrans& trans) override;
  /// Returns the number of pixels that the ring has: none, or at least two.
  int appendRing(std::span<const Point> ring, const MyScaleTrans& trans);

  /// The number of pixels in each ring. Left empty by a polygon of one ring, as most are.
  std::vector<int> count_;
};
