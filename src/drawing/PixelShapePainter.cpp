#include "drawing/PixelShapePainter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "drawing/MyPoint.h"

namespace {

using Pixel = PixelBuffer::Pixel;

/// The distance of the lines in the toolkit's own cross-diagonal hatch.
constexpr int kHatchPeriod = 10;

// Edges are followed in fixed point. Unlike Bresenham's error term, which gives the same pixels,
// that can begin anywhere along the edge.
constexpr int kFractionBits = 32;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;
constexpr std::int64_t kHalf = kOne / 2;

std::int64_t Slope(int rise, int run) {
  return run == 0 ? 0 : static_cast<std::int64_t>(static_cast<double>(rise) / run * kOne);
}

constexpr int kWordBits = 64;

/// A crossing can lie just past the last pixel of a row.
int WordsPerRow(const wxRect& box) { return box.width / kWordBits + 1; }

/// The toolkit's own is not inline, which tells at one call for each shape.
wxRect Overlap(const wxRect& a, const wxRect& b) {
  const int x = std::max(a.x, b.x);
  const int y = std::max(a.y, b.y);
  return {x, y, std::max(std::min(a.x + a.width, b.x + b.width) - x, 0),
          std::max(std::min(a.y + a.height, b.y + b.height) - y, 0)};
}

template <class Visit>
void ForEachEdge(std::span<const wxPoint> points, std::span<const int> count, Visit visit) {
  for (const int n : count) {
    for (int i = 0, previous = n - 1; i < n; previous = i++) visit(points[previous], points[i]);
    points = points.subspan(n);
  }
}

/// The coordinates from `first` to `last` along one axis, and the distance in memory between two.
struct Axis {
  int first;
  int last;
  std::ptrdiff_t stride;
};

/// Sets a pixel at each step of a line whose points have its longer direction, `major`, as their x.
void PlotLine(wxPoint a, wxPoint b, Axis major, Axis minor, Pixel* pixels, Pixel colour) {
  // From the same end for the polygons on either side, so that they set the same pixels.
  if (a.x > b.x) std::swap(a, b);
  if (std::max(a.y, b.y) < minor.first || std::min(a.y, b.y) > minor.last) return;
  const int first = std::max(a.x, major.first);
  const int last = std::min(b.x, major.last);
  const std::int64_t slope = Slope(b.y - a.y, b.x - a.x);
  std::int64_t position = a.y * kOne + kHalf + (first - a.x) * slope;
  for (int i = first; i <= last; ++i, position += slope) {
    const std::int64_t j = position >> kFractionBits;
    if (j >= minor.first && j <= minor.last) pixels[i * major.stride + j * minor.stride] = colour;
  }
}

constexpr int kOpaque = 256;
constexpr int kPointSide = 2 * MyPoint::kRadius + 1;
/// Beyond it a buffer's pixel is no longer worth the work.
constexpr int kMostScale = 4;

/// How much of each pixel the outline of a point covers, counted on a finer grid, in rows of
/// `kPointSide * scale` pixels.
std::vector<Pixel> PointRing(int scale) {
  constexpr int kSamples = 16;
  static_assert(kSamples * kSamples == kOpaque);
  const int side = kPointSide * scale;
  const double inner = (MyPoint::kRadius - 0.5) * scale;
  const double outer = (MyPoint::kRadius + 0.5) * scale;
  std::vector<Pixel> coverage(static_cast<std::size_t>(side) * side);
  for (int row = 0; row < side * kSamples; ++row) {
    for (int column = 0; column < side * kSamples; ++column) {
      const double x = (column + 0.5) / kSamples - outer;
      const double y = (row + 0.5) / kSamples - outer;
      const double square = x * x + y * y;
      if (square >= inner * inner && square < outer * outer) {
        ++coverage[static_cast<std::size_t>(row / kSamples) * side + column / kSamples];
      }
    }
  }
  return coverage;
}

const std::vector<Pixel>& PointRingAt(int scale) {
  static const auto rings = [] {
    std::array<std::vector<Pixel>, kMostScale> made;
    for (int i = 0; i < kMostScale; ++i) made[i] = PointRing(i + 1);
    return made;
  }();
  return rings[scale - 1];
}

Pixel Blend(Pixel under, Pixel over, Pixel coverage) {
  // Red and blue are far enough apart to share a multiplication.
  constexpr Pixel kRedAndBlue = 0xff00ff;
  constexpr Pixel kGreen = 0x00ff00;
  const auto mix = [&](Pixel mask) {
    return ((under & mask) * (kOpaque - coverage) + (over & mask) * coverage) / kOpaque & mask;
  };
  return mix(kRedAndBlue) | mix(kGreen);
}

std::optional<Pixel> PackIfSet(const wxColour& colour) {
  return colour.IsOk() ? std::optional(PixelBuffer::Pack(colour)) : std::nullopt;
}

}  // namespace

PixelShapePainter::PixelShapePainter(PixelBuffer& buffer, const wxRect& area, int scale)
    : ShapePainter(Overlap(area, wxRect(buffer.size() / std::clamp(scale, 1, kMostScale)))),
      buffer_(buffer),
      scale_(std::clamp(scale, 1, kMostScale)),
      clip_(Overlap({area.x * scale_, area.y * scale_, area.width * scale_, area.height * scale_},
                    wxRect(buffer.size()))),
      crossings_(static_cast<std::size_t>(WordsPerRow(clip_)) * clip_.height) {}

void PixelShapePainter::SetStyle(const ShapeStyle& style) {
  fill_ = PackIfSet(style.fill);
  outline_ = PackIfSet(style.outline);
  hatched_ = style.hatched;
}

void PixelShapePainter::DrawCircle(const wxPoint& center, int radius) {
  if (radius <= 0) return DrawLines({&center, 1});
  const bool blended = outline_ && radius == MyPoint::kRadius;
  const bool ringed = outline_ && !blended;
  if (fill_ || ringed) {
    // In the buffer's pixels, counted from the middle of the first.
    const double shift = outline_ ? 0.5 * (scale_ - 1) : -0.5;
    const double center_x = center.x * scale_ + shift;
    const double center_y = center.y * scale_ + shift;
    const double scaled = radius * scale_;
    const double half_line = 0.5 * scale_;
    const double reach = ringed ? scaled + half_line : scaled;
    const int last = std::min(static_cast<int>(std::ceil(center_y + reach)), clip_.GetBottom());
    for (int y = std::max(static_cast<int>(std::floor(center_y - reach)), clip_.GetTop());
         y <= last; ++y) {
      const double dy = y - center_y;
      const Run inner = ChordOfCircle(center_x, ringed ? scaled - half_line : scaled, dy);
      if (fill_) FillRun(y, InsideArea(inner));
      if (!ringed) continue;
      const Run outer = ChordOfCircle(center_x, scaled + half_line, dy);
      OutlineRun(y, InsideArea({outer.begin, inner.begin}));
      OutlineRun(y, InsideArea({inner.end, outer.end}));
    }
  }
  if (blended) BlendPointRing(center);
}

void PixelShapePainter::DrawRectangle(const wxRect& rect) {
  if (rect.IsEmpty()) return;
  if (fill_) {
    const wxRect box = Overlap(
        {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_}, clip_);
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y) FillRun(y, {box.x, box.x + box.width});
  }
  DrawLines({{rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomRight(), rect.GetBottomLeft(),
              rect.GetTopLeft()}});
}

void PixelShapePainter::DrawPolygon(std::span<const wxPoint> points, std::span<const int> count) {
  points = Scaled(points);
  if (fill_) FillPolygon(points, count);
  if (outline_) ForEachEdge(points, count, [&](auto& a, auto& b) { DrawLine(a, b); });
}

void PixelShapePainter::DrawLines(std::span<const wxPoint> points) {
  if (!outline_) return;
  points = Scaled(points);
  if (points.size() == 1) DrawLine(points[0], points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i]);
}

std::span<const wxPoint> PixelShapePainter::Scaled(std::span<const wxPoint> points) {
  if (scale_ == 1) return points;
  scaled_.resize(points.size());
  std::ranges::transform(points, scaled_.begin(), [&](const wxPoint& p) { return p * scale_; });
  return scaled_;
}

/// Of no length, and at the centre, in a row that misses the circle.
PixelShapePainter::Run PixelShapePainter::ChordOfCircle(double center_x, double radius, double dy) {
  const double half = std::sqrt(std::max(radius * radius - dy * dy, 0.0));
  return {static_cast<int>(std::ceil(center_x - half)),
          static_cast<int>(std::ceil(center_x + half))};
}

PixelShapePainter::Run PixelShapePainter::InsideArea(Run run) const {
  return {std::max(run.begin, clip_.x), std::min(run.end, clip_.x + clip_.width)};
}

inline void PixelShapePainter::FillRun(int y, Run run) {
  Pixel* const row = buffer_.Row(y);
  const Pixel colour = *fill_;
  if (!hatched_) {
    for (int x = run.begin; x < run.end; ++x) row[x] = colour;
    return;
  }
  // The hatch is fixed to the picture, so that it runs on from one shape into the next, and drawn
  // in the window's pixels.
  const int falling = y / scale_ % kHatchPeriod;
  const int rising = kHatchPeriod - 1 - falling;
  const int first = run.begin / scale_;
  for (const int phase : {falling, rising}) {
    const int wait = (phase + kHatchPeriod - first % kHatchPeriod) % kHatchPeriod;
    for (int column = first + wait; column * scale_ < run.end; column += kHatchPeriod) {
      const int end = std::min((column + 1) * scale_, run.end);
      for (int x = std::max(column * scale_, run.begin); x < end; ++x) row[x] = colour;
    }
  }
}

void PixelShapePainter::OutlineRun(int y, Run run) {
  if (run.begin < run.end)
    std::fill(buffer_.Row(y) + run.begin, buffer_.Row(y) + run.end, *outline_);
}

void PixelShapePainter::FillPolygon(std::span<const wxPoint> points, std::span<const int> count) {
  const wxRect box = Overlap(BoxOfPixels(points), clip_);
  if (box.IsEmpty()) return;
  ForEachEdge(points, count, [&](auto& a, auto& b) { MarkCrossings(a, b, box); });
  FillBetweenCrossings(box);
}

inline void PixelShapePainter::MarkCrossings(wxPoint a, wxPoint b, const wxRect& box) {
  if (a.y > b.y) std::swap(a, b);
  const int begin = std::max(a.y, box.y);
  const int end = std::min(b.y, box.y + box.height);
  if (begin >= end) return;

  const std::int64_t slope = Slope(b.x - a.x, b.y - a.y);
  // The first pixel whose middle is not left of the edge, from the left of the box.
  std::int64_t position = (a.x - box.x) * kOne + (begin - a.y) * slope + kOne - 1;
  if (!outline_) position += slope / 2 - kHalf;
  const std::int64_t width = box.width;
  const std::ptrdiff_t words = WordsPerRow(box);
  std::uint64_t* row = crossings_.data() + (begin - box.y) * words;
  for (int y = begin; y < end; ++y, position += slope, row += words) {
    const std::uint64_t x = std::clamp<std::int64_t>(position >> kFractionBits, 0, width);
    row[x / kWordBits] ^= std::uint64_t{1} << x % kWordBits;
  }
}

void PixelShapePainter::FillBetweenCrossings(const wxRect& box) {
  const int words = WordsPerRow(box);
  std::uint64_t* word = crossings_.data();
  for (int y = box.GetTop(); y <= box.GetBottom(); ++y) {
    bool inside = false;
    int begin = 0;
    for (int i = 0; i < words; ++i, ++word) {
      for (std::uint64_t bits = std::exchange(*word, 0); bits != 0; bits &= bits - 1) {
        const int x = box.x + i * kWordBits + std::countr_zero(bits);
        if (inside) FillRun(y, {begin, x});
        inside = !inside;
        begin = x;
      }
    }
  }
}

inline void PixelShapePainter::DrawLine(const wxPoint& a, const wxPoint& b) {
  const Axis across{clip_.GetLeft(), clip_.GetRight(), 1};
  const Axis down{clip_.GetTop(), clip_.GetBottom(), buffer_.size().x};
  // A window pixel is the block of buffer pixels below and to the right of its point.
  for (int dy = 0; dy < scale_; ++dy) {
    for (int dx = 0; dx < scale_; ++dx) {
      const wxPoint from(a.x + dx, a.y + dy);
      const wxPoint to(b.x + dx, b.y + dy);
      if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
        PlotLine(from, to, across, down, buffer_.Row(0), *outline_);
      } else {
        PlotLine({from.y, from.x}, {to.y, to.x}, down, across, buffer_.Row(0), *outline_);
      }
    }
  }
}

void PixelShapePainter::BlendPointRing(const wxPoint& center) {
  const int side = kPointSide * scale_;
  const wxRect sprite((center.x - MyPoint::kRadius) * scale_,
                      (center.y - MyPoint::kRadius) * scale_, side, side);
  const wxRect box = Overlap(sprite, clip_);
  const Pixel colour = *outline_;
  const std::vector<Pixel>& ring = PointRingAt(scale_);
  for (int y = box.GetTop(); y <= box.GetBottom(); ++y) {
    Pixel* const row = buffer_.Row(y);
    const Pixel* const coverage = ring.data() + std::ptrdiff_t{y - sprite.y} * side - sprite.x;
    for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
      row[x] = Blend(row[x], colour, coverage[x]);
    }
  }
}
