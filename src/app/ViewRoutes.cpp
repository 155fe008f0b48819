/*
 * Binds menu ids to rows of routes and carries a chosen command to the active view. The handler
 * turns the event's id into an index within the row's range. Routes are tried until one accepts,
 * and the view is then refreshed if it still exists.
 */
#include "app/ViewRoutes.h"

#include <algorithm>

#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

namespace {

int unrouted_commands = 0;

IdRange IdsOf(const ViewCommand& command) {
  const auto* name = std::get_if<const char*>(&command.ids);
  return name ? IdRange{XRCID(*name)} : std::get<IdRange>(command.ids);
}

void SendToActiveView(const ViewCommand& command, int index) {
  // A command may close the view.
  const wxWeakRef<TemplateFrame> frame = TemplateFrame::GetActiveFrame();
  if (!frame) return;
  const bool routed = std::ranges::any_of(
      command.routes, [&](const ViewRoute& route) { return route(*frame, index); });
  if (!routed) ++unrouted_commands;
  // Also when nothing has changed, since the item has flipped its own check mark.
  if (frame) frame->UpdateView();
}

}  // namespace

int UnroutedViewCommands() { return unrouted_commands; }

wxString ResolveArgument(ItemCustomTitle, TemplateFrame& frame, int index) {
  const std::vector<wxString> titles = frame.GetProject().GetCatClassifManager()->GetTitles();
  return index < std::ssize(titles) ? titles[index] : wxString();
}

void BindViewRoutes(wxWindow& main_window, std::span<const ViewCommand> commands) {
  for (const ViewCommand& command : commands) {
    const IdRange ids = IdsOf(command);
    // Keeps a reference to the row but a copy of its range. With ids 500 to 509, item 503 gives
    // index 3.
    const auto send = [&command, ids](wxCommandEvent& event) {
      SendToActiveView(command, event.GetId() - ids.first);
    };
    main_window.Bind(wxEVT_MENU, send, ids.first, ids.last());
  }
}
