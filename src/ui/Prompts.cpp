#include "ui/Prompts.h"

#include <wx/arrstr.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

namespace {

PromptStandIn* stand_in = nullptr;

/// GTK's patterns heed case, and its "*.*" hides the files that have no extension.
wxString WidenPatterns(const wxString& wildcard) {
  wxArrayString parts = wxSplit(wildcard, '|', '\0');
  for (std::size_t i = 1; i < parts.size(); i += 2) {
    parts[i] = parts[i] == "*.*" ? wxString("*") : parts[i] + ";" + parts[i].Upper();
  }
  return wxJoin(parts, '|', '\0');
}

std::optional<ChosenFile> AskFile(wxWindow* parent, const FileRequest& request, long style) {
  if (stand_in) return stand_in->ChooseFile(request);

  wxFileDialog dialog(parent, request.title, request.folder, request.name,
                      WidenPatterns(request.wildcard), style);
  dialog.SetFilterIndex(request.filter_index);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return ChosenFile{dialog.GetPath(), dialog.GetFilterIndex()};
}

}  // namespace

PromptStandIn::PromptStandIn() { stand_in = this; }

PromptStandIn::~PromptStandIn() { stand_in = nullptr; }

std::optional<ChosenFile> AskFileToOpen(wxWindow* parent, const FileRequest& request) {
  return AskFile(parent, request, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

std::optional<ChosenFile> AskFileToSave(wxWindow* parent, const FileRequest& request) {
  return AskFile(parent, request, wxFD_SAVE);
}

std::optional<wxColour> AskColour(wxWindow* parent, const wxString& title,
                                  const wxColour& current) {
  if (stand_in) return stand_in->ChooseColour(title, current);

  wxColourData data;
  data.SetColour(current);
  data.SetChooseFull(true);
  for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
    const auto grey = static_cast<unsigned char>(16 * i);
    data.SetCustomColour(i, wxColour(grey, grey, grey));
  }
  wxColourDialog dialog(parent, &data);
  dialog.SetTitle(title);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetColourData().GetColour();
}

bool ConfirmOverwrite(wxWindow* parent, std::span<const wxString> existing_files) {
  if (existing_files.empty()) return true;

  const bool is_one = existing_files.size() == 1;
  wxString text = (is_one ? "File " : "Files ") + existing_files.front();
  for (const wxString& file : existing_files.subspan(1)) text << ", " << file;
  text << " already exist" << (is_one ? "s." : ".") << " Ok to overwrite?";
  return wxMessageBox(text, "Overwrite?", wxYES_NO | wxCANCEL | wxNO_DEFAULT, parent) == wxYES;
}
