#include "util/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "util/NumberText.h"

namespace {

constexpr double kNoRange = 0x1p-1021;
constexpr int kLabelDigits = 6;

void LayOutSingleValue(AxisScale& scale) {
  scale.p = 1;
  scale.scale_max = std::ceil((scale.data_max + 0.05) * 10) / 10;
  scale.scale_min = std::floor((scale.data_min - 0.05) * 10) / 10;
  scale.scale_range = scale.scale_max - scale.scale_min;
  scale.tic_inc = scale.scale_range / 2;
  scale.tics = {scale.scale_min, scale.scale_min + scale.tic_inc, scale.scale_max};
}

void LayOutRange(AxisScale& scale, int intervals) {
  scale.p = static_cast<int>(std::floor(std::log10(scale.data_max - scale.data_min))) - 1;
  const double unit = std::pow(10.0, scale.p);
  scale.scale_max = std::ceil(scale.data_max / unit) * unit;
  scale.scale_min = std::floor(scale.data_min / unit) * unit;
  scale.scale_range = scale.scale_max - scale.scale_min;
  scale.tic_inc = std::floor(scale.scale_range / unit / intervals) * unit;

  const auto tic = [&](int i) { return scale.scale_min + i * scale.tic_inc; };
  const int last = scale.scale_max + kNoRange >= tic(intervals + 1) ? intervals + 1 : intervals;
  scale.tics.clear();
  for (int i = 0; i <= last; ++i) scale.tics.push_back(tic(i));
}

}  // namespace

void AxisScale::CalculateScale(double from, double to, int intervals) {
  data_min = std::min(from, to);
  data_max = std::max(from, to);
  const double range = data_max - data_min;
  if (range > kNoRange && std::isfinite(range)) {
    LayOutRange(*this, intervals);
  } else {
    LayOutSingleValue(*this);
  }

  tics_str.clear();
  for (double& tic : tics) {
    // Rounding leaves a trace of the steps in the tick at zero, which would read "1.11022e-16".
    if (std::abs(tic) < tic_inc * 1e-9) tic = 0;
    tics_str.push_back(GenUtils::DblToStr(tic, kLabelDigits).utf8_string());
  }
  tics_show.assign(tics.size(), true);
}

void AxisScale::SkipEvenTics() {
  for (std::size_t i = 0; i < tics_show.size(); ++i) tics_show[i] = i % 2 == 0;
}

void AxisScale::ShowAllTics() { tics_show.assign(tics_show.size(), true); }

std::string AxisScale::ToString() const {
  std::ostringstream out;
  out << "data_min = " << data_min << '\n'
      << "data_max = " << data_max << '\n'
      << "scale_min = " << scale_min << '\n'
      << "scale_max = " << scale_max << '\n'
      << "scale_range = " << scale_range << '\n'
      << "p = " << p << '\n'
      << "tic_inc = " << tic_inc << '\n';
  for (std::size_t i = 0; i < tics.size(); ++i) {
    out << "tics[" << i << "] = " << tics[i] << ",  tics_str[" << i << "] = " << tics_str[i]
        << '\n';
  }
  out << "Exiting AxisScale::CalculateScale\n";
  return out.str();
}
