#include <cstdint>
#include <new>
#include <string>

#include <gmock/gmock.h>

#include "mutation/MemoryLimit.h"
#include "project/ProjectLoading.h"
#include "support/TempFolder.h"

namespace {

/// `lines` times `line`, each with its line end.
std::string Repeated(const std::string& line, int lines) {
  std::string text;
  text.reserve((line.size() + 1) * lines);
  for (int i = 0; i < lines; ++i) text += line + '\n';
  return text;
}

TEST(CsvMemory, StaysInProportionToTheFileWhateverItsShape) {
  constexpr std::int64_t kBytesPerByte = 50;
  constexpr std::int64_t kBytesBeyond = 100 << 20;
  constexpr int kMostColumns = 2046;
  const struct {
    const char* shape;
    std::string text;
    bool opens;
  } cases[] = {
      {"two lines of five million commas", Repeated(std::string(5'000'000, ','), 2), false},
      {"as many columns as a table can hold", Repeated(std::string(kMostColumns - 1, ','), 2000),
       true},
      {"a tall file of empty cells", Repeated(",", 4'000'000), true},
      {"a tall file of short texts", Repeated("a,b", 2'000'000), true},
  };
  const TempFolder folder;
  for (const auto& [shape, text, opens] : cases) {
    SCOPED_TRACE(shape);
    const wxString path = folder.Write("t.csv", text);
    for (const bool first_line_has_names : {false, true}) {
      bool exceeded = true;
      LoadedProject loaded;
      try {
        const MemoryLimit limit(kBytesBeyond + kBytesPerByte * std::ssize(text));
        loaded = LoadCsvProject(path, first_line_has_names);
        exceeded = limit.WasExceeded();
      } catch (const std::bad_alloc&) {
      }
      EXPECT_FALSE(exceeded) << "more memory than " << kBytesPerByte << " bytes a byte";
      EXPECT_EQ(loaded.project != nullptr, opens) << loaded.error.utf8_string();
      if (!opens) {
        EXPECT_THAT(loaded.error.utf8_string(), testing::HasSubstr("at most 2046 columns"));
      }
    }
  }
}

}  // namespace
