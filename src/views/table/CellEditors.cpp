#include "views/table/CellEditors.h"

#include <wx/generic/gridctrl.h>
#include <wx/textctrl.h>

namespace {

/// `Editor` only decides which keys are accepted.
template <class Editor>
class CellEditor : public Editor {
 public:
  wxGridCellEditor* Clone() const override { return new CellEditor; }

  void BeginEdit(int row, int col, wxGrid* grid) override {
    text_ = grid->GetCellValue(row, col).Strip(wxString::trailing);
    this->DoBeginEdit(text_);
  }

  void Reset() override { this->DoReset(text_); }

  bool EndEdit(int, int, const wxGrid*, const wxString&, wxString* new_text) override {
    const wxString typed = this->Text()->GetValue();
    if (typed == text_) return false;
    text_ = typed;
    if (new_text) *new_text = typed;
    return true;
  }

  void ApplyEdit(int row, int col, wxGrid* grid) override {
    grid->GetTable()->SetValue(row, col, text_);
  }

 private:
  wxString text_;
};

}  // namespace

void InstallCellEditors(wxGrid& grid) {
  grid.SetDefaultEditor(new CellEditor<wxGridCellTextEditor>);
  grid.RegisterDataType(wxGRID_VALUE_NUMBER, new wxGridCellNumberRenderer,
                        new CellEditor<wxGridCellNumberEditor>);
  grid.RegisterDataType(wxGRID_VALUE_FLOAT, new wxGridCellFloatRenderer,
                        new CellEditor<wxGridCellFloatEditor>);
}
