#include "io/DbfCodePage.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <utility>

#include <iconv.h>
#include <wx/fontmap.h>
#include <wx/strconv.h>

#include "io/FieldText.h"
#include "io/InputFile.h"
#include "util/FileNames.h"
#include "util/Text.h"

namespace {

constexpr char kUtf8[] = "UTF-8";
constexpr char kLatin1[] = "ISO-8859-1";
/// A character takes at most four bytes in the code pages of more than one byte a character.
constexpr std::size_t kMostCharBytes = 4;

/// The code pages of the language drivers, as dBASE defines them.
struct LanguageDriver {
  std::uint8_t byte;
  int code_page;
};
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},  {0x02, 850},  {0x03, 1252},  {0x04, 10000}, {0x08, 865},   {0x09, 437},
    {0x0A, 850},  {0x0B, 437},  {0x0D, 437},   {0x0E, 850},   {0x0F, 437},   {0x10, 850},
    {0x11, 437},  {0x12, 850},  {0x13, 932},   {0x14, 850},   {0x15, 437},   {0x16, 850},
    {0x17, 865},  {0x18, 437},  {0x19, 437},   {0x1A, 850},   {0x1B, 437},   {0x1C, 863},
    {0x1D, 850},  {0x1F, 852},  {0x22, 852},   {0x23, 852},   {0x24, 860},   {0x25, 850},
    {0x26, 866},  {0x37, 850},  {0x40, 852},   {0x4D, 936},   {0x4E, 949},   {0x4F, 950},
    {0x50, 874},  {0x58, 1252}, {0x59, 1252},  {0x64, 852},   {0x65, 866},   {0x66, 865},
    {0x67, 861},  {0x6A, 737},  {0x6B, 857},   {0x6C, 863},   {0x78, 950},   {0x79, 949},
    {0x7A, 936},  {0x7B, 932},  {0x7C, 874},   {0x7D, 1255},  {0x7E, 1256},  {0x86, 737},
    {0x87, 852},  {0x88, 857},  {0x96, 10007}, {0x97, 10029}, {0x98, 10006}, {0xC8, 1250},
    {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253},  {0xCC, 1257},
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A .cpg names its code page by a number, as "1252" or "88591", by "ANSI 1251", or by the
/// encoding's own name.
std::string CpgEncoding(std::string_view cpg) {
  while (!cpg.empty() && static_cast<unsigned char>(cpg.back()) <= ' ') cpg.remove_suffix(1);
  while (!cpg.empty() && static_cast<unsigned char>(cpg.front()) <= ' ') cpg.remove_prefix(1);
  const std::string upper = Upper(cpg);
  // Windows numbers UTF-8 as the code page 65001.
  if (upper == "UTF-8" || upper == "UTF8" || upper == "65001" || upper == "CP65001") return kUtf8;
  if (upper.starts_with("8859")) {
    const std::string part = upper.substr(upper.starts_with("8859-") ? 5 : 4);
    if (IsDigits(part)) return "ISO-8859-" + part;
  }
  if (upper.starts_with("ANSI ") && IsDigits(upper.substr(5))) return "CP" + upper.substr(5);
  if (IsDigits(upper)) return "CP" + upper;
  // Windows' name of its Korean code page, which the system's converter knows by its number.
  if (upper == "KS_C_5601-1987") return "CP949";
  return std::string(cpg);
}

bool IsUtf8Name(std::string_view name) { return Upper(name) == kUtf8; }

/// The converter of a code page that the system knows, other than UTF-8; null for ISO-8859-1,
/// which needs none.
std::unique_ptr<wxMBConv> Converter(const std::string& name, bool& known) {
  known = true;
  if (Upper(name) == kLatin1) return nullptr;
  auto conv = std::make_unique<wxCSConv>(name);
  known = conv->IsOk();
  return known ? std::move(conv) : nullptr;
}

const wxMBConv& Or(const std::unique_ptr<wxMBConv>& conv) {
  return conv ? *conv : static_cast<const wxMBConv&>(wxConvISO8859_1);
}

/// Nothing where the code page cannot hold every character of the text.
/// A text whose last character is cut short stands for the characters before it.
std::optional<std::string> Encoded(std::string_view utf8, const wxMBConv& conv) {
  const std::string_view whole = GenUtils::Utf8Part(utf8).value_or(utf8);
  if (whole.empty()) return std::string();
  const wxCharBuffer bytes = wxString::FromUTF8(whole.data(), whole.size()).mb_str(conv);
  if (bytes.length() == 0) return std::nullopt;
  return std::string(bytes.data(), bytes.length());
}

const DbfCodePage kNamedUtf8{0, kUtf8};

bool NamesKnownCodePage(std::string_view cpg) {
  const std::string name = CpgEncoding(cpg);
  bool known = false;
  if (!name.empty() && !IsUtf8Name(name)) Converter(name, known);
  return IsUtf8Name(name) || known;
}

}  // namespace

namespace {

/// What the .cpg `cpg` says, where it is the table's: a plain file or a link that stays in its
/// folder, and of a line at most. A link may lead to any file of the user's, which counts only
/// where it names a code page, so that no message shows what else it holds.
std::optional<std::string> CpgText(const wxString& cpg) {
  constexpr std::int64_t kMostBytes = 1 << 10;
  if (!GenUtils::IsFileInItsFolder(cpg)) return std::nullopt;
  InputFile file(cpg);
  if (!file || file.Size() > kMostBytes) return std::nullopt;
  const auto bytes = file.Take(file.Size());
  if (!bytes) return std::nullopt;
  if (GenUtils::IsLink(cpg) && !NamesKnownCodePage(*bytes)) return std::nullopt;
  return std::string(*bytes);
}

}  // namespace

DbfCodePage ReadDbfCodePage(const wxString& dbf_path, std::uint8_t language_driver) {
  DbfCodePage code_page{language_driver, std::nullopt};
  // Beside the table's name, where other programs read it, or else beside the file that a link of
  // that name leads to, as in a data store.
  for (const wxString& dbf : {dbf_path, GenUtils::FollowLinks(dbf_path)}) {
    code_page.cpg = CpgText(GenUtils::SiblingFile(dbf, "cpg"));
    if (code_page.cpg) break;
  }
  return code_page;
}

std::string EncodingName(const DbfCodePage& code_page) {
  if (code_page.cpg) return CpgEncoding(*code_page.cpg);
  if (code_page.language_driver == 0) return {};
  if (code_page.language_driver == kLatin1LanguageDriver) return kLatin1;
  const auto driver =
      std::ranges::find(kLanguageDrivers, code_page.language_driver, &LanguageDriver::byte);
  return driver == std::end(kLanguageDrivers) ? std::string()
                                              : "CP" + std::to_string(driver->code_page);
}

namespace {

/// The system's converter from a code page into wide characters, which tells bytes that stand for
/// no character from those that end inside one.
class PageReader {
 public:
  enum class Outcome { whole, cut, bad };

  explicit PageReader(const std::string& name) : reader_(Open(name)) {}
  ~PageReader() {
    if (IsOk()) iconv_close(reader_);
  }
  PageReader(const PageReader&) = delete;
  PageReader& operator=(const PageReader&) = delete;

  bool IsOk() const { return reader_ != kNone; }

  /// The characters of `bytes` up to the first that they do not make whole, in `text`. `held` says
  /// whether the converter kept a character back until the end, as those that join a letter with
  /// the accents after it do.
  Outcome Read(std::string_view bytes, std::wstring& text, bool* held = nullptr) const {
    const std::scoped_lock lock(mutex_);
    iconv(reader_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    text.resize(bytes.size() + 1);
    std::size_t done = 0;
    // Converts the bytes, or at the end writes what the converter holds back; 0 or the error.
    const auto convert = [&](bool end) {
      for (;;) {
        char* out = reinterpret_cast<char*>(text.data() + done);
        std::size_t out_left = (text.size() - done) * sizeof(wchar_t);
        const std::size_t result = end ? iconv(reader_, nullptr, nullptr, &out, &out_left)
                                       : iconv(reader_, &in, &in_left, &out, &out_left);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        done = text.size() - out_left / sizeof(wchar_t);
        if (error != E2BIG) return error;
        text.resize(2 * text.size());
      }
    };
    const int error = convert(false);
    const std::size_t before_end = done;
    convert(true);
    text.resize(done);
    if (held) *held = done > before_end;
    return error == 0 ? Outcome::whole : error == EINVAL ? Outcome::cut : Outcome::bad;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  /// As wxCSConv finds it: by its name, or by the other names of the encoding that it names.
  static iconv_t Open(const std::string& name) {
    iconv_t reader = iconv_open("WCHAR_T", name.c_str());
    if (reader != kNone) return reader;
    const wxFontEncoding encoding = wxFontMapperBase::GetEncodingFromName(name);
    if (encoding == wxFONTENCODING_MAX || encoding == wxFONTENCODING_SYSTEM) return kNone;
    for (const wxChar* const* other = wxFontMapperBase::GetAllEncodingNames(encoding);
         other && *other && reader == kNone; ++other) {
      reader = iconv_open("WCHAR_T", wxString(*other).utf8_string().c_str());
    }
    return reader;
  }

  iconv_t reader_;
  mutable std::mutex mutex_;
};

}  // namespace

/// A code page of one byte a character is looked up in a table, so that a cell costs no call to
/// the converter; others go through it.
class DbfTextDecoding::CodePage {
 public:
  CodePage(std::string encoding, std::unique_ptr<wxMBConv> conv, std::unique_ptr<PageReader> reader)
      : encoding_(std::move(encoding)), conv_(std::move(conv)), reader_(std::move(reader)) {
    std::wstring text;
    for (int byte = 0; byte < kBytes && by_table_; ++byte) {
      const char one = static_cast<char>(byte);
      bool held = false;
      switch (reader_->Read(std::string_view(&one, 1), text, &held)) {
        case PageReader::Outcome::whole:
          // A byte may stand for more than one character, or join with the next.
          by_table_ = text.size() == 1 && !held;
          chars_[byte] = by_table_ ? text[0] : L'\0';
          defined_.set(byte);
          break;
        // A byte that begins a character of more.
        case PageReader::Outcome::cut: by_table_ = false; break;
        case PageReader::Outcome::bad: defined_.set(byte, byte == 0); break;
      }
    }
    for (int byte = 1; byte < kAscii && ascii_as_ascii_; ++byte) {
      const char one = static_cast<char>(byte);
      bool held = false;
      ascii_as_ascii_ =
          reader_->Read(std::string_view(&one, 1), text, &held) == PageReader::Outcome::whole &&
          !held && text.size() == 1 && text[0] == static_cast<wchar_t>(byte);
    }
  }

  const std::string& Encoding() const { return encoding_; }
  const wxMBConv& Converter() const { return *conv_; }
  bool IsSingleByte() const { return by_table_; }
  bool ReadsAsciiAsAscii() const { return ascii_as_ascii_; }

  /// Nothing where the bytes are no text of the code page.
  std::optional<wxString> Decoded(std::string_view bytes) const {
    if (by_table_) return DecodedByTable(bytes);
    std::wstring text;
    if (reader_->Read(bytes, text) != PageReader::Outcome::whole) return std::nullopt;
    return wxString(text);
  }

  /// The same, but where the bytes' only fault is a character cut short at their end, as other
  /// writers cut a text at its field's width and a name at ten bytes: the characters before it.
  std::optional<wxString> DecodedUpToCut(std::string_view bytes) const {
    if (by_table_) return DecodedByTable(bytes);
    std::wstring text;
    if (reader_->Read(bytes, text) == PageReader::Outcome::bad) return std::nullopt;
    return wxString(text);
  }

 private:
  static constexpr int kBytes = 256;
  static constexpr int kAscii = 128;

  std::optional<wxString> DecodedByTable(std::string_view bytes) const {
    std::wstring text(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (!defined_[byte]) return std::nullopt;
      text[i] = chars_[byte];
    }
    return wxString(text);
  }

  std::string encoding_;
  /// For writing texts into the code page.
  std::unique_ptr<wxMBConv> conv_;
  std::unique_ptr<PageReader> reader_;
  bool by_table_ = true;
  bool ascii_as_ascii_ = true;
  std::array<wchar_t, kBytes> chars_{};
  std::bitset<kBytes> defined_;
};

DbfTextDecoding::DbfTextDecoding(const DbfCodePage& code_page) {
  const std::string name = EncodingName(code_page);
  if (name.empty()) return;
  if (IsUtf8Name(name)) {
    names_utf8_ = true;
    return;
  }
  bool known = false;
  std::unique_ptr<wxMBConv> conv = Converter(name, known);
  if (!known) return;
  if (!conv) conv = std::make_unique<wxCSConv>(wxFONTENCODING_ISO8859_1);
  auto reader = std::make_unique<PageReader>(name);
  if (reader->IsOk()) {
    code_page_ = std::make_shared<const CodePage>(Upper(name), std::move(conv), std::move(reader));
  }
}

wxString DbfTextDecoding::Shown(std::string_view bytes) const {
  if (bytes.empty()) return {};
  // The blanks that fill a field are those of ASCII, whatever the code page, and a character cut
  // short comes before them.
  std::string_view text = bytes;
  while (text.ends_with(' ')) text.remove_suffix(1);
  const wxString blanks(' ', bytes.size() - text.size());
  if (code_page_) {
    if (std::optional<wxString> shown = code_page_->DecodedUpToCut(text)) return *shown + blanks;
  } else if (const std::optional<std::string_view> utf8 =
                 names_utf8_ ? GenUtils::Utf8BeforeCut(text) : GenUtils::Utf8Part(text)) {
    return wxString::FromUTF8(utf8->data(), utf8->size()) + blanks;
  }
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string DbfTextDecoding::ShownUtf8(std::string_view bytes) const {
  if (!code_page_ && GenUtils::IsUtf8(bytes)) return std::string(bytes);
  return Shown(bytes).utf8_string();
}

bool DbfTextDecoding::HasText(std::string_view bytes) const {
  if (code_page_) return code_page_->Decoded(bytes) || code_page_->DecodedUpToCut(bytes);
  while (bytes.ends_with(' ')) bytes.remove_suffix(1);
  return GenUtils::Utf8Part(bytes).has_value();
}

std::optional<std::string> DbfTextDecoding::Encoded(std::string_view utf8) const {
  return code_page_ ? ::Encoded(utf8, code_page_->Converter()) : std::string(utf8);
}

std::string_view DbfTextDecoding::Cut(std::string_view bytes, std::size_t length) const {
  if (bytes.size() <= length) return bytes;
  if (!code_page_)
    return GenUtils::Utf8Part(bytes) ? CutText(bytes, length) : bytes.substr(0, length);
  if (!code_page_->IsSingleByte()) {
    for (std::size_t end = length; end > 0 && length - end < kMostCharBytes; --end) {
      if (code_page_->Decoded(bytes.substr(0, end))) return bytes.substr(0, end);
    }
  }
  return bytes.substr(0, length);
}

std::string_view DbfTextDecoding::CutEncoded(std::string_view utf8, std::size_t length) const {
  const std::optional<std::string> encoded = Encoded(utf8);
  if (!encoded) return CutText(utf8, length);
  if (encoded->size() <= length) return utf8;
  // No character takes more bytes in a code page than in UTF-8, so the cut in UTF-8 fits, and the
  // characters after it are added while they do.
  std::size_t end = CutText(utf8, length).size();
  std::size_t taken = Encoded(utf8.substr(0, end)).value_or(std::string()).size();
  while (end < utf8.size()) {
    std::size_t next = end + 1;
    while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
    const std::optional<std::string> more = Encoded(utf8.substr(end, next - end));
    if (!more || taken + more->size() > length) break;
    taken += more->size();
    end = next;
  }
  return utf8.substr(0, end);
}

bool DbfTextDecoding::ReadsAsciiAsAscii() const {
  return !code_page_ || code_page_->ReadsAsciiAsAscii();
}

const std::string& DbfTextDecoding::Encoding() const {
  static const std::string kNone;
  static const std::string kNamedUtf8(kUtf8);
  return code_page_ ? code_page_->Encoding() : names_utf8_ ? kNamedUtf8 : kNone;
}

DbfTextEncoding::DbfTextEncoding(const DbfCodePage& source, const Texts& texts)
    : named_(source), source_(source) {
  const std::string name = EncodingName(source);
  const bool declared = !name.empty() || source.language_driver != 0;
  source_reading_ = !declared          ? SourceReading::none
                    : IsUtf8Name(name) ? SourceReading::utf8
                                       : SourceReading::page;
  source_encoding_ = !name.empty() ? name
                     : declared    ? "of language driver " + std::to_string(source.language_driver)
                                   : std::string();
  if (source_reading_ == SourceReading::page && !name.empty()) other_ = Converter(name, known_);
  if (source_reading_ == SourceReading::utf8) return;

  bool any_ours = false;
  bool any_utf8 = false;
  bool any_page = false;
  bool any_unknown = false;
  bool all_fit = true;
  texts([&](std::string_view text, bool own) {
    switch (KindOf(text, own)) {
      case Kind::ascii: break;
      case Kind::ours:
        any_ours = true;
        if (all_fit && known_) all_fit = Encoded(text, Or(other_)).has_value();
        break;
      case Kind::utf8: any_utf8 = true; break;
      case Kind::page: any_page = true; break;
      case Kind::unknown: any_unknown = true; break;
    }
  });

  if (known_) {
    if (!any_ours) return;
    if (all_fit) {
      mode_ = Mode::to_source;
      return;
    }
    named_ = kNamedUtf8;
    mode_ = any_page ? Mode::to_utf8 : Mode::keep;
    changes_code_page_ = true;
    return;
  }
  // The file's texts go as they are, for we know no other page to write them in.
  if (any_unknown) {
    if (any_ours) {
      named_ = {};
      mixes_code_pages_ = true;
    }
    holds_unknown_ = source_reading_ == SourceReading::none || mixes_code_pages_;
    return;
  }
  if (any_ours || any_utf8) {
    named_ = kNamedUtf8;
    // Readers that go by the system's code page where a file names none would show the UTF-8
    // otherwise; one that named another page is told of.
    changes_code_page_ = source_reading_ == SourceReading::page;
  }
}

DbfTextEncoding::~DbfTextEncoding() = default;
DbfTextEncoding::DbfTextEncoding(DbfTextEncoding&&) noexcept = default;
DbfTextEncoding& DbfTextEncoding::operator=(DbfTextEncoding&&) noexcept = default;

std::optional<std::string> DbfTextEncoding::CpgText() const {
  if (named_.cpg) return *named_.cpg;
  if (named_.language_driver != 0) return EncodingName(named_);
  if (holds_unknown_) return std::nullopt;
  return kUtf8;
}

DbfTextEncoding::Kind DbfTextEncoding::KindOf(std::string_view bytes, bool own) const {
  if (GenUtils::IsAscii(bytes) && (own || ShownAsAscii(bytes))) return Kind::ascii;
  if (own) return Kind::ours;
  switch (source_reading_) {
    case SourceReading::utf8: return Kind::utf8;
    // Where its page cannot be written, it goes to UTF-8 as it is shown.
    case SourceReading::page: return known_ ? Kind::page : Kind::unknown;
    case SourceReading::none: break;
  }
  return source_.HasText(bytes) ? Kind::utf8 : Kind::unknown;
}

bool DbfTextEncoding::ShownAsAscii(std::string_view ascii) const {
  return source_reading_ != SourceReading::page || source_.ReadsAsciiAsAscii() ||
         source_.ShownUtf8(ascii) == ascii;
}

std::optional<std::string> DbfTextEncoding::Recoded(std::string_view held, bool own) const {
  if (mode_ == Mode::keep) return std::nullopt;
  const Kind kind = KindOf(held, own);
  if (mode_ == Mode::to_source && kind == Kind::ours) return Encoded(held, Or(other_));
  if (mode_ == Mode::to_utf8 && kind == Kind::page) return source_.ShownUtf8(held);
  return std::nullopt;
}
