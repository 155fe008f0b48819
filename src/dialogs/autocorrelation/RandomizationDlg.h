#pragma once

#include <vector>

#include <wx/dc.h>

#include "analysis/autocorrelation/MoranRandomization.h"
#include "ui/BaseDlg.h"

/// The reference distribution of Moran's I, as a histogram with the observed statistic marked,
/// and its summary. "Run" draws a new set of permutations.
class RandomizationDlg : public BaseDlg {
 public:
  /// The univariate form, of standardised values.
  RandomizationDlg(const std::vector<double>& x, const GalArray& weights, int num_permutations,
                   wxWindow* parent);
  /// The bivariate form: `x` against the spatial lag of `y`.
  RandomizationDlg(const std::vector<double>& x, const std::vector<double>& y,
                   const GalArray& weights, int num_permutations, wxWindow* parent);

  const MoranRandomization& randomization() const { return randomization_; }

 private:
  RandomizationDlg(MoranRandomization randomization, wxWindow* parent);

  void OnRun();
  void RunPermutations();
  void OnPaint();
  void CalcLayout(int width, int height);
  void PaintHistogram(wxDC& dc) const;

  MoranRandomization randomization_;
  int plot_width = 40;
  int plot_height = 40;
  int left_margin = 10;
  int right_margin = 10;
  int top_margin = 10;
  int bottom_margin = 20;
  int bar_width = 1;
};
