#include "dialogs/calculator/FieldNewCalcSheetDlg.h"

#include "dialogs/calculator/FieldNewCalcBinDlg.h"
#include "dialogs/calculator/FieldNewCalcLagDlg.h"
#include "dialogs/calculator/FieldNewCalcRateDlg.h"
#include "dialogs/calculator/FieldNewCalcSpecialDlg.h"
#include "dialogs/calculator/FieldNewCalcUniDlg.h"
#include "project/Project.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

/// Hides the tabs of a notebook whose pages are about to go. As the toolkit removes each page, its
/// accessibility layer, which works for screen readers, asks for the tab of the page that is
/// already gone and reports a fault, unless there are no tabs to ask for.
void HideTabs(wxNotebook& notebook) {
#ifdef __WXGTK__
  // The program is built without the toolkit's own headers; the function is in the library that
  // draws every window.
  using SetShowTabs = void (*)(void* notebook, int show);
  static const auto set_show_tabs =
      reinterpret_cast<SetShowTabs>(dlsym(RTLD_DEFAULT, "gtk_notebook_set_show_tabs"));
  if (set_show_tabs && notebook.GetHandle()) set_show_tabs(notebook.GetHandle(), 0);
#else
  static_cast<void>(notebook);
#endif
}

}  // namespace

FieldNewCalcSheetDlg::FieldNewCalcSheetDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_FIELDCALC_SHEET"), project_(project) {
  const auto refresh = [this] { RefreshWeights(); };
  const std::pair<CalcPage*, const char*> pages[] = {
      {new FieldNewCalcSpecialDlg(&notebook_, project), "Special"},
      {new FieldNewCalcUniDlg(&notebook_, project), "Univariate"},
      {new FieldNewCalcBinDlg(&notebook_, project), "Bivariate"},
      {new FieldNewCalcLagDlg(&notebook_, project, refresh), "Spatial Lag"},
      {new FieldNewCalcRateDlg(&notebook_, project, refresh), "Rates"},
  };
  for (const auto& [page, caption] : pages) {
    notebook_.AddPage(page, caption);
    pages_.push_back(page);
    page->ShareAddedColumns(*pages_.front());
  }
  notebook_.SetSelection(0);
  // The size in the resource is the least; the tallest page may need more.
  const wxSize least = notebook_.GetMinSize();
  notebook_.SetMinSize(wxDefaultSize);
  notebook_.InvalidateBestSize();
  wxSize size = notebook_.GetBestSize();
  size.IncTo(least);
  notebook_.SetMinSize(size);
  BindButton(*this, "ID_APPLY", [this] { OnApplyClick(); });
}

FieldNewCalcSheetDlg::~FieldNewCalcSheetDlg() { HideTabs(notebook_); }

void FieldNewCalcSheetDlg::OnApplyClick() {
  const int page = notebook_.GetSelection();
  if (page >= 0 && page < std::ssize(pages_)) pages_[page]->Apply();
  // An Apply may have made other weights current.
  RefreshWeights();
  project_.GetGridBase()->RefreshView();
}

void FieldNewCalcSheetDlg::RefreshWeights() {
  for (CalcPage* page : pages_) page->RefreshWeights();
}
