#pragma once

#include <cstdint>
#include <span>

#include <wx/string.h>

#include "weights/GalElement.h"
#include "weights/GwtElement.h"

// Each writes `path` with its extension replaced by, or else given, that of the format. The first
// line names the layer and the key column, whose values are `ids`.
//
// False, with no message and an old file as it was, when the file cannot be written, a name is
// empty, or there is not an id for each of at least one observation. Then `error`, when given,
// receives the file and the system's reason for a file that could not be written.

/// Every list is written from its last neighbour to its first.
[[nodiscard]] bool SaveGal(const GalArray& gal, const wxString& layer_path, const wxString& path,
                           const wxString& key_name, std::span<const std::int64_t> ids,
                           wxString* error = nullptr);

[[nodiscard]] bool SaveGwt(const GwtArray& gwt, const wxString& layer_path, const wxString& path,
                           const wxString& key_name, std::span<const std::int64_t> ids,
                           wxString* error = nullptr);
