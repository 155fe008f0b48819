#pragma once

#include <memory>
#include <optional>

#include "analysis/rates/Rates.h"
#include "views/framework/ThemeController.h"
#include "views/framework/ViewVariables.h"
#include "weights/PlexaWeight.h"

enum class SmoothingType {
  no_smoothing = 0,
  raw_rate = 1,
  excess_risk = 2,
  empirical_bayes = 3,
  spatial_rate = 4,
  spatial_empirical_bayes = 5,
};

/// What goes with each kind of rate map.
struct SmoothingTraits {
  SmoothingType type;
  const char* item;       ///< In the map's menu.
  const char* open_item;  ///< Opens a new map.
  const char* dialog_title;
  const char* title_prefix;
  const char* field_name;
  bool is_spatial = false;
};

inline constexpr SmoothingTraits kSmoothings[] = {
    {SmoothingType::raw_rate, "ID_RATES_SMOOTH_RAWRATE", "ID_OPEN_RATES_SMOOTH_RAWRATE",
     "Raw Rate Smoothed Variable Settings", "Raw Rate ", "R_RAWRATE"},
    {SmoothingType::excess_risk, "ID_RATES_SMOOTH_EXCESSRISK", "ID_OPEN_RATES_SMOOTH_EXCESSRISK",
     "Excess Risk Map Variable Settings", "", "R_EXCESS"},
    {SmoothingType::empirical_bayes, "ID_RATES_EMPIRICAL_BAYES_SMOOTHER",
     "ID_OPEN_RATES_EMPIRICAL_BAYES_SMOOTHER", "Empirical Bayes Smoothed Variable Settings",
     "EBS-Smoothed ", "R_EBS"},
    {SmoothingType::spatial_rate, "ID_RATES_SPATIAL_RATE_SMOOTHER",
     "ID_OPEN_RATES_SPATIAL_RATE_SMOOTHER", "Spatial Rate Smoothed Variable Settings",
     "SRS-Smoothed ", "R_SPATRATE", true},
    {SmoothingType::spatial_empirical_bayes, "ID_RATES_SPATIAL_EMPIRICAL_BAYES",
     "ID_OPEN_RATES_SPATIAL_EMPIRICAL_BAYES", "Empirical Spatial Rate Smoothed Variable Settings",
     "SEBS-Smoothed ", "R_SPATEBS", true},
};

/// Makes rates of two variables: the events, then the base.
struct RateSmoother {
  SmoothingType type = SmoothingType::no_smoothing;
  std::shared_ptr<const GalWeight> gal_weight{};  ///< For the spatial ones.

  /// Nothing below may be called for one that is not.
  bool IsOn() const { return type != SmoothingType::no_smoothing; }

  const SmoothingTraits& traits() const;

  /// Nothing when some base is not positive.
  std::optional<Rates> RatesAt(const ViewVariables& variables, int step) const;
  /// A rate that is undefined takes part with the value that stands in for it.
  ThemeValues Samples(const ViewVariables& variables) const;
};
