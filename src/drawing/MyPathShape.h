#pragma once

#include <span>
#include <vector>

#include "drawing/MyShape.h"
#include "io/ShapefileModel.h"
#include "util/Box.h"

/// What polygons and polylines share: model points, their own or those of a shape record, and the
/// pixels that these become. The centre is the mean of the points. Without points the shape draws
/// nothing and is never hit, not even by its centre.
class MyPathShape : public MyShape {
 public:
  std::span<const Point> modelPoints() const { return pc_ ? pc_->points : points_o_; }
  /// Around the points; the box that a record states is not trusted.
  const Box& modelBox() const { return box_o_; }

  /// The path on the screen, which need not have a pixel for each model point: what lies beyond the
  /// pixel range is cut off.
  std::span<const wxPoint> points() const { return points_; }

  void applyScaleTrans(const MyScaleTrans& trans) final;
  wxRect screenBox() const final { return screen_box_; }

 protected:
  explicit MyPathShape(std::vector<Point> points_o);
  /// The record must outlive the shape and its copies.
  explicit MyPathShape(const Shapefile::MultiPartContents& record);

  /// Null when the shape has its own points.
  const Shapefile::MultiPartContents* record() const { return pc_; }

  /// Fills `points_`, which is empty, by means of `appendPixels`.
  virtual void projectPoints(const MyScaleTrans& trans) = 0;
  void appendPixels(std::span<const Point> path, PathKind kind, const MyScaleTrans& trans);

  std::vector<wxPoint> points_;

 private:
  wxRect screen_box_;
  const Shapefile::MultiPartContents* pc_ = nullptr;
  std::vector<Point> points_o_;
  Box box_o_;
};
