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
  /// Whether the bytes are a text of the code page that the file names, or of UTF-8 where it names
  /// that or none that we know (but for a last character that its writer cut short), rather than
  /// bytes shown as ISO-8859-1 for want of one.
  bool HasText(std::string_view bytes) const;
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
/// cannot, every text is written in UTF-8 as it is shown, and the file names that. The texts of a
/// file that names no code page, or one that the
/// system does not know, are never written otherwise: it names UTF-8 where all of its texts and
/// ours are that and not all ASCII, and else the page that it named. Where ours beyond ASCII go
/// beside texts of the file in a page that cannot be written, ours are written in UTF-8, and the
/// file names no code page, since none is true of all of them.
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
  /// The text of the .cpg, which the file must have when there is one of that name already: what
  /// `Named` gives, or the name of the code page that the header gives; an empty one where the
  /// header gives one that we do not know, for readers then go by the header. For a table of ASCII
  /// texts alone that names none, UTF-8. Nothing where the file must have no .cpg: it holds texts
  /// of a code page that it does not name.
  std::optional<std::string> CpgText() const;
  /// Whether the texts go into another code page than that of their file, which the user should
  /// know of.
  bool ChangesCodePage() const { return changes_code_page_; }
  /// Whether ours go into UTF-8 beside texts of the file in a code page that it does not name,
  /// which the user should know of, text by text.
  bool MixesCodePages() const { return mixes_code_pages_; }
  /// Whether the bytes are written in UTF-8 where they are held as a text beyond ASCII of ours.
  bool IsMixedIn(std::string_view held, bool own) const {
    return mixes_code_pages_ && KindOf(held, own) == Kind::ours;
  }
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

  /// Beyond ASCII: `ours`, in UTF-8; of the file, `utf8` in a file that names UTF-8, or no code
  /// page, where its bytes are that; `page` in a code page that it names and the system knows;
  /// `unknown` in a page that is not named, or that the system does not know.
  enum class Kind { ascii, ours, utf8, page, unknown };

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
  /// Whether the file names a code page other than UTF-8 that the system knows.
  bool known_ = false;
  bool changes_code_page_ = false;
  bool mixes_code_pages_ = false;
  /// Of a table that names none: some of its texts are in a code page that we do not know.
  bool holds_unknown_ = false;
  std::string source_encoding_;
};
