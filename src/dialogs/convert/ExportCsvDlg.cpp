/*
 * Exports the project's table to a CSV file chosen by the user, with variable names as an optional
 * first row. Before writing it forces the extension, refuses the project's own file and asks once
 * about existing files that would be replaced. The dialog closes only when the export reports no
 * error.
 */
#include "dialogs/convert/ExportCsvDlg.h"

#include <optional>

#include <wx/checkbox.h>

#include "project/Project.h"
#include "project/ProjectSaving.h"
#include "table/CsvExport.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/UserMessages.h"

ExportCsvDlg::ExportCsvDlg(wxWindow* parent, const Project& project)
    : BaseDlg(parent, "IDD_EXPORT_CSV_DLG"), project_(project) {
  BindHelpButton(*this, "ID_INCLUDE_VAR_NAMES_HELP",
                 "Check checkbox to write out the Table variable names as the first row of data in "
                 "the comma seperated value file. If unchecked, only the Table data will be "
                 "exported.");
  BindButton(*this, "wxID_OK", [this] { OnExport(); });
}

void ExportCsvDlg::OnExport() {
  const std::optional<ChosenFile> chosen =
      AskFileToSave(this, {"Name of CSV File", "CSV files (*.csv)|*.csv", project_.GetMainDir()});
  if (!chosen) return;

  // Later checks and the export all use this path, so a name typed without the extension is tested
  // as the file it becomes.
  const wxString path = GenUtils::SwapExtension(chosen->path, "csv");
  if (!SparesProjectFile(project_, path)) return;
  wxString existing = GenUtils::IsFile(path) ? path : wxString();
  // The companion types file is named from the path that links lead to, so it is looked for by the
  // real file's name and not by the link's.
  if (const wxString types = CsvTypesFile(GenUtils::FollowLinks(path));
      GenUtils::IsFileOrLink(types)) {
    existing += (existing.empty() ? "" : " and ") + types;
  }
  const bool is_one = !existing.Contains(" and ");
  if (!existing.empty() &&
      !Confirm("Overwrite?", existing + (is_one ? " already exists." : " already exist.") +
                                 "  Ok to overwrite?")) {
    return;
  }
  const bool include_names = Find<wxCheckBox>("ID_INCLUDE_VAR_NAMES_CB").GetValue();
  const wxString error =
      WhileBusy([&] { return ExportTableToCsv(*project_.GetGridBase(), path, include_names); });
  // An empty text means success. Otherwise the dialog stays open, and another name can be tried.
  if (error.empty()) {
    EndModal(wxID_OK);
  } else {
    UserMessages::Error(error);
  }
}
