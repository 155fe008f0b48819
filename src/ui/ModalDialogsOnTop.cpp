#include "ui/ModalDialogsOnTop.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/toplevel.h>

// Xlib defines names such as None and Status as macros: it comes after everything else.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace {

/// The window that the window manager knows for `widget`; 0 before the toolkit has made it.
Window XidOf(GtkWidget* widget) {
  GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
  return shown && GDK_IS_X11_WINDOW(shown) ? gdk_x11_window_get_xid(shown) : 0;
}

Display* XDisplayOf(GtkWidget* widget) {
  return GDK_WINDOW_XDISPLAY(gtk_widget_get_window(widget));
}

/// Tells the window manager that `widget` belongs over `over`; over the root window, that is over
/// every window of its program.
void KeepOver(GtkWidget* widget, Window over) {
  XSetTransientForHint(XDisplayOf(widget), XidOf(widget), over);
}

/// Tells the window manager again what the toolkit keeps `widget` over, if anything.
void KeepAsTheToolkitDoes(GtkWidget* widget) {
  if (!XidOf(widget)) return;
  GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(widget));
  const Window over = parent ? XidOf(GTK_WIDGET(parent)) : 0;
  if (over) {
    KeepOver(widget, over);
  } else {
    XDeleteProperty(XDisplayOf(widget), XidOf(widget), XA_WM_TRANSIENT_FOR);
  }
}

/// The dialogs of the program, other than those in `modal`, that the window manager keeps above
/// all its other windows: those shown without a parent. In the order that they were made.
template <class Modal>
std::vector<wxWindow*> ToolWindows(const Modal& modal) {
  std::vector<wxWindow*> tools;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* tool = dynamic_cast<wxDialog*>(window);
    if (tool && !tool->GetParent() && !tool->IsModal() && tool->IsShown() &&
        !tool->IsBeingDeleted() && XidOf(tool->GetHandle()) &&
        std::ranges::none_of(modal, [&](const auto& shown) { return shown.dialog == tool; })) {
      tools.push_back(tool);
    }
  }
  return tools;
}

}  // namespace

ModalDialogsOnTop::~ModalDialogsOnTop() {
  Unregister();
  if (map_hook_) g_signal_remove_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), map_hook_);
}

int ModalDialogsOnTop::Enter(wxDialog* dialog) {
  if (!map_hook_) {
    const auto on_map = [](GSignalInvocationHint*, guint count, const GValue* values,
                           gpointer self) -> gboolean {
      if (count > 0) {
        static_cast<ModalDialogsOnTop*>(self)->Keep(GTK_WIDGET(g_value_get_object(values)));
      }
      return TRUE;
    };
    map_hook_ = g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, on_map, this,
                                           nullptr);
  }
  // The toolkit's drawn box makes its window only after this, and then asks again. The platform's
  // own box makes its window after this too, and it is the one that opens next.
  if (!dialog->GetHandle() && dynamic_cast<wxGenericMessageDialog*>(dialog)) return wxID_NONE;
  // The toolkit's file dialog asks twice.
  if (std::ranges::any_of(shown_, [&](const Shown& shown) { return shown.dialog == dialog; })) {
    return wxID_NONE;
  }
  shown_.push_back({.dialog = dialog, .widget = dialog->GetHandle()});
  return wxID_NONE;
}

void ModalDialogsOnTop::Keep(GtkWidget* widget) {
  if (shown_.empty() || !GTK_IS_WINDOW(widget) || !XidOf(widget)) return;
  auto opening = std::ranges::find_if(
      shown_, [&](const Shown& shown) { return !shown.mapped && shown.widget == widget; });
  if (opening == shown_.end() && gtk_window_get_modal(GTK_WINDOW(widget))) {
    opening = std::ranges::find_if(
        shown_, [&](const Shown& shown) { return !shown.mapped && !shown.widget; });
  }
  if (opening == shown_.end()) return;
  opening->widget = widget;
  opening->mapped = true;

  // Over the dialog that it opens from.
  const auto within = std::find_if(std::make_reverse_iterator(opening), shown_.rend(),
                                   [](const Shown& shown) { return shown.mapped; });
  if (within != shown_.rend()) {
    KeepOver(widget, XidOf(within->widget));
    return;
  }
  const std::vector<wxWindow*> tools = ToolWindows(shown_);
  if (tools.empty()) {
    KeepOver(widget, DefaultRootWindow(XDisplayOf(widget)));
    return;
  }
  for (std::size_t above = 1; above < tools.size(); ++above) {
    KeepOver(tools[above]->GetHandle(), XidOf(tools[above - 1]->GetHandle()));
    tools_.emplace_back(tools[above]);
  }
  KeepOver(widget, XidOf(tools.back()->GetHandle()));
}

void ModalDialogsOnTop::Exit(wxDialog* dialog) {
  const auto found = std::ranges::find_if(
      shown_.rbegin(), shown_.rend(), [&](const Shown& shown) { return shown.dialog == dialog; });
  if (found == shown_.rend()) return;
  // A dialog that is kept may be shown again, and then not modally. The platform's own box is gone
  // by now.
  if (found->mapped && found->widget == dialog->GetHandle()) KeepAsTheToolkitDoes(found->widget);
  shown_.erase(std::next(found).base());
  if (shown_.empty()) ReleaseToolWindows();
}

void ModalDialogsOnTop::ReleaseToolWindows() {
  for (const wxWeakRef<wxWindow>& tool : tools_) {
    if (tool && !tool->IsBeingDeleted()) KeepAsTheToolkitDoes(tool->GetHandle());
  }
  tools_.clear();
}
