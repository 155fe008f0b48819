#pragma once

#include "ui/BaseDlg.h"

class Project;

/// Writes the whole table to a CSV file, and stays open unless it has.
class ExportCsvDlg : public BaseDlg {
 public:
  ExportCsvDlg(wxWindow* parent, const Project& project);

 private:
  void OnExport();

  const Project& project_;
};
