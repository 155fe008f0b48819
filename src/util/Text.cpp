#include "util/Text.h"

#include <wx/strconv.h>

namespace GenUtils {

wxString FromFileBytes(std::string_view bytes) {
  if (bytes.empty()) return {};
  const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  return text.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
}

wxString Pad(const wxString& text, int width, bool pad_left) {
  const int length = static_cast<int>(text.length());
  if (length >= width) return text;
  const wxString blanks(' ', width - length);
  return pad_left ? blanks + text : text + blanks;
}

}  // namespace GenUtils
