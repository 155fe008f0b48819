#include <cstdint>
#include <new>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "io/CsvReader.h"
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

/// `count` times `field`, joined by commas.
std::string Joined(const std::string& field, int count) {
  std::string text = field;
  for (int i = 1; i < count; ++i) text += ',' + field;
  return text;
}

TEST(CsvMemory, StaysInProportionToTheFileWhateverItsShape) {
  constexpr std::int64_t kBytesPerByte = 50;
  constexpr std::int64_t kBytesBeyond = 100 << 20;
  constexpr int kMostColumns = 2046;
  // A record that is refused for its fields is split no further than the first line's, and so
  // costs little more than its own bytes.
  constexpr std::int64_t kBytesPerRefusedByte = 4;
  constexpr std::int64_t kBytesPerRecordByte = 5;
  const struct {
    const char* shape;
    std::string text;
    const char* refusal;
    std::int64_t bytes_per_byte = kBytesPerByte;
  } cases[] = {
      {"two lines of five million commas", Repeated(std::string(5'000'000, ','), 2),
       "at most 2046 columns"},
      {"a later line of thirty million commas", "a,b\n" + Repeated(std::string(30'000'000, ','), 1),
       "has 30000001 fields", kBytesPerRefusedByte},
      {"as many columns as a table can hold", Repeated(std::string(kMostColumns - 1, ','), 2000),
       nullptr},
      {"a tall file of empty cells", Repeated(",", 4'000'000), nullptr},
      {"a tall file of short texts", Repeated("a,b", 2'000'000), nullptr},
      {"a tall file of quoted texts", Repeated("\"a\",\"\"", 1'000'000), nullptr},
      {"a tall file of short texts and one long one",
       "t\n" + Repeated("a", 4'000'000) + std::string(254, 'x') + '\n', nullptr},
      // A single record is held a few times at most, on the way to the question as on the way to
      // the table, and so are names however long.
      {"one record of forty million bytes", Repeated(std::string(40'000'000, 'x'), 1), nullptr,
       kBytesPerRecordByte},
      {"one record of two thousand fields", Repeated(Joined(std::string(20'000, 'x'), 2000), 1),
       nullptr, kBytesPerRecordByte},
  };
  const TempFolder folder;
  for (const auto& [shape, text, refusal, bytes_per_byte] : cases) {
    SCOPED_TRACE(shape);
    const bool opens = refusal == nullptr;
    const wxString path = folder.Write("t.csv", text);
    {
      // What the question whether the first line holds names takes, before the file is read.
      bool exceeded = true;
      try {
        const MemoryLimit limit(kBytesBeyond + bytes_per_byte * std::ssize(text));
        CsvHeader header;
        if (wxString error; ReadCsvHeader(path, header, error)) {
          EXPECT_LE(ShownFirstLine(header.first_line, kShownFirstLineBytes).size(),
                    kShownFirstLineBytes + 3);
          std::ignore = SeemsToHoldNames(header.first_line);
        }
        exceeded = limit.WasExceeded();
      } catch (const std::bad_alloc&) {
      }
      EXPECT_FALSE(exceeded) << "the question takes more memory than " << bytes_per_byte
                             << " bytes a byte";
    }
    for (const bool first_line_has_names : {false, true}) {
      bool exceeded = true;
      LoadedProject loaded;
      try {
        const MemoryLimit limit(kBytesBeyond + bytes_per_byte * std::ssize(text));
        loaded = LoadCsvProject(path, first_line_has_names);
        exceeded = limit.WasExceeded();
      } catch (const std::bad_alloc&) {
      }
      EXPECT_FALSE(exceeded) << "more memory than " << bytes_per_byte << " bytes a byte"
                             << (first_line_has_names ? ", with names" : "");
      EXPECT_EQ(loaded.project != nullptr, opens) << loaded.error.utf8_string();
      if (!opens) {
        EXPECT_THAT(loaded.error.utf8_string(), testing::HasSubstr(refusal));
      }
    }
  }
}

TEST(CsvMemory, TheTypesBesideAFileStayInProportionToThem) {
  constexpr std::int64_t kBytesBeyond = 100 << 20;
  constexpr std::int64_t kBytesPerByte = 5;
  const std::string types = '"' + std::string(40'000'000, 'x') + "\"\n";
  const TempFolder folder;
  folder.Write("t.csvt", types);
  const wxString path = folder.Write("t.csv", "a\n1\n");
  bool exceeded = true;
  try {
    const MemoryLimit limit(kBytesBeyond + kBytesPerByte * std::ssize(types));
    EXPECT_EQ(LoadCsvProject(path, true).error, "");
    exceeded = limit.WasExceeded();
  } catch (const std::bad_alloc&) {
  }
  EXPECT_FALSE(exceeded) << "more memory than " << kBytesPerByte << " bytes a byte of the types";
}

}  // namespace
