#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analysis/cartogram/CartogramImprover.h"
#include "analysis/cartogram/DorlingCartogram.h"
#include "views/framework/ThemedCanvas.h"

/// A circle for each observation, its area in proportion to the first variable and its colour a
/// theme of the second, placed near the observation's centroid so that circles do not overlap and
/// neighbours stay in touch. An observation without a shape has no centroid and no circle. Each
/// period of the size variable has a cartogram of its own; those that the view can show are
/// improved together.
class CartogramNewCanvas : public ThemedCanvas {
 public:
  /// `neighbours` are those of the centroids, one list for each observation, and at least one
  /// observation has a centroid. The improvements' time budgets are spent by `clock`.
  CartogramNewCanvas(TemplateFrame& frame, Project& project, ViewVariables variables,
                     const std::vector<std::optional<Point>>& centroids, const GalArray& neighbours,
                     MillisecondClock clock);

  wxString GetCanvasTitle() const override;
  void SetCheckMarks(wxMenu& menu) const override;
  void TimeSyncVariableToggle(int var_index) override;

  /// Runs the improvement offered as item `level` of the menu, from 0.
  void ImproveToLevel(int level);

  const CartogramImprover& improver() const { return improver_; }
  /// That of the size variable's period on show. Its bodies are the observations that have a
  /// centroid, in their order.
  const DorlingCartogram& ShownCartogram() const { return *carts_[variables[0].time]; }
  int NumCartograms() const { return static_cast<int>(carts_.size()); }

 protected:
  void PopulateCanvas() override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }

 private:
  void MakeCartograms();
  /// Those of the periods that the size variable can show.
  std::vector<DorlingCartogram*> CartsToImprove() const;

  /// The observations that have a centroid, one for each body of the cartograms.
  std::vector<int> located_;
  std::vector<double> x_;
  std::vector<double> y_;
  CartNbrInfo cart_nbr_info_;
  MillisecondClock clock_;
  std::vector<std::unique_ptr<DorlingCartogram>> carts_;
  CartogramImprover improver_;
  /// The size range for which the cartograms were made.
  std::pair<double, double> size_range_;
};
