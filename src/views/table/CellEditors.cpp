#include "views/table/CellEditors.h"

#include <type_traits>
#include <vector>

#include <wx/generic/gridctrl.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "util/UserMessages.h"

namespace {

/// `Editor` only decides which keys are accepted.
template <class Editor>
class CellEditor : public Editor {
 public:
  wxGridCellEditor* Clone() const override { return new CellEditor; }

  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override {
    Editor::Create(parent, id, handler);
    // The toolkit checks a whole number against a long as it is typed, and cuts or empties one
    // beyond 64 bits without a word. The same keys pass here, and the table refuses such a
    // number and says so.
    if constexpr (std::is_same_v<Editor, wxGridCellNumberEditor>) PassOnly("-0123456789");
    // The toolkit writes a real again through a double once its editor loses the focus, and so
    // changes the digits that a double does not hold, even of a number that nobody touched. The
    // same keys pass here, and the table keeps as many of the digits as its field holds.
    if constexpr (std::is_same_v<Editor, wxGridCellFloatEditor>) PassOnly("-+.0123456789eE");
  }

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
    // The grid is still ending the edit, and a message box would run its events inside that: what
    // the table has to say about the text is told once it is done.
    std::vector<UserMessages::Message> told;
    {
      const UserMessages::Listener listener(
          [&](const UserMessages::Message& message) { told.push_back(message); });
      grid->GetTable()->SetValue(row, col, text_);
    }
    if (told.empty()) return;
    grid->CallAfter([told] {
      for (const UserMessages::Message& message : told) {
        if (message.kind == UserMessages::Kind::error) {
          UserMessages::Error(message.text);
        } else {
          UserMessages::Notice(message.text);
        }
      }
    });
  }

 private:
  void PassOnly(const char* keys) {
    if (auto* const text = dynamic_cast<wxTextCtrl*>(this->GetControl())) {
      wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
      validator.SetCharIncludes(keys);
      text->SetValidator(validator);
    }
  }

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
