#pragma once

#include <ostream>

#include <wx/string.h>

class ShapeFileHdr;
class StagedFiles;

/// A stream for one file of a layer, written into a set that the caller commits.
class oShapeFile : public std::ostream {
 public:
  /// The file that belongs with `base_name` and has that extension.
  oShapeFile(StagedFiles& files, const wxString& base_name, const wxString& extension);

  const wxString& GetFileName() const { return file_name_; }

  /// A header that cannot be written makes the set fail.
  void WriteHeader(const ShapeFileHdr& header);

 private:
  StagedFiles& files_;
  const wxString file_name_;
};
