#pragma once

#include <optional>

#include <wx/string.h>

#include "classification/CatClassifType.h"
#include "ui/BaseDlg.h"

/// Asks for one whole number.
class NumberEntryDlg : public BaseDlg {
 public:
  /// Shows the dialog. Nothing comes back after "Close".
  std::optional<int> Ask();

 protected:
  NumberEntryDlg(wxWindow* parent, const wxString& resource);

 private:
  /// Nothing keeps the dialog open, with a request for a number.
  virtual std::optional<int> ReadNumber() const = 0;

  void OnOK();

  std::optional<int> number_;
};

/// A number beyond the limits is brought within them.
class HistIntervalDlg : public NumberEntryDlg {
 public:
  HistIntervalDlg(wxWindow* parent, int min_intervals, int cur_intervals, int max_intervals);

 private:
  std::optional<int> ReadNumber() const override;

  const int min_intervals_;
  const int max_intervals_;
  wxTextCtrl& entry_ = Find<wxTextCtrl>("IDC_EDIT_INTERVAL");
};

/// For a number of classes, and for any other small count.
class MapQuantileDlg : public NumberEntryDlg {
 public:
  MapQuantileDlg(wxWindow* parent, const CatClassification::NumClassesQuestion& question);

  /// For `CatClassification::PromptNumClasses`.
  static CatClassification::NumClassesPrompt Prompt(wxWindow* parent);

 private:
  std::optional<int> ReadNumber() const override;
};

/// Gives the integer that the text begins with, or 0. The caller applies its own limits.
class PermutationCounterDlg : public NumberEntryDlg {
 public:
  explicit PermutationCounterDlg(wxWindow* parent);

 private:
  std::optional<int> ReadNumber() const override;

  wxTextCtrl& entry_ = Find<wxTextCtrl>("IDC_EDIT_ORDEROFCONTIGUITY");
};
