#pragma once

#include <wx/string.h>

/// The layouts of a boundary text file. "a" adds a first line with the number of polygons and the
/// name of their key; type 2 repeats each ring's first point at its end, where type 1 gives the
/// number of points after the key.
enum class BoundaryLayout { type_1 = 1, type_1a, type_2, type_2a };

/// "out.txt" gives "out_r.txt", and "out" gives "out_r".
wxString BoundingBoxFileName(const wxString& output);

/// Writes the polygons of the layer `base` (.shp, .shx and .dbf) as boundary text, and with a
/// `bbox_path` the box of each record beside it. The parts of a polygon run on as one list, without
/// the very last point, and the user is told how many polygons lost holes or parts that way.
/// Nothing is written unless the whole layer could be read, and a layer of other shapes is refused.
/// Whatever went wrong has been told, or is for the caller to tell.
[[nodiscard]] bool WriteBoundaryTextFromShapefile(const wxString& base, const wxString& output,
                                                  const wxString& bbox_path, int key_field,
                                                  BoundaryLayout layout);
