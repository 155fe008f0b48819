#include "ui/MessageBoxes.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/generic/msgdlgg.h>
#include <wx/settings.h>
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

/// Measures text as a box shows it. The box has no window to measure with until it is shown.
class Ruler {
 public:
  explicit Ruler(const wxWindow& near)
      : near_(near), font_(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)) {}
  int WidthOf(const wxString& text) const {
    int width = 0;
    near_.GetTextExtent(text, &width, nullptr, nullptr, nullptr, &font_);
    return width;
  }
  /// How wide the lines of a box over `near` may be: a comfortable measure for reading, and never
  /// wider than the work area leaves beside the box's icon and margins.
  int LineWidth() const {
    const int display = wxDisplay::GetFromWindow(&near_);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    return std::max(1, std::min(60 * WidthOf("x"), area.width - near_.FromDIP(140)));
  }

 private:
  const wxWindow& near_;
  const wxFont font_;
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

void ShowBox(const UserMessages::Message& message, long icon) {
  // GTK's own box leaves the title bar empty when the caption is the toolkit's default, "Message",
  // which is the caption of every notice. The toolkit's drawn box shows any caption, and keeps
  // each line of its text as it is given.
  wxWindow* parent = InnermostModalDialog();
  wxGenericMessageDialog box(parent, message.text, message.title, wxOK | wxCENTRE | icon);
  if (const wxWindow* near = parent ? parent : wxTheApp->GetTopWindow()) {
    const Ruler ruler(*near);
    box.SetMessage(Wrapped(ruler, message.text, ruler.LineWidth()));
  }
  box.ShowModal();
}

}  // namespace

void ShowMessageBox(const UserMessages::Message& message) {
  ShowBox(message, message.kind == UserMessages::Kind::error ? wxICON_ERROR : wxICON_INFORMATION);
}

// The drawn box shows the icon of its style, and none without one; `wxICON_NONE` would give it the
// error icon.
void ShowPlainMessageBox(const UserMessages::Message& message) { ShowBox(message, 0); }
