#include "drawing/PaintRoute.h"

#include <algorithm>
#include <cstdlib>

#include "drawing/ShapePainter.h"

namespace {

// What antialiased drawing takes, in microseconds, as measured with GTK on a desktop machine.
constexpr double kPerShape = 5;
constexpr double kPerVertex = 0.5;
constexpr double kPerPixelOfOutline = 0.1;
constexpr double kLongestSmoothDrawing = 80'000;

/// Draws nothing, but adds up the time that drawing smoothly would take.
class CostEstimate final : public ShapePainter {
 public:
  explicit CostEstimate(const wxSize& size) : ShapePainter(wxRect(size)) {}

  double microseconds() const { return microseconds_; }

  void SetStyle(const ShapeStyle&) override {}
  void DrawCircle(const wxPoint&, int radius) override { AddSimpleShape(6 * radius); }
  void DrawRectangle(const wxRect& rect) override { AddSimpleShape(rect.width + rect.height); }
  void DrawPolygon(std::span<const wxPoint> points, std::span<const int>) override {
    DrawLines(points);
  }
  void DrawLines(std::span<const wxPoint> points) override {
    microseconds_ += kPerShape + kPerVertex * points.size();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const wxPoint step = points[i] - points[i - 1];
      AddOutline(std::max(std::abs(step.x), std::abs(step.y)));
    }
  }

 private:
  void AddSimpleShape(int outline_length) {
    microseconds_ += kPerShape;
    AddOutline(outline_length);
  }
  /// No more of a line is drawn than the picture has room for.
  void AddOutline(int length) {
    microseconds_ += kPerPixelOfOutline * std::min(length, area().width + area().height);
  }

  double microseconds_ = 0;
};

}  // namespace

PaintRoute ChoosePaintRoute(std::span<const std::unique_ptr<MyShape>> shapes, const wxSize& size) {
  CostEstimate estimate(size);
  for (const auto& shape : shapes) {
    estimate.Draw(*shape);
    if (estimate.microseconds() > kLongestSmoothDrawing) return PaintRoute::quick;
  }
  return PaintRoute::smooth;
}
