#include "ui/Resources.h"

#include <wx/fs_mem.h>
#include <wx/xrc/xmlres.h>

#include "ui/EmbeddedFiles.h"

void InitXmlResource() {
  const wxString folder = "XRC_resource/";
  if (!wxFileSystem::HasHandlerForPath("memory:" + folder)) {
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
  }

  for (const auto& [name, bytes] : EmbeddedFiles()) {
    const wxString path = folder + name;
    const bool is_layout = path.EndsWith(".xrc");
    wxMemoryFSHandler::AddFileWithMimeType(path, bytes.data(), bytes.size(),
                                           is_layout ? "text/xml" : "image/png");
    // A picture is looked for only when something that shows it is created.
    if (is_layout) wxXmlResource::Get()->Load("memory:" + path);
  }
}

std::unique_ptr<wxMenu> LoadMenuResource(const wxString& name) {
  return std::unique_ptr<wxMenu>(wxXmlResource::Get()->LoadMenu(name));
}
