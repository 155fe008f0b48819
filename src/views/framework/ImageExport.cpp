/*
 * Turns the picture of a canvas into the bytes of an image file and writes them to a path that the
 * user picks, or puts a bitmap on the clipboard. The filter chosen in the dialog selects a row of
 * kFormats, whose encoder fills a string in memory. Save opens the target only when that string
 * exists, so a failed encoding leaves an existing file as it was.
 */
#include "views/framework/ImageExport.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/scopeguard.h>

#include "project/ProjectSaving.h"
#include "ui/Prompts.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"
#include "util/Text.h"
#include "util/UserMessages.h"
#include "views/framework/TemplateCanvas.h"

namespace {

/// The contents of a file, or nothing when they could not be made.
using Bytes = std::optional<std::string>;

template <wxBitmapType type>
Bytes EncodeBitmap(TemplateCanvas& canvas) {
  wxMemoryOutputStream stream;
  // SaveFile also fails when wxImage has no handler registered for the type.
  if (!canvas.GetPicture().ConvertToImage().SaveFile(stream, type)) return std::nullopt;
  std::string bytes(stream.GetLength(), '\0');
  stream.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

/// The toolkit writes SVG only to a file of which it has the name.
Bytes EncodeSvg(TemplateCanvas& canvas) {
  const wxString path = wxFileName::CreateTempFileName("plexa");
  if (path.empty()) return std::nullopt;
  // Runs on each way out, and only after the device context in the block below has been destroyed
  // and has let go of the file.
  wxON_BLOCK_EXIT1(wxRemoveFile, path);
  {
    constexpr double kDotsPerInch = 72;
    const wxSize size = canvas.GetSize();
    wxSVGFileDC dc(path, size.x, size.y, kDotsPerInch);
    // The device context takes ownership of the handler.
    dc.SetBitmapHandler(new wxSVGBitmapEmbedHandler);
    canvas.RenderToDC(dc);
    if (!dc.IsOk()) return std::nullopt;
  }
  std::ostringstream contents;
  contents << std::ifstream(GenUtils::NativePath(path), std::ios::binary).rdbuf();
  std::string svg = std::move(contents).str();
  // The end is written as the context closes, too late to ask it.
  if (!GenUtils::Trim(svg).ends_with("</svg>")) return std::nullopt;

  // The toolkit escapes the markup in a text, but keeps control characters, which XML forbids.
  std::erase_if(svg, [](unsigned char c) { return c < ' ' && c != '\t' && c != '\n'; });
  // Carriage returns are gone too. The bytes of UTF-8 letters stay, because they are compared as
  // unsigned: as signed values they would be negative and count as control characters.
  return svg;
}

// The order has to match kFormats, since the filter index of the dialog picks from both: index 1
// is PNG here and in the table.
constexpr const char* kWildcard = "BMP|*.bmp|PNG|*.png|SVG|*.svg";
constexpr struct {
  const char* extension;
  Bytes (*encode)(TemplateCanvas&);
} kFormats[] = {
    {"bmp", EncodeBitmap<wxBITMAP_TYPE_BMP>},
    {"png", EncodeBitmap<wxBITMAP_TYPE_PNG>},
    {"svg", EncodeSvg},
};
constexpr int kProposedFormat = 2;

/// What went wrong, for the user, or nothing.
std::optional<wxString> Save(const Bytes& bytes, const wxString& path) {
  if (!bytes) return wxString("The picture could not be made.");
  StagedFiles files;
  files.Open(path) << *bytes;
  if (files.Commit()) return std::nullopt;
  return files.Error();
}

}  // namespace

void ExportImage(TemplateCanvas& canvas, const Project& project, const wxString& name) {
  const std::optional<ChosenFile> file =
      AskFileToSave(&canvas, {.title = "Save Image to File",
                              .wildcard = kWildcard,
                              .name = name + "." + kFormats[kProposedFormat].extension,
                              .filter_index = kProposedFormat});
  if (!file || file->filter_index < 0 || file->filter_index >= std::ssize(kFormats)) return;

  const auto& [extension, encode] = kFormats[file->filter_index];
  // Comes before the checks below, which have to judge the name that will be written: "map.png"
  // with the SVG filter becomes "map.svg".
  const wxString path = GenUtils::SwapExtension(file->path, extension);
  if (!SparesProjectFile(project, path)) return;
  if (wxFileExists(path) && !ConfirmOverwrite(&canvas, {&path, 1})) return;

  // Silences the toolkit's log until the function returns, so that a failure is reported by the
  // notice below alone.
  const wxLogNull no_messages_of_the_toolkit;
  if (const std::optional<wxString> error = Save(encode(canvas), path)) {
    UserMessages::Notice("Can't Save file\n" + *error);
  }
}

void CopyToClipboard(const wxBitmap& picture) {
  const wxClipboardLocker clipboard;
  // The data object is made only if the clipboard could be opened, and SetData takes it over, so
  // nothing here deletes it.
  if (!clipboard || !wxTheClipboard->SetData(new wxBitmapDataObject(picture))) {
    UserMessages::Notice("Can't open clipboard.");
  }
}
