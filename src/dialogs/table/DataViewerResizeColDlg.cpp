/*
 * On OK, reads a column number and a width from two text fields and closes only once the number
 * names a column of the grid.
 */
#include "dialogs/table/DataViewerResizeColDlg.h"

#include <algorithm>
#include <limits>

#include "util/NumberText.h"
#include "util/UserMessages.h"

namespace {

constexpr int kFallbackWidth = 20;
constexpr int kMaxWidth = 999;

/// The whole number at the start of the text, or 0.
int LeadingInt(const wxString& text) {
  constexpr std::int64_t kLow = std::numeric_limits<int>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
  // The clamp comes before the cast, so 4294967297 becomes the largest int and fails the range
  // checks, where a bare cast would give 1.
  return static_cast<int>(
      std::clamp(GenUtils::LeadingInt64(text.utf8_string()).value_or(0), kLow, kHigh));
}

}  // namespace

DataViewerResizeColDlg::DataViewerResizeColDlg(wxWindow* parent, const wxGrid& grid)
    : BaseDlg(parent, "ID_DATA_VIEWER_RESIZE_COL_DLG"), grid_(grid) {
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
}

void DataViewerResizeColDlg::OnOkClick() {
  id_ = LeadingInt(Find<wxTextCtrl>("ID_TEXT_COL_NUMBER").GetValue());
  width_ = LeadingInt(Find<wxTextCtrl>("ID_TEXT_COL_WIDTH").GetValue());
  if (id_ < 0 || id_ >= grid_.GetNumberCols()) {
    UserMessages::Error("Error: Col ID not specified or out-of-range.");
    return;
  }
  // Unlike a bad column number, a bad width does not keep the dialog open: 1000 becomes 20.
  if (width_ < -1 || width_ > kMaxWidth) width_ = kFallbackWidth;
  EndModal(wxID_OK);
}
