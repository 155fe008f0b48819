#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

/// The bytes of each file by its name.
using FileSet = std::map<std::string, std::string>;

/// A way in which the user's files enter the program.
struct Reader {
  const char* name;
  /// Sound inputs. Each run damages one file of one of them.
  std::vector<FileSet> samples;
  /// Reads the files in `folder` and expects all that callers rely on. False for a refusal.
  bool (*read)(const TempFolder& folder);
  /// What the reader may take for `files` beyond what their size allows, however small they are;
  /// nothing where it is null.
  std::int64_t (*bytes_beyond)(const FileSet& files) = nullptr;
};

inline void PrintTo(const Reader& reader, std::ostream* out) { *out << reader.name; }

std::vector<Reader> AllReaders();
