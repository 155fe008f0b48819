#pragma once

#include <functional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include <wx/window.h>

#include "views/framework/TemplateCanvas.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

/// One way for a command to reach the active view. `index` is the place of the command's id in its
/// range. Returns false when the view is of another class, so that the next way is tried.
using ViewRoute = std::function<bool(TemplateFrame& frame, int index)>;

/// A row of the table in ViewCommands.cpp:
///
///     {"ID_MAPANALYSIS_HINGE_15", Except<LisaMapNewFrame>(),
///                                 To(&BoxNewPlotFrame::OnHinge15),
///                                 To(&ThemedCanvas::ChangeThemeType, hinge_15)},
///     {MenuIds::kTimeSync,        To(&TemplateFrame::TimeSyncVariableToggle, ItemIndex{})},
struct ViewCommand {
  template <class Ids, class... Routes>
  ViewCommand(Ids ids, Routes... routes) : ids(ids), routes{std::move(routes)...} {}

  std::variant<const char*, IdRange> ids;  ///< An XRC name, or a family.
  std::vector<ViewRoute> routes;           ///< The first that suits the view is taken.
};

// Arguments that stand for the item of a family that was chosen.

/// Its number, counted from `first`.
struct ItemIndex {
  int first = 0;
};
/// The title of its custom classification; empty when that is gone.
struct ItemCustomTitle {};

template <class Value>
const Value& ResolveArgument(const Value& value, TemplateFrame&, int) {
  return value;
}
inline int ResolveArgument(ItemIndex item, TemplateFrame&, int index) { return item.first + index; }
wxString ResolveArgument(ItemCustomTitle, TemplateFrame& frame, int index);

/// Calls `action(view, args...)` when the active frame, or else its canvas, is a `View`.
template <class View, class Action, class... Args>
ViewRoute ToClass(Action action, Args... args) {
  return [=](TemplateFrame& frame, [[maybe_unused]] int index) {
    auto* view = dynamic_cast<View*>(&frame);
    if (!view) view = dynamic_cast<View*>(frame.GetTemplateCanvas());
    if (view) std::invoke(action, *view, ResolveArgument(args, frame, index)...);
    return view != nullptr;
  };
}

/// The same for the class that declares `member`. To narrow an inherited one, use `ToClass`.
template <class Member, class View, class... Args>
ViewRoute To(Member View::*member, Args... args) {
  return ToClass<View>(member, std::move(args)...);
}

/// Keeps a `View` from the routes that follow.
template <class View>
ViewRoute Except() {
  return ToClass<View>([](View&) {});
}

/// The commands must outlive the window. Without an active view, or a route that suits it, a
/// command does nothing. After any other the view's title, legend and menu are brought up to date.
void BindViewRoutes(wxWindow& main_window, std::span<const ViewCommand> commands);

/// How many commands so far found an active view but no route that suits it, and so did nothing.
int UnroutedViewCommands();
