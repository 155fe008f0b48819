/*
 * Asks whether the first line of a CSV file holds variable names, showing that line and presetting
 * the check box with a guess.
 */
#include "dialogs/convert/ImportCsvDlg.h"

#include "io/CsvReader.h"
#include "util/Text.h"

ImportCsvDlg::ImportCsvDlg(wxWindow* parent, std::span<const std::string> first_line)
    : BaseDlg(parent, "IDD_IMPORT_CSV_DLG") {
  // The line is cut to a byte limit before its bytes are converted for display, so a very long row
  // cannot flood the box.
  Find<wxTextCtrl>("ID_FIRST_ROW_CSV_TXT")
      .ChangeValue(GenUtils::FromFileBytes(ShownFirstLine(first_line, kShownFirstLineBytes)));
  // The guess is only a starting value, and the user can change it.
  contains_var_names_.SetValue(SeemsToHoldNames(first_line));
  contains_var_names_.SetFocus();

  BindHelpButton(*this, "ID_FIRST_ROW_CSV_HELP",
                 "The text box below displays the first row of data extracted from the CSV file.  "
                 "Use this information to determine if first row is table data or variable names");
  BindHelpButton(*this, "ID_INCLUDE_VAR_NAMES_HELP",
                 "Check this checkbox if first line of CSV file is table variable names.");
}
