#include "ui/MessageBoxes.h"

#include <algorithm>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

namespace {

/// The dialog that the user is working in. Without one the toolkit takes the active window.
wxWindow* InnermostModalDialog() {
  wxWindow* innermost = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    const auto* dialog = dynamic_cast<const wxDialog*>(window);
    if (dialog && dialog->IsModal()) innermost = window;
  }
  return innermost;
}

/// Measures text as a window shows it.
class Ruler {
 public:
  explicit Ruler(const wxWindow& window) : window_(window) {}
  int WidthOf(const wxString& text) const { return window_.GetTextExtent(text).x; }
  /// How wide the lines of the window may be: a comfortable measure for reading, and never wider
  /// than the work area leaves beside the box's icon and margins.
  int LineWidth() const {
    const int display = wxDisplay::GetFromWindow(&window_);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    return std::max(1, std::min(60 * WidthOf("x"), area.width - window_.FromDIP(140)));
  }

 private:
  const wxWindow& window_;
};

/// The longest start of `word` that fits `width`, ending after a path separator where one does;
/// at least one character.
size_t FittingStart(const Ruler& ruler, const wxString& word, int width) {
  size_t fits = 1;
  while (fits < word.length() && ruler.WidthOf(word.Left(fits + 1)) <= width) ++fits;
  if (fits == word.length()) return fits;
  const size_t separator = word.Left(fits).find_last_of("/\\");
  return separator != wxString::npos && separator > 0 ? separator + 1 : fits;
}

/// `text` with its lines broken between words to fit `width`, and a word too long for a line, such
/// as a file's path, broken within itself.
wxString Wrapped(const Ruler& ruler, const wxString& text, int width) {
  wxString wrapped;
  for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
    if (!wrapped.empty()) wrapped += '\n';
    wxString line;
    for (wxString word : wxSplit(paragraph, ' ', '\0')) {
      const wxString longer = line.empty() ? word : line + ' ' + word;
      if (line.empty() || ruler.WidthOf(longer) <= width) {
        line = longer;
      } else {
        wrapped += line + '\n';
        line = word;
      }
      while (ruler.WidthOf(line) > width) {
        const size_t fits = FittingStart(ruler, line, width);
        wrapped += line.Left(fits) + '\n';
        line = line.Mid(fits);
      }
    }
    wrapped += line;
  }
  return wrapped;
}

/// The toolkit's drawn box, which keeps each line of its text as it is given, with its lines
/// wrapped. What it is asked to show stays as it was given.
class WrappingBox : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

 protected:
  // Called once the box has made a text for each line, before it is laid out.
  void AddMessageDialogCheckBox(wxSizer*) override {
    for (wxWindow* child : GetChildren()) {
      if (auto* line = dynamic_cast<wxStaticText*>(child)) {
        const Ruler ruler(*line);
        line->SetLabel(Wrapped(ruler, line->GetLabel(), ruler.LineWidth()));
      }
    }
  }
};

void ShowBox(const UserMessages::Message& message, long icon) {
  // GTK's own box leaves the title bar empty when the caption is the toolkit's default, "Message",
  // which is the caption of every notice. The toolkit's drawn box shows any caption.
  WrappingBox box(InnermostModalDialog(), message.text, message.title, wxOK | wxCENTRE | icon);
  box.ShowModal();
}

}  // namespace

void ShowMessageBox(const UserMessages::Message& message) {
  ShowBox(message, message.kind == UserMessages::Kind::error ? wxICON_ERROR : wxICON_INFORMATION);
}

// The drawn box shows the icon of its style, and none without one; `wxICON_NONE` would give it the
// error icon.
void ShowPlainMessageBox(const UserMessages::Message& message) { ShowBox(message, 0); }
