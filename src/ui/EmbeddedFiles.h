#pragma once

#include <span>

struct EmbeddedFile {
  const char* name;
  std::span<const unsigned char> bytes;
};

/// The XRC files and rendered icons of resources/. The build generates the definition.
std::span<const EmbeddedFile> EmbeddedFiles();
