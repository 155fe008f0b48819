#pragma once

#include <wx/string.h>

#include "project/Project.h"
#include "ui/BaseDlg.h"
#include "util/Box.h"

/// Writes a layer of rows by columns of equal cells over a box that the user types, reads from a
/// box file, or takes from a layer. It ends with OK once it has written one. It leaves the files of
/// `open_project`, when there is one, alone.
class CreateGridDlg : public BaseDlg {
 public:
  explicit CreateGridDlg(wxWindow* parent, const Project* open_project = nullptr);

 private:
  enum class BoxSource { manual = 1, text_file, shapefile };

  void UpdateControls();
  void OnCornerChange(int corner);
  void OnReferenceFile();
  void OnReferenceShapefile();
  void OnBrowseOutput();
  void OnCreate();
  [[nodiscard]] bool CheckBBox();
  [[nodiscard]] bool WriteGrid();

  BoxSource bbox_type_ = BoxSource::manual;
  /// Not a number while the entry shows none.
  double x_min_ = 0, y_min_ = 0, x_max_ = 0, y_max_ = 0;
  wxString output_name_;  ///< The input's name, to offer for the output.
  const Project* open_project_;
};
