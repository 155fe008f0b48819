"""Whose are the leaks in a LeakSanitizer report: the program's own, or the toolkit's?

A leak is the program's when, from the allocation outwards, past the sanitizer's allocator, a frame
outside GLib, GTK and the libraries they draw with comes before the place where GLib's main loop
hands an event to a handler, or before the start of a thread: the program's code, wxWidgets, the C++
library. The memory was then taken on the program's behalf: a `new` of its own, a string that
wxWidgets makes for it, also when the program's code runs in a handler that the toolkit called.
A stack that lies wholly in the toolkit up to the dispatch, a thread's start or the place where the
unwinder stopped is the toolkit's: GTK took the memory in a handler of its own, for an event of its
own, and the program's frames further out (the file dialog it asked for, its main loop) only gave it
the chance.

The sanitizer takes the stacks of allocations by their frame pointers (the exact unwinder makes the
program too slow to answer the accessibility bus in time), and the system's libraries keep none: a
frame of the program's that such a library calls, and that calls such a library in turn, is then
missing, and the unwinder often stops in the first of GLib's functions, as it found no frame
pointer there. Then what the toolkit's frames show is all there is, and that suffices because the
program calls the toolkit directly only through functions that hand it nothing to free (CALLS, which
the tests keep in step with the sources): what those allocate, the toolkit keeps. Where the program
reaches the toolkit through wxWidgets or the C++ library, their frames show.

Sanitizer suppressions cannot draw this line: they match any frame of a stack, so one for libgtk-3
would also hide what the program allocates in the toolkit's callbacks.
"""
import re
from dataclasses import dataclass, field

# For the program under test: the reports go to files of their own, whatever else the program
# prints on standard error; leaks leave its exit status its own, and any other fault aborts it,
# also where its report cannot be written; stacks deep enough to reach the dispatch.
OPTIONS = "exitcode=0:abort_on_error=1:malloc_context_size=100:print_suppressions=0"

HEADER = re.compile(r"^(?:=+\n)?==\d+==ERROR: LeakSanitizer: detected memory leaks\s*$",
                    re.MULTILINE)
LEAK = re.compile(r"^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\) allocated from:")
FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-fA-F]+(?: in (?P<function>.+?))?"
                   r"\s+(?:\((?P<module>[^()]*)\)|(?P<source>\S+))\s*$")
SUMMARY = re.compile(r"^SUMMARY: \w+Sanitizer: \d+ byte\(s\) leaked in \d+ allocation\(s\)\.\s*$",
                     re.MULTILINE)

RUNTIME = re.compile(r"/libsanitizer/|/lib(asan|lsan|ubsan)\.so")
TOOLKIT = re.compile(r"^/(usr/)?lib(64)?/(x86_64-linux-gnu/)?lib(glib|gio|gobject|gmodule|gthread|"
                     r"gtk-3|gdk-3|gdk_pixbuf|pango\w*|cairo|harfbuzz|fontconfig|freetype|pixman|"
                     r"atk|atk-bridge|atspi|dbus|X\w+|xcb\w*|epoxy)[-.\d]*\.so")
# The functions of the toolkit that the program calls itself, also through the toolkit's macros
# (the casts and type checks, GDK_WINDOW_XDISPLAY). None hands it memory to free.
CALLS = {"g_signal_add_emission_hook", "g_signal_connect_data", "g_signal_handlers_disconnect_by_data",
         "g_signal_handlers_disconnect_matched", "g_signal_lookup", "g_signal_remove_emission_hook",
         "g_type_check_instance_cast", "g_type_check_instance_is_a", "g_value_get_object",
         "gdk_window_get_display", "gdk_window_get_frame_extents", "gdk_window_get_height",
         "gdk_window_get_width", "gdk_x11_display_get_xdisplay",
         "gdk_x11_window_get_type", "gdk_x11_window_get_xid", "gtk_widget_get_mapped",
         "gtk_widget_get_type", "gtk_widget_get_window", "gtk_window_get_modal",
         "gtk_window_get_transient_for", "gtk_window_get_type", "gtk_window_move",
         "gtk_window_set_transient_for", "gtk_window_set_type_hint",
         "XDeleteProperty", "XSetTransientForHint"}
# Where GLib's main loop calls the handler of an event source.
DISPATCH = ("g_main_context_dispatch", "g_main_context_dispatch_unlocked")
# The outermost frames of a process or a thread.
START = ("_start", "__libc_start_main", "__libc_start_call_main", "start_thread", "clone",
         "clone3", "g_thread_proxy")


@dataclass
class Leak:
    kind: str
    size: int
    objects: int
    frames: list = field(default_factory=list)  # (function, where), from the allocation outwards

    @property
    def owner(self):
        return owner(self.frames)


def owner(frames):
    """"program" or "toolkit", by the rule above."""
    seen = False
    for function, where in frames:
        name = (function or "").split("(")[0].strip()
        if RUNTIME.search(where):
            continue
        if name in DISPATCH or name in START:
            return "toolkit"
        if not TOOLKIT.match(where):
            return "program"
        seen = True
    return "toolkit" if seen else "program"  # cut short in the toolkit, or before it


def leaks(report):
    """The leaks in the text of one or more reports."""
    found, current = [], None
    for line in report.splitlines():
        match = LEAK.match(line)
        if match:
            current = Leak(match[1].lower(), int(match[2]), int(match[3]))
            found.append(current)
            continue
        frame = FRAME.match(line) if current else None
        if frame:
            current.frames.append((frame["function"], frame["module"] or frame["source"]))
        elif current and line.strip():
            current = None
    return found


def judge(report):
    """The program's leaks, and the report without the leak reports that hold only the toolkit's.

    What is left over holds every other report (an address or undefined-behaviour fault), and the
    leak reports that name a leak of the program's, whole."""
    own, rest, start = [], [], 0
    headers = list(HEADER.finditer(report))
    for header, after in zip(headers, headers[1:] + [None]):
        # A report's summary comes before the next report, which may be another process's.
        end = SUMMARY.search(report, header.end(), after.start() if after else len(report))
        stop = end.end() if end else len(report)
        found = leaks(report[header.end():stop])
        mine = [leak for leak in found if leak.owner == "program"]
        own += mine
        # A leak report without its summary was cut off: keep it, it is no proof of anything.
        if mine or not end or not found:
            continue
        rest.append(report[start:header.start()])
        start = stop
    rest.append(report[start:])
    return own, "".join(rest)
