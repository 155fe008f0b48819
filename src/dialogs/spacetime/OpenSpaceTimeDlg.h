#pragma once

#include <vector>

#include <wx/string.h>

#include "io/DbfFormat.h"
#include "io/SpaceTimeFields.h"
#include "project/ProjectLoading.h"
#include "ui/BaseDlg.h"

/// Chooses the two tables of a space-time project, a layer's own table or another as the
/// time-invariant one, and the fields that join them. It opens nothing itself.
class OpenSpaceTimeDlg : public BaseDlg {
 public:
  OpenSpaceTimeDlg(wxWindow* parent, bool table_only);

  /// What to load after OK.
  SpaceTimeSource GetSource() const;

 private:
  void OnOpenShapefileBtn();
  void OnTimeInvariantTableBtn();
  void OnTimeVariantTableBtn();
  void OnIdFieldChoice();
  void TakeTimeInvariantTable(const wxString& path);
  /// Tells nothing when `silent`. A failure changes nothing.
  void OpenTimeVariantTable(const wxString& path, bool silent);

  const bool table_only_;
  wxString time_invariant_fn_;
  wxString time_variant_fn_;
  SpaceTimeFields fields_;
};
