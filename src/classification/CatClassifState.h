#pragma once

#include <utility>

#include <wx/string.h>

#include "classification/CatClassifDef.h"
#include "util/Observable.h"

/// A custom classification, shared by the views that show it.
class CatClassifState : public Observable<CatClassifState> {
 public:
  explicit CatClassifState(CatClassifDef def = {})
      : Observable(NotifyOrder::newest_first), cat_classif_def_(std::move(def)) {}

  const CatClassifDef& GetCatClassif() const { return cat_classif_def_; }
  /// The views hear of it only with `notifyObservers`.
  void SetCatClassif(const CatClassifDef& def) { cat_classif_def_ = def; }

  wxString GetTitle() const { return cat_classif_def_.title; }

 private:
  ~CatClassifState() override = default;

  CatClassifDef cat_classif_def_;
};

using CatClassifStateObserver = Observer<CatClassifState>;
