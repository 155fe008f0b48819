#include "support/gui/ScreenFit.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/anybutton.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "support/gui/Input.h"
#include "support/gui/OtherProgram.h"

namespace {

std::string SizeText(const wxSize& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

bool HasNoSize(const wxSize& size) { return size.x <= 0 || size.y <= 0; }

/// The button's place in the client area of `holder`, one of the windows that hold it. From the
/// toolkit's own record, which does not lag behind a window that the window manager moves.
wxRect RectIn(const wxWindow& button, const wxWindow& holder) {
  wxPoint at = button.GetPosition();
  for (const wxWindow* above = button.GetParent(); above && above != &holder;
       above = above->GetParent()) {
    at += above->GetPosition() + above->GetClientAreaOrigin();
  }
  return {at, button.GetSize()};
}

/// The part of the client area of `top` in which `window` can show: within the client area of each
/// window that holds it.
wxRect ShownPartOf(const wxWindow& window, const wxWindow& top) {
  wxRect shown(top.GetClientSize());
  for (const wxWindow* above = window.GetParent(); above && above != &top;
       above = above->GetParent()) {
    const wxRect rect = RectIn(*above, top);
    shown.Intersect(
        wxRect(rect.GetPosition() + above->GetClientAreaOrigin(), above->GetClientSize()));
  }
  return shown;
}

/// The scrolled area that holds the button, if any.
const wxWindow* ScrolledAreaOf(const wxWindow& button, const wxWindow& top) {
  for (const wxWindow* above = button.GetParent(); above && above != &top;
       above = above->GetParent()) {
    if (dynamic_cast<const wxScrollHelperBase*>(above)) return above;
  }
  return nullptr;
}

/// Whether the scrolled area can bring the button into view: it holds the button, has room for it,
/// and is not cut itself by the edge of the window or of what holds it.
bool CanScrollTo(const wxWindow& button, const wxWindow& area, const wxWindow& top) {
  const auto& scrolled = dynamic_cast<const wxScrollHelperBase&>(area);
  const wxRect shown = RectIn(button, area);
  const wxRect within(scrolled.CalcUnscrolledPosition(shown.GetPosition()), shown.GetSize());
  const wxRect outer = RectIn(area, top);
  const wxRect client(outer.GetPosition() + area.GetClientAreaOrigin(), area.GetClientSize());
  return wxRect(area.GetVirtualSize()).Contains(within) && shown.width <= client.width &&
         shown.height <= client.height && ShownPartOf(area, top).Contains(client);
}

/// Whether the button is in the row of those that close the window.
bool IsInClosingRow(const wxWindow& button) {
  const wxSizer* row = button.GetContainingSizer();
  if (!row) return false;
  for (const wxSizerItem* item : row->GetChildren()) {
    const wxWindow* other = item->GetWindow();
    if (other && (other->GetId() == wxID_OK || other->GetId() == wxID_CANCEL ||
                  other->GetId() == wxID_CLOSE)) {
      return true;
    }
  }
  return false;
}

/// The sizes of a window, as the toolkit last drew it.
struct Drawn {
  const wxTopLevelWindow* window;
  bool ever = false;
  bool since_asked = false;
  wxSize size{};
  wxSize client{};
};

gboolean RecordDrawing(GtkWidget* /*widget*/, cairo_t* /*cairo*/, gpointer data) {
  auto& drawn = *static_cast<Drawn*>(data);
  drawn.ever = true;
  drawn.since_asked = true;
  drawn.size = drawn.window->GetSize();
  drawn.client = drawn.window->GetClientSize();
  return FALSE;
}

/// Each button that is shown, with the window that holds it.
void ForEachButton(const wxWindow& parent, const std::function<void(const wxWindow&)>& act) {
  for (const wxWindow* child : parent.GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    if (dynamic_cast<const wxAnyButton*>(child)) act(*child);
    ForEachButton(*child, act);
  }
}

}  // namespace

std::vector<std::string> OffTheScreen(const wxTopLevelWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const std::string title = "\"" + window.GetTitle().utf8_string() + "\"";
  std::vector<std::string> off;
  const wxSize size = window.GetSize();
  if (size.x > area.width || size.y > area.height) {
    off.push_back(title + " is " + SizeText(size) + " on a screen of " + SizeText(area.GetSize()));
  }
  if (HasNoSize(window.GetClientSize())) off.push_back(title + " has no size");
  const wxRect inside(window.GetClientSize());
  ForEachButton(window, [&](const wxWindow& button) {
    const wxRect rect = RectIn(button, window);
    const wxWindow* scrolled = ScrolledAreaOf(button, window);
    std::string why;
    if (HasNoSize(rect.GetSize())) {
      why = "has no size";
    } else if (scrolled && IsInClosingRow(button)) {
      why = "scrolls with the controls";
    } else if (scrolled && !CanScrollTo(button, *scrolled, window)) {
      why = "cannot be scrolled into view";
    } else if (!scrolled && !ShownPartOf(button, window).Contains(rect)) {
      why = "is cut";
    }
    if (!why.empty()) {
      off.push_back(title + ": the button \"" + button.GetLabel().utf8_string() + "\", " +
                    SizeText(rect.GetSize()) + " at " + std::to_string(rect.x) + "," +
                    std::to_string(rect.y) + " in " + SizeText(inside.GetSize()) + ", " + why);
    }
  });
  return off;
}

bool WaitUntilLaidOut(const wxTopLevelWindow& window) {
  const std::string title = "\"" + window.GetTitle().utf8_string() + "\"";
  // Its frame and title bar count once the window manager has put them round it.
  if (!WaitUntil(
          "the window manager to frame " + title,
          [&] {
            return window.IsShownOnScreen() &&
                   window.GetScreenPosition() != window.ClientToScreen(wxPoint(0, 0));
          },
          [&] {
            return std::string(window.IsShownOnScreen() ? "it shown" : "it hidden") +
                   ", with no frame round a client area of " + SizeText(window.GetClientSize());
          })) {
    return false;
  }
  // The window manager may first map a window at a size that it only passes through, such as 2x1
  // or the least size that the window allows, before it answers the toolkit's request for the
  // window's own size. The toolkit draws nothing while it waits for that answer, and the user meets
  // the window as it is drawn.
  GtkWidget* widget = window.GetHandle();
  Drawn drawn{&window};
  const gulong handler = g_signal_connect(widget, "draw", G_CALLBACK(RecordDrawing), &drawn);
  gtk_widget_queue_draw(widget);
  const bool laid_out = WaitUntil(
      title + " to be drawn at the size that it has",
      [&] {
        if (!drawn.since_asked) return false;
        if (drawn.size == window.GetSize() && drawn.client == window.GetClientSize()) return true;
        // Drawn at a size that it has left: once more at this one.
        drawn.since_asked = false;
        gtk_widget_queue_draw(widget);
        return false;
      },
      [&] {
        return "a client area of " + SizeText(window.GetClientSize()) + " in a window of " +
               SizeText(window.GetSize()) + ", " +
               (drawn.ever
                    ? "last drawn at " + SizeText(drawn.client) + " in " + SizeText(drawn.size)
                    : std::string("never drawn"));
      });
  g_signal_handler_disconnect(widget, handler);
  return laid_out;
}

std::vector<std::string> OffTheScreenOnceLaidOut(const wxTopLevelWindow& window) {
  WaitUntilLaidOut(window);
  return OffTheScreen(window);
}

bool WaitUntilUnframed(const wxTopLevelWindow& window) {
  std::vector<unsigned long> frame;
  const bool unframed = WaitUntil(
      "the window manager to take its frame from \"" + window.GetTitle().utf8_string() + "\"",
      [&] {
        frame = FrameOf(window);
        return !window.IsShownOnScreen() &&
               std::ranges::all_of(frame, [](unsigned long width) { return width == 0; });
      },
      [&] {
        std::string widths;
        for (const unsigned long width : frame) widths += " " + std::to_string(width);
        return std::string(window.IsShownOnScreen() ? "it shown" : "it hidden") +
               ", with a frame of" + (widths.empty() ? " nothing" : widths);
      });
  // The toolkit hears of it from the window manager before the answer that told it here.
  Pump();
  return unframed;
}

bool MoveOnScreen(wxTopLevelWindow& window, const wxPoint& corner) {
  window.Move(corner);
  std::optional<wxRect> place;
  const bool moved = WaitUntil(
      "\"" + window.GetTitle().utf8_string() + "\" at " + std::to_string(corner.x) + "," +
          std::to_string(corner.y),
      [&] {
        place = FramedPlace(window);
        return place && place->GetPosition() == corner;
      },
      [&] {
        return place ? "it at " + std::to_string(place->x) + "," + std::to_string(place->y)
                     : std::string("it not on the screen");
      });
  // The toolkit hears of it from the window manager after the X server.
  Pump();
  return moved;
}

std::vector<std::pair<std::string, int>> HeightsOfTheMainWindow(const wxTopLevelWindow& main) {
  const wxRect area = wxDisplay(0u).GetClientArea();
  const auto place = FramedPlace(main);
  const int free_height = area.height - (place ? place->height : main.GetSize().y);
  return {
      {"at the top", area.y},
      {"in the middle", area.y + free_height / 2},
      {"low down", area.y + free_height - 100},
      {"at the foot", area.y + free_height},
  };
}

std::string PlaceText(const std::optional<wxRect>& place) {
  if (!place) return "not on the screen";
  return std::to_string(place->x) + "," + std::to_string(place->y) + " " +
         std::to_string(place->width) + "x" + std::to_string(place->height);
}
