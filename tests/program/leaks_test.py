#!/usr/bin/python3
"""The tour's verdict on leak reports: its own leaks fail it, those the toolkit keeps do not."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import leaks  # noqa: E402

REPORTS = Path(__file__).resolve().parents[1] / "data" / "leaks"
MALLOC = ("__interceptor_malloc", "../../../../src/libsanitizer/asan/asan_malloc_linux.cpp:69")
NEW = ("operator new(unsigned long)", "../../../../src/libsanitizer/asan/asan_new_delete.cpp:95")
GLIB = "/lib/x86_64-linux-gnu/libglib-2.0.so.0+0x5a658"
GOBJECT = "/lib/x86_64-linux-gnu/libgobject-2.0.so.0+0x2a3f1"
GTK = "/lib/x86_64-linux-gnu/libgtk-3.so.0+0x22f2d1"
STDCXX = "/lib/x86_64-linux-gnu/libstdc++.so.6+0x14a1b2"
WX = "/lib/x86_64-linux-gnu/libwx_gtk3u_core-3.2.so.0+0x2d8f16"
OURS = "/home/builder/plexa/src/ui/ScreenFit.cpp:70"
DISPATCH = ("g_main_context_dispatch", GLIB)
OUTWARDS = [DISPATCH, ("g_main_loop_run", GLIB), ("gtk_main", GTK), ("wxGUIEventLoop::DoRun()", WX),
            ("wxFileDialog::ShowModal()", WX), ("AskFile", "/home/builder/plexa/src/ui/Prompts.cpp:28")]


class Owners(unittest.TestCase):
    def test_stacks(self):
        cases = [
            ("GTK's handler of its own, called by the dispatch",
             [MALLOC, ("g_malloc", GLIB), ("g_strconcat", GLIB), (None, GTK), *OUTWARDS], "toolkit"),
            ("a thread of GLib's",
             [MALLOC, ("g_malloc", GLIB), (None, GLIB), ("g_thread_proxy", GLIB),
              ("start_thread", "/lib/x86_64-linux-gnu/libc.so.6+0x89133")], "toolkit"),
            ("our handler, called by GTK's dispatch",
             [NEW, ("OnFirstMap", OURS), (None, GTK), *OUTWARDS], "program"),
            ("GTK's handler of its own, called through GObject's signals",
             [MALLOC, ("g_malloc", GLIB), ("g_strdup", GLIB), ("g_closure_invoke", GOBJECT),
              (None, GTK), *OUTWARDS], "toolkit"),
            ("our handler's frame unseen, wxWidgets' seen",
             [MALLOC, ("g_malloc", GLIB), ("wxEvtHandler::ProcessEvent(wxEvent&)", WX),
              *OUTWARDS], "program"),
            ("our code inlined from a system header",
             [NEW, ("std::__new_allocator<int>::allocate", "/usr/include/c++/12/bits/new_allocator.h:137"),
              ("Grow", "/home/builder/plexa/src/table/Cells.cpp:12"), *OUTWARDS], "program"),
            ("our program's file without a source",
             [NEW, (None, "/opt/plexa/bin/plexa+0x1c2a3f"), *OUTWARDS], "program"),
            ("cut short in GLib", [MALLOC, ("g_malloc", GLIB)], "toolkit"),
            ("cut short in the C++ library",
             [NEW, ("std::__cxx11::basic_string<char>::_M_create", STDCXX)], "program"),
            ("cut short in the C library",
             [MALLOC, ("__strdup", "/lib/x86_64-linux-gnu/libc.so.6+0x8b3ba")], "program"),
            ("cut short in the allocator", [MALLOC], "program"),
            ("no frames at all", [], "program"),
        ]
        for what, frames, owner in cases:
            with self.subTest(what):
                self.assertEqual(leaks.owner(frames), owner)


class Calls(unittest.TestCase):
    def test_the_program_calls_the_toolkit_only_where_it_takes_nothing_to_free(self):
        # A leak that shows only the toolkit's frames is the toolkit's because of this: a call of
        # another function could hand the program memory of GLib's, which it might then lose.
        sources = Path(__file__).resolve().parents[2] / "src"
        headers, calls = set(), set()
        for source in sources.rglob("*"):
            text = source.read_text(errors="replace") if source.suffix in (".cpp", ".h") else ""
            found = set(re.findall(r"#include <((?:gtk|gdk|glib|gio|pango|cairo|atk|X11|xcb|"
                                   r"fontconfig|freetype|ft2build|harfbuzz|pixman|dbus|epoxy|"
                                   r"atspi|wx/gtk)\b[^>]*)>", text))
            headers |= found
            if found:
                called = r"\b((?:g|gtk|gdk|pango|cairo|atk)_\w+|X[A-Z]\w+)\s*\("
                defined = r"^[A-Za-z][\w:<>*& ]*[\s*&](\w+)\("  # the program's own, at file scope
                calls |= set(re.findall(called, text)) - set(re.findall(defined, text, re.M))
        calls = {"g_signal_connect_data" if call == "g_signal_connect" else call for call in calls}
        self.assertEqual(headers - {"gtk/gtk.h", "gdk/gdkx.h", "X11/Xatom.h", "X11/Xlib.h",
                                    "X11/Xutil.h"}, set())
        self.assertEqual(calls - leaks.CALLS, set(), "calls of the toolkit that may hand over memory")

    def test_the_program_takes_from_the_toolkit_only_those_functions(self):
        # What the built program links to is every call: also those that the toolkit's macros make,
        # and those of files that reach the toolkit's headers through headers of ours.
        program = os.environ.get("PLEXA_PROGRAM")
        self.assertTrue(program, "PLEXA_PROGRAM names the built program")
        libraries = re.findall(r"=> (/\S+)", subprocess.run(["ldd", program], capture_output=True,
                                                            text=True, check=True).stdout)
        toolkit = set().union(*(symbols(library, "--defined-only") for library in libraries
                                if leaks.TOOLKIT.match(library)))
        self.assertGreater(len(toolkit), 1000, "the toolkit's functions were found")
        taken = symbols(program, "--undefined-only") & toolkit
        self.assertIn("gtk_window_move", taken)
        self.assertEqual(taken - leaks.CALLS, set(), "calls that may hand over memory")


def symbols(binary, which):
    listed = subprocess.run(["nm", "-D", which, binary], capture_output=True, text=True,
                            check=True).stdout
    return {line.split()[-1].split("@")[0] for line in listed.splitlines() if line.strip()}


class Reports(unittest.TestCase):
    def test_the_file_choosers_leaks_are_the_toolkits(self):
        report = (REPORTS / "file-chooser.txt").read_text()
        found = leaks.leaks(report)
        self.assertEqual([(leak.size, len(leak.frames)) for leak in found], [(20, 14), (20, 13)])
        own, rest = leaks.judge(report)
        self.assertEqual(own, [])
        self.assertNotRegex(rest, "Sanitizer|leak")

    def test_a_planted_leak_of_ours_fails(self):
        # From a run of the program with leaks planted: a new[] in a command, and one in a handler
        # of ours on the file chooser's signal, while its dialog runs; and a g_strdup in a handler
        # of ours that GTK calls as a window is mapped, which shows as GLib's alone: the program
        # makes no such call (see below).
        report = (REPORTS / "planted.txt").read_text()
        own, rest = leaks.judge(report)
        self.assertEqual(sorted((leak.kind, leak.size, leak.objects) for leak in own),
                         [("direct", 28, 1), ("direct", 108, 9)])
        self.assertIn(report.strip(), rest)

    def test_other_reports_stay_beside_the_toolkits_leaks(self):
        toolkit = (REPORTS / "file-chooser.txt").read_text()
        fault = ("==40213==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000001230\n"
                 "    #0 0x55d3c1e4a8b7 in Draw /home/builder/plexa/src/views/Map.cpp:40\n")
        own, rest = leaks.judge(fault + toolkit)
        self.assertEqual((own, rest), ([], fault))
        cut_off = toolkit[:toolkit.index("SUMMARY")]  # the process ended while it was written
        for what, report in [("alone", cut_off), ("before another process's", cut_off + toolkit),
                             ("after another process's", toolkit + cut_off)]:
            with self.subTest(what):
                own, rest = leaks.judge(report)
                self.assertEqual((own, rest.strip()), ([], cut_off.strip()))

    def test_two_processes(self):
        toolkit = (REPORTS / "file-chooser.txt").read_text()
        planted = (REPORTS / "planted.txt").read_text()
        own, rest = leaks.judge(toolkit + planted)
        self.assertEqual(len(own), 2)
        self.assertEqual(rest.strip(), planted.strip())


class Statuses(unittest.TestCase):
    def test_a_fault_fails_the_program_and_a_leak_leaves_it_its_status(self):
        # The leaks are the tour's to judge; any other fault ends the program with a failure, also
        # where its report cannot be written, as when the program has used up its files.
        program = os.environ.get("PLEXA_SANITIZER_FAULTS")
        self.assertTrue(program, "PLEXA_SANITIZER_FAULTS names the program of faults")
        cases = [
            ("no fault", "", True, 0, 0),
            ("a leak", "leak", True, 0, 1),
            ("a leak, and a status of the program's", "leak-and-status-3", True, 3, 1),
            ("a use of freed memory", "use-after-free", True, None, 0),
            ("a use of freed memory, with nowhere to report", "use-after-free", False, None, 0),
        ]
        for what, fault, writable, status, own in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                reports = Path(folder) / ("reports" if writable else "missing") / "sanitizer"
                if writable:
                    reports.parent.mkdir()
                environment = {name: value for name, value in os.environ.items()
                               if not name.endswith("SAN_OPTIONS")}
                environment["LSAN_OPTIONS"] = f"log_path={reports}:{leaks.OPTIONS}"
                ended = subprocess.run([program, fault], env=environment, capture_output=True)
                if status is None:
                    self.assertNotEqual(ended.returncode, 0)
                else:
                    self.assertEqual(ended.returncode, status)
                text = "".join(path.read_text() for path in Path(folder).glob("*/sanitizer.*"))
                self.assertEqual(len(leaks.judge(text)[0]), own)


if __name__ == "__main__":
    unittest.main()
