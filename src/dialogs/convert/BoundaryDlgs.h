#pragma once

#include <wx/string.h>

#include "project/Project.h"
#include "ui/BaseDlg.h"

/// Writes a polygon layer as boundary text, in one of its four layouts. It stays open for the next.
/// It leaves the files of `open_project`, when there is one, alone.
class SHP2ASCDlg : public BaseDlg {
 public:
  explicit SHP2ASCDlg(wxWindow* parent, const Project* open_project = nullptr);

 private:
  void OnOpenInput();
  void OnOpenOutput();
  void OnCreate();

  int format_type_ = 1;
  wxString input_name_;  ///< Without its folder and extension.
  const Project* open_project_;
};

/// Makes a polygon layer of a boundary text file that gives the number of its polygons. It stays
/// open for the next. It leaves the files of `open_project`, when there is one, alone.
class Bnd2ShpDlg : public BaseDlg {
 public:
  explicit Bnd2ShpDlg(wxWindow* parent, const Project* open_project = nullptr);

 private:
  void OnOpenInput();
  void OnOpenOutput();
  void OnCreate();

  wxString input_name_;
  const Project* open_project_;
};
