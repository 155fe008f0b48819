#include "dialogs/convert/ImportCsvDlg.h"

#include <algorithm>

#include "util/NumberText.h"
#include "util/Text.h"

ImportCsvDlg::ImportCsvDlg(wxWindow* parent, std::span<const std::string> first_line)
    : BaseDlg(parent, "IDD_IMPORT_CSV_DLG") {
  std::string shown;
  for (const std::string& field : first_line) {
    shown += (&field == first_line.data() ? "" : "  ") + field;
  }
  Find<wxTextCtrl>("ID_FIRST_ROW_CSV_TXT").ChangeValue(GenUtils::FromFileBytes(shown));

  const auto is_number = [](const auto& field) { return GenUtils::ParseDouble(field).has_value(); };
  contains_var_names_.SetValue(!std::ranges::all_of(first_line, is_number));
  contains_var_names_.SetFocus();

  BindHelpButton(*this, "ID_FIRST_ROW_CSV_HELP",
                 "The text box below displays the first row of data extracted from the CSV file.  "
                 "Use this information to determine if first row is table data or variable names");
  BindHelpButton(*this, "ID_INCLUDE_VAR_NAMES_HELP",
                 "Check this checkbox if first line of CSV file is table variable names.");
}
