/*
 * Gives a staged file the interface of a layer stream by sharing the buffer of the stream that the
 * set opened.
 */
#include "io/oShapeFile.h"

#include "io/ShapeFileHdr.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

oShapeFile::oShapeFile(StagedFiles& files, const wxString& base_name, const wxString& extension)
    : std::ostream(nullptr),
      files_(files),
      file_name_(GenUtils::SiblingFile(base_name, extension)) {
  const std::ostream& staged = files.Open(file_name_, StagedFiles::Links::replace);
  rdbuf(staged.rdbuf());
  // Setting the buffer clears the state, so the state is copied afterwards; otherwise a failed
  // opening would go unnoticed here.
  clear(staged.rdstate());
}

void oShapeFile::WriteHeader(const ShapeFileHdr& header) {
  if (!Shapefile::WriteHeader(*this, header.Fields())) files_.Fail(Shapefile::kHeaderError);
}
