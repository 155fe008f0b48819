# cmake -D OUTPUT=file.cpp -D "FILES=a.png;b.xrc" -P EmbedFiles.cmake
# Writes the definition of `EmbeddedFiles` (src/ui/EmbeddedFiles.h). The toolkit's own resource
# compiler is no use here: it cannot follow a bitmap that comes in two sizes.

set(arrays)
set(rows)
foreach(file IN LISTS FILES)
  string(MAKE_C_IDENTIFIER "file_${file}" array)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  string(APPEND arrays "static const unsigned char ${array}[] = {${bytes}};\n")
  string(APPEND rows "      {\"${file}\", ${array}},\n")
endforeach()

file(WRITE "${OUTPUT}" "#include \"ui/EmbeddedFiles.h\"

${arrays}
std::span<const EmbeddedFile> EmbeddedFiles() {
  static const EmbeddedFile files[] = {
${rows}  };
  return files;
}
")
