#pragma once

#include <vector>

#include <wx/string.h>

#include "classification/CatClassifDef.h"
#include "classification/CatClassifState.h"
#include "util/Observable.h"

/// The custom classifications of a project, oldest first. One that is removed, or whose manager is
/// gone, lives on for as long as a view observes it.
class CatClassifManager {
 public:
  /// It is for the caller to refuse a title that is taken.
  CatClassifState* CreateNewClassifState(const CatClassifDef& def);

  /// The oldest with exactly this title, or null.
  CatClassifState* FindClassifState(const wxString& title) const;

  std::vector<wxString> GetTitles() const;

  /// Does nothing for a state that is not listed.
  void RemoveClassifState(const CatClassifState* state);

 private:
  std::vector<Owned<CatClassifState>> classif_states_;
};
