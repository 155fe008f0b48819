/*
 * Small modal dialogs that each ask for one integer share their flow here. "OK" calls the
 * subclass's `ReadNumber`; a number is kept and closes the dialog, and an empty result shows a
 * notice and leaves it open. `Ask` then returns the kept number. The subclasses differ in how they
 * read their control and in the limits they apply.
 */
#include "dialogs/variables/NumberEntryDlgs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <wx/spinctrl.h>

#include "util/NumberText.h"
#include "util/UserMessages.h"

namespace {

// Clamps while the number still has 64 bits, so the cast to `int` cannot overflow. With limits 1
// and 50, 5000000000 gives 50 and -3 gives 1.
int Within(std::int64_t number, int min, int max) {
  return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(number, min), max));
}

}  // namespace

NumberEntryDlg::NumberEntryDlg(wxWindow* parent, const wxString& resource)
    : BaseDlg(parent, resource) {
  BindButton(*this, "wxID_OK", [this] { OnOK(); });
}

std::optional<int> NumberEntryDlg::Ask() { return ShowModal() == wxID_OK ? number_ : std::nullopt; }

void NumberEntryDlg::OnOK() {
  number_ = ReadNumber();
  if (number_) {
    EndModal(wxID_OK);
  } else {
    UserMessages::Notice("Please enter a valid positive integer");
  }
}

HistIntervalDlg::HistIntervalDlg(wxWindow* parent, int min_intervals, int cur_intervals,
                                 int max_intervals)
    : NumberEntryDlg(parent, "IDD_INTERVALS"),
      min_intervals_(min_intervals),
      max_intervals_(max_intervals) {
  AllowNumbers(entry_);
  entry_.ChangeValue(wxString() << cur_intervals);
}

// Text that does not parse keeps the dialog open, whereas a number out of range is accepted and
// clamped without a message.
std::optional<int> HistIntervalDlg::ReadNumber() const {
  const std::optional<std::int64_t> number = GenUtils::ParseInt64(entry_.GetValue().utf8_string());
  if (!number) return std::nullopt;
  return Within(*number, min_intervals_, max_intervals_);
}

MapQuantileDlg::MapQuantileDlg(wxWindow* parent,
                               const CatClassification::NumClassesQuestion& question)
    : NumberEntryDlg(parent, "IDD_DIALOG_QUANTILE") {
  SetTitle(question.title);
  Find<wxControl>("IDC_STATIC").SetLabelText(question.prompt);
  auto& spin = Find<wxSpinCtrl>("IDC_EDIT_QUANTILE");
  // The range is set before the value, because a spin control holds its value to the range it has
  // at that moment.
  spin.SetRange(question.min, question.max);
  spin.SetValue(question.initial);
}

CatClassification::NumClassesPrompt MapQuantileDlg::Prompt(wxWindow* parent) {
  return [parent](const auto& question) { return MapQuantileDlg(parent, question).Ask(); };
}

std::optional<int> MapQuantileDlg::ReadNumber() const {
  const auto& spin = Find<wxSpinCtrl>("IDC_EDIT_QUANTILE");
  return Within(spin.GetValue(), 1, spin.GetMax());
}

PermutationCounterDlg::PermutationCounterDlg(wxWindow* parent)
    : NumberEntryDlg(parent, "IDD_PERMUTATION_COUNT") {
  AllowNumbers(entry_);
}

// This never comes back empty, so "OK" closes the dialog whatever was typed. "12abc" gives 12,
// "abc" gives 0, a negative number gives 0, and a number too long for 64 bits ends up as the
// largest `int`.
std::optional<int> PermutationCounterDlg::ReadNumber() const {
  // Unlike our own parsers, this takes a number of too many digits for a very large one.
  const long long number = std::strtoll(entry_.GetValue().utf8_str(), nullptr, 10);
  return Within(number, 0, std::numeric_limits<int>::max());
}
