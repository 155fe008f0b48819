#pragma once

#include <optional>

#include <wx/string.h>

#include "weights/GalElement.h"

class DbfGridTableBase;

/// Weights files as neighbour lists for the rows of a table. A function that gives nothing has told
/// the user why.
///
/// The first line of both formats is "0 n layer key", and ids are values of the integer column
/// `key`. Without a key, or with n alone, they count the rows from the smallest id in the file.
namespace WeightUtils {

/// A line "id k" for each observation, and unless k is 0 a line with its k neighbours.
std::optional<GalArray> ReadGal(const wxString& path, const DbfGridTableBase& table);

/// A line "id neighbour weight" for each pair. The weights are dropped.
std::optional<GalArray> ReadGwtAsGal(const wxString& path, const DbfGridTableBase& table);

}  // namespace WeightUtils
