#include "dialogs/autocorrelation/RandomizationDlg.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/xrc/xmlres.h>

namespace {

const wxColour kTailColour(0, 0, 255);
const wxColour kOtherTailColour(128, 0, 64);
const wxColour kObservedColour(255, 255, 0);
const wxColour kZeroMarkColour(20, 20, 20);

}  // namespace

// The empty second vector stands for the missing y of the univariate form.
RandomizationDlg::RandomizationDlg(const std::vector<double>& x, const GalArray& weights,
                                   int num_permutations, wxWindow* parent)
    : RandomizationDlg(MoranRandomization(x, {}, weights, num_permutations), parent) {}

RandomizationDlg::RandomizationDlg(const std::vector<double>& x, const std::vector<double>& y,
                                   const GalArray& weights, int num_permutations, wxWindow* parent)
    : RandomizationDlg(MoranRandomization(x, y, weights, num_permutations), parent) {}

RandomizationDlg::RandomizationDlg(MoranRandomization randomization, wxWindow* parent)
    : BaseDlg(parent, "IDD_RANDOMIZATION"), randomization_(std::move(randomization)) {
  // wxAutoBufferedPaintDC requires this style. The background is then not erased by the system, so
  // OnPaint has to clear it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Escape acts as a press of ID_CLOSE, which has its own id and not wxID_CANCEL.
  SetEscapeId(XRCID("ID_CLOSE"));
  BindButton(*this, "ID_CLOSE", [this] { EndModal(wxID_CANCEL); });
  BindButton(*this, "ID_OK", [this] { OnRun(); });
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  // The first set is drawn before the window shows, and never from the paint handler.
  RunPermutations();
}

void RandomizationDlg::OnRun() {
  RunPermutations();
  Refresh();
}

void RandomizationDlg::RunPermutations() {
  WhileBusy([this] { randomization_.RunPermutations(); });
  // Nothing is left to close once a run is on show.
  Find<wxButton>("ID_CLOSE").SetLabel("Done");
}

void RandomizationDlg::OnPaint() {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const wxSize size = GetClientSize();
  CalcLayout(size.x, size.y);
  PaintHistogram(dc);
}

// Must run before PaintHistogram, which reads these members. At a height of 400 the gap is 330 /
// 16 = 20, which gives margins of 30 and 40 and a plot height of 330.
void RandomizationDlg::CalcLayout(int width, int height) {
  const int num_bins = randomization_.num_bins;
  // Whole pixels per bar, with room for two spare bars. At 600 wide with 100 bins this is 540 /
  // 102 = 5, so the left margin is 15, the plot 500 wide and the right margin takes the remaining
  // 85. In a very narrow window the bars stay one pixel wide and may run past the edge.
  bar_width = std::max(std::max(width - 40 - 10 - 10, 0) / (num_bins + 2), 1);
  left_margin = 10 + bar_width;
  right_margin = std::max(width - left_margin - bar_width * num_bins, 0);
  plot_width = width - left_margin - right_margin;
  const int gap = std::max(height - 40 - 10 - 20, 0) / 16;
  top_margin = 10 + gap;
  bottom_margin = 20 + gap;
  plot_height = height - top_margin - bottom_margin;
}

void RandomizationDlg::PaintHistogram(wxDC& dc) const {
  const MoranRandomization& r = randomization_;
  // At least 1, since the bar heights are divided by it. The histogram must have at least one bin.
  const int largest = std::max(1, *std::ranges::max_element(r.hist));
  const int base_line = top_margin + plot_height;
  // The tail colour goes to the side of the observed bin that lower_tail names.
  const wxColour& left_colour = r.lower_tail ? kTailColour : kOtherTailColour;
  const wxColour& right_colour = r.lower_tail ? kOtherTailColour : kTailColour;

  const auto bar = [&](int bin, int height, const wxColour& colour) {
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    const int x = left_margin + bin * bar_width;
    // No bar rises above the top margin, and each is at least one pixel high, so empty bins have
    // to be skipped by the caller.
    const int y = std::max(base_line - height, top_margin);
    dc.DrawRectangle(x, y, std::max(bar_width, 1), std::max(base_line - y, 1));
  };
  for (int bin = 0; bin < r.num_bins; ++bin) {
    if (bin == r.obs_bin) continue;
    // The product is taken in long long, as a count times a pixel height could overflow an int. A
    // count of 45 with a largest of 90 and a plot height of 330 gives 165.
    const int height =
        static_cast<int>(static_cast<long long>(r.hist[bin]) * plot_height / largest);
    if (height > 0) bar(bin, height, bin < r.obs_bin ? left_colour : right_colour);
  }
  // The observed bin gets the full height whatever its count, as a marker and not a frequency.
  bar(r.obs_bin, plot_height, kObservedColour);

  dc.SetPen(wxPen(kOtherTailColour, 1));
  dc.DrawLine(left_margin, base_line, left_margin + plot_width, base_line);

  dc.SetPen(wxPen(kZeroMarkColour));
  dc.SetBrush(*wxWHITE_BRUSH);
  // Maps the value 0 from the range start to stop onto the plot: from -1 to 1 over 500 pixels it
  // lies 250 to the right of the left margin. The two ends must differ.
  const int zero = left_margin + static_cast<int>((0 - r.start) / (r.stop - r.start) * plot_width);
  dc.DrawRectangle(zero, top_margin - 2, 3, plot_height + 2);

  wxFont font = *wxSMALL_FONT;
  // The text follows the window's height through the bottom margin: a margin of 40 gives 14
  // points.
  font.SetPointSize(bottom_margin / 4 + 4);
  dc.SetFont(font);
  // The theme's text colour, as the background is the theme's too.
  dc.SetTextForeground(GetForegroundColour());
  dc.DrawText(wxString::Format("I: %-7.4f  E[I]: %-7.4f  mean: %-7.4f  sd: %-7.4f  z-value: %-7.4f",
                               r.moran_i, r.expected_i, r.mean, r.sd, r.ZValue()),
              left_margin, top_margin + plot_height + bottom_margin / 2);
  dc.DrawText(wxString::Format("permutations: %d  ", r.num_permutations), left_margin + 5, 20);
  // The font grows with the window, so the second line keeps clear of the first.
  dc.DrawText(wxString::Format("pseudo p-value: %-7.6f", r.pseudo_p), left_margin + 5,
              std::max(35, 20 + dc.GetCharHeight()));
}
