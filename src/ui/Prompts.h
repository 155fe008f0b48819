#pragma once

#include <optional>
#include <span>

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/window.h>

// The questions that the system's own dialogs put to the user. Nothing comes back after "Cancel".

struct FileRequest {
  wxString title;
  wxString wildcard;  ///< As for `wxFileDialog`, with extensions in lower case.
  wxString folder{};
  wxString name{};
  int filter_index = 0;
};

struct ChosenFile {
  wxString path;
  int filter_index = 0;
};

std::optional<ChosenFile> AskFileToOpen(wxWindow* parent, const FileRequest& request);

/// Adds no extension and does not ask about overwriting: settle the final names first, then ask
/// about those.
std::optional<ChosenFile> AskFileToSave(wxWindow* parent, const FileRequest& request);

std::optional<wxColour> AskColour(wxWindow* parent, const wxString& title, const wxColour& current);

/// True without a question when there are no such files.
[[nodiscard]] bool ConfirmOverwrite(wxWindow* parent, std::span<const wxString> existing_files);

/// Answers for the user for as long as it lives. The system's file and colour dialogs cannot be
/// filled in from within the program.
class PromptStandIn {
 public:
  virtual std::optional<ChosenFile> ChooseFile(const FileRequest& request) = 0;
  virtual std::optional<wxColour> ChooseColour(const wxString& title, const wxColour& current) = 0;

 protected:
  PromptStandIn();
  virtual ~PromptStandIn();
};
