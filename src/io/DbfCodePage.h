#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

class wxMBConv;

// The code page of a table's texts, as its writer names it: in the language driver byte of the
// header, or in a .cpg file beside the table, which other readers put first.

struct DbfCodePage {
  std::uint8_t language_driver = 0;
  /// What the .cpg file holds, byte for byte; nothing when there is none.
  std::optional<std::string> cpg;

  friend bool operator==(const DbfCodePage&, const DbfCodePage&) = default;
};

/// The byte that GDAL and the programs on it read as ISO-8859-1, and write for it.
inline constexpr std::uint8_t kLatin1LanguageDriver = 0x57;

/// With the .cpg beside `dbf_path`, where there is one.
DbfCodePage ReadDbfCodePage(const wxString& dbf_path, std::uint8_t language_driver);

/// The encoding named, as the system's converters know it ("UTF-8", "ISO-8859-1", "CP1252"); empty
/// when none is named, and the name as written where it is no code page that we know of.
std::string EncodingName(const DbfCodePage& code_page);

/// How the texts of a file are shown: in the code page that the file names, where the system knows
/// it (but for a last character that its writer cut short), and as ISO-8859-1 where their bytes are
/// no text of it. Where the file names none, or one that we do not know, a text is shown as UTF-8
/// where its bytes are that (see `GenUtils::Utf8Part`, which also takes a text that its writer cut
/// inside its last character), and otherwise as ISO-8859-1. Made once for a file, and cheap to
/// copy.
class DbfTextDecoding {
 public:
  /// For a file that names no code page.
  DbfTextDecoding() = default;
  explicit DbfTextDecoding(const DbfCodePage& code_page);

  wxString Shown(std::string_view bytes) const;
  /// The same in UTF-8: the bytes themselves where they are that, and are read so.
  std::string ShownUtf8(std::string_view bytes) const;
  /// The bytes that `utf8` takes in the code page that the file names, where the system knows it;
  /// nothing where it cannot hold every character, and `utf8` itself where the file names UTF-8 or
  /// nothing that we know.
  std::optional<std::string> Encoded(std::string_view utf8) const;

  /// At most `length` bytes of a file's text, cut between two of the characters that they show.
  std::string_view Cut(std::string_view bytes, std::size_t length) const;
  /// The longest start of `utf8` that takes at most `length` bytes in the code page that the file
  /// names, or in UTF-8 where that cannot hold all of `utf8`; cut between two characters.
  std::string_view CutEncoded(std::string_view utf8, std::size_t length) const;

  /// Whether every byte of ASCII stands for its own character, as in most code pages but not in
  /// those of EBCDIC or in those that shift with such bytes, as ISO-2022-JP and UTF-7 do.
  bool ReadsAsciiAsAscii() const;

  /// Whether the two show every text alike.
  friend bool operator==(const DbfTextDecoding& a, const DbfTextDecoding& b) {
    return a.Encoding() == b.Encoding();
  }

 private:
  class CodePage;

  /// Empty where the file names no code page that we know.
  const std::string& Encoding() const;

  /// Null where the file names UTF-8 or no code page that we know: its texts are read as UTF-8
  /// where they are that.
  std::shared_ptr<const CodePage> code_page_;
  /// Where it names UTF-8, a character cut short at the end of a text is left out after ASCII too.
  bool names_utf8_ = false;
};

/// How a writer puts a table's texts into a file, so that the programs that honour the code page
/// that it names read each text as we show it.
///
/// A text is the file's own, in its code page and shown as `DbfTextDecoding` has it, or one of
/// ours, in UTF-8: typed, merged, computed or read from a CSV file. The file's texts stay as they
/// are, byte for byte, wherever its code page can hold ours: those are then written in it. Where it
/// cannot, every text is written in UTF-8, and the file names that. A table whose file named no
/// code page names UTF-8 where its texts are that and not all ASCII, and none where they are all
/// ASCII or all shown as ISO-8859-1; where it holds texts of both kinds, ISO-8859-1 where that
/// holds them all.
class DbfTextEncoding {
 public:
  /// Calls its argument with each text that the file will hold, as the table holds it, and whether
  /// it is one of ours.
  using Texts = std::function<void(const std::function<void(std::string_view, bool own)>&)>;

  /// `source` is the code page of the file that the texts came from.
  DbfTextEncoding(const DbfCodePage& source, const Texts& texts);
  ~DbfTextEncoding();
  DbfTextEncoding(DbfTextEncoding&&) noexcept;
  DbfTextEncoding& operator=(DbfTextEncoding&&) noexcept;

  /// What the file's header and its .cpg are to say.
  const DbfCodePage& Named() const { return named_; }
  /// The name for a .cpg, which the file must have when there is one of that name already: what
  /// `Named` gives, or the name of the code page that the header gives. Nothing where the header
  /// gives one that we do not know, for readers then go by the header. For a table that names none,
  /// that of the texts as we show them.
  std::string CpgText() const;
  /// Whether the texts go into another code page than that of their file, which the user should
  /// know of.
  bool ChangesCodePage() const { return changes_code_page_; }
  /// That of the texts that came from the file, for telling the user.
  const std::string& SourceEncoding() const { return source_encoding_; }
  /// Whether every text is written as the table holds it.
  bool KeepsTexts() const { return mode_ == Mode::keep; }

  /// The bytes to write for a text held as `held`, or nothing when they are those of `held`.
  std::optional<std::string> Recoded(std::string_view held, bool own) const;

 private:
  enum class Mode { keep, to_source, to_utf8 };
  /// What the source file names: no code page, UTF-8, or another, which we may not know.
  enum class SourceReading { none, utf8, page };

  /// `utf8` is a text of ours, or of a file that names UTF-8 or no code page, where its bytes are
  /// that; `other` is in the code page of its file, and shown as `DbfTextDecoding` has it.
  enum class Kind { ascii, utf8, other };

  Kind KindOf(std::string_view bytes, bool own) const;
  /// Whether the source's code page shows these bytes of ASCII as the same text.
  bool ShownAsAscii(std::string_view ascii) const;

  DbfCodePage named_;
  Mode mode_ = Mode::keep;
  SourceReading source_reading_ = SourceReading::none;
  /// How the texts that came from the file are shown.
  DbfTextDecoding source_;
  /// The code page that our texts go into for `to_source`; null for ISO-8859-1.
  std::unique_ptr<wxMBConv> other_;
  bool changes_code_page_ = false;
  /// Of a table that names none: we show its texts as ISO-8859-1.
  bool shown_as_latin1_ = false;
  std::string source_encoding_;
};
