/*
 * Runs the real application inside the benchmark's process and drives it from outside. `Start`
 * must come first, since the other functions need the main frame and an active event loop. There
 * is no running main loop, so events are handled only while `WaitUntil` pumps them, and painting
 * is forced by `PaintToScreen`. `OpenLayer` combines these steps.
 */
#include "bench/Program.h"

#include <chrono>
#include <optional>
#include <stdexcept>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "ui/Prompts.h"
#include "util/UserMessages.h"
#include "views/framework/TemplateCanvas.h"

// Makes MyApp the class that `wxEntryStart` creates, but defines no `main`.
wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace {

struct FileChoice : PromptStandIn {
  explicit FileChoice(const wxString& path) : path(path) {}
  std::optional<ChosenFile> ChooseFile(const FileRequest&) override { return ChosenFile{path}; }
  std::optional<wxColour> ChooseColour(const wxString&, const wxColour&) override { return {}; }

  wxString path;
};

}  // namespace

void Program::Start() {
  // Static, so that the arguments outlive this call in case the toolkit keeps pointers to them.
  static char name[] = "plexa_bench";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    throw std::runtime_error("The program did not start");
  }
  // `wxYield` needs an active loop, and nothing here calls the application's `OnRun`, which would
  // make one.
  wxEventLoopBase::SetActive(new wxGUIEventLoop);
  WaitUntil([] { return MyFrame::theFrame->IsActive(); });
}

void Program::Command(const char* name) {
  wxCommandEvent event(wxEVT_MENU, XRCID(name));
  if (!MyFrame::theFrame->HandleWindowEvent(event)) {
    throw std::runtime_error(std::string("There is no command ") + name);
  }
}

Project& Program::OpenLayer(const wxString& path) {
  const FileChoice choice(path);
  wxString error;
  // The command has no result to show that loading failed, so the text of the last message becomes
  // the exception's.
  const UserMessages::Listener listener([&](const auto& message) { error = message.text; });
  Command("ID_OPEN_SHAPE_FILE");
  if (!MyFrame::IsProjectOpen()) throw std::runtime_error(error.utf8_string());
  WaitUntil([] { return TemplateFrame::GetActiveFrame() != nullptr; });
  WaitUntilShown(*TemplateFrame::GetActiveFrame());
  TemplateCanvas& map = *TemplateFrame::GetActiveFrame()->GetTemplateCanvas();
  PaintToScreen(map, [&] { map.Refresh(); });
  return *MyFrame::GetProject();
}

void Program::WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  // Events are handled at least once, even if the condition already holds. The short sleep keeps
  // the wait from taking a whole processor.
  do {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Waited in vain");
    wxMilliSleep(1);
    wxYield();
    wxTheApp->ProcessIdle();
  } while (!condition());
}

void Program::WaitUntilShown(const TemplateFrame& view) {
  // A frame can be active while it still has the two pixels that it is first given.
  const TemplateCanvas* canvas = view.GetTemplateCanvas();
  WaitUntil([&] {
    const int height = view.GetClientSize().y;
    return TemplateFrame::GetActiveFrame() == &view && height > 100 &&
           (!canvas || canvas->GetSize().y == height);
  });
}

void Program::PaintToScreen() {
  for (wxWindow* window : wxTopLevelWindows) window->Update();
  // The display answers only after what it was asked to draw.
  wxGetMouseState();
}

void Program::PaintToScreen(wxWindow& window, const std::function<void()>& change) {
  bool painted = false;
  const auto note = [&](wxPaintEvent& event) {
    painted = true;
    // Lets the window's own handler paint as usual; without it this handler would swallow the
    // event.
    event.Skip();
  };
  window.Bind(wxEVT_PAINT, note);
  change();
  PaintToScreen();
  // The toolkit holds painting back while the window manager has yet to answer.
  if (!painted) {
    WaitUntil([&] { return painted; });
    PaintToScreen();
  }
  // `Unbind` finds a functor by its address, which is why the handler is a named variable.
  window.Unbind(wxEVT_PAINT, note);
}
