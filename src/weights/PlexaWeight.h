#pragma once

#include <optional>
#include <utility>

#include <wx/string.h>

#include "weights/GalElement.h"

/// A weights file that is open.
class PlexaWeight {
 public:
  virtual ~PlexaWeight() = default;

  virtual int GetNumObs() const = 0;
  /// Whether some observation has no neighbour.
  virtual bool HasIsolates() const = 0;

  const wxString file_name;
  /// Known once `WeightsManager::CheckSymmetry` has been asked.
  std::optional<bool> symmetric;

 protected:
  explicit PlexaWeight(wxString path) : file_name(std::move(path)) {}
};

/// Neighbour lists, which is how GWT files too are kept once they are read.
class GalWeight final : public PlexaWeight {
 public:
  GalWeight(wxString path, GalArray elements)
      : PlexaWeight(std::move(path)), gal(std::move(elements)) {}

  int GetNumObs() const override { return static_cast<int>(gal.size()); }
  bool HasIsolates() const override;

  const GalArray gal;
};
