#pragma once

#include <wx/string.h>

#include "drawing/MyPathShape.h"

/// One line through all its points: the parts of a record are joined end to start.
class MyPolyLine : public MyPathShape {
 public:
  MyPolyLine() : MyPolyLine(0, 0, 100, 100) {}
  MyPolyLine(double x1, double y1, double x2, double y2);
  explicit MyPolyLine(std::vector<Point> points_o);
  explicit MyPolyLine(const Shapefile::PolyLineContents& record);
  explicit MyPolyLine(Shapefile::PolyLineContents&&) = delete;

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyPolyLine>(*this); }

  /// Whether some segment has the point within `distance` of its line, and no further from its
  /// middle than that plus half its length.
  bool passesWithin(const wxPoint& point, double distance) const;
  bool pointWithin(const wxPoint& point) const override;

  void paintSelf(wxDC& dc) override;
  void paintWith(ShapePainter& painter) const override;

  wxString ToString() const;

 private:
  void projectPoints(const MyScaleTrans& trans) override;
};
