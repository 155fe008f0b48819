#!/usr/bin/python3
"""The built program, started as a user starts it and worked through its real windows.

    tests/program/tour.py PROGRAM [SCREENSHOT_FOLDER]

On an X server and a window manager of its own, it opens the sample through the file dialog, makes
a quantile map, creates rook weights, opens a local Moran cluster map, opens and closes the
variable calculator and exits through the File menu. It fails when a step does not come about in time, when the program exits with another status
than 0, or when it prints a sanitizer report or a toolkit assertion. Of the leaks, only its own
count: those that the toolkit makes and keeps in handlers of its own are left to it (see leaks.py).

The widgets are found by their labels through the accessibility bus and clicked with xdotool, which
needs xvfb openbox xdotool x11-utils dbus at-spi2-core python3-pyatspi (and imagemagick for the
screenshots).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import leaks

ROOT = Path(__file__).resolve().parents[2]
STEP_TIMEOUT = 30  # seconds; the sanitizer build starts slowly

# What a faulty run prints on standard error.
FAULTS = re.compile(r"ERROR: \w+Sanitizer|runtime error:|LeakSanitizer|\bassert\b.*\bfailed|"
                    r"assertion failed|Debug Alert|-CRITICAL \*\*", re.IGNORECASE)


def until(probe, what, timeout=STEP_TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {timeout} s in vain for {what}")
        time.sleep(0.05)


class Session:
    """The X server, window manager, accessibility bus and program, stopped in reverse order."""

    def __init__(self, program, home):
        self.program, self.home, self.helpers = program, Path(home), []
        self.log = self.home / "program.log"
        self.reports = self.home / "sanitizer"  # with the process id after a dot

    def start(self):
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server = self.helper(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1000x24",
                              "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        display = server.stdout.readline().strip()
        if not display:
            raise RuntimeError("the X server did not start")
        for name in ("WAYLAND_DISPLAY", "GTK_THEME", "GDK_SCALE", "NO_AT_BRIDGE"):
            os.environ.pop(name, None)
        os.environ.update(DISPLAY=":" + display, GDK_BACKEND="x11", GSETTINGS_BACKEND="memory",
                          HOME=str(self.home), XDG_RUNTIME_DIR=str(self.home),
                          XDG_CONFIG_HOME=str(self.home / "config"),
                          XDG_DATA_HOME=str(self.home / "data"))
        ready = self.home / "window-manager"
        self.helper(["openbox", "--sm-disable", "--startup", f"touch {ready}"], **quiet)
        until(ready.exists, "the window manager")
        self.helper(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], **quiet)
        until(lambda: b"AT_SPI_BUS" in subprocess.run(["xprop", "-root"], capture_output=True).stdout,
              "the accessibility bus")

        # As in the tests: a sanitizer build reports the font cache, which lives until the end.
        # Its reports go to files of their own, where the leaks of the toolkit are told from ours.
        suppressions = self.home / "leaks.supp"
        suppressions.write_text("leak:libfontconfig\n")
        options = f"suppressions={suppressions}:log_path={self.reports}:{leaks.OPTIONS}"
        environment = dict(os.environ, LSAN_OPTIONS=options)
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen([self.program], cwd=self.home, stdout=log, stderr=log,
                                            env=environment)
        import pyatspi  # it connects to the bus when imported
        self.spi = pyatspi
        self.app = until(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                       if a and a.get_process_id() == self.process.pid), None),
                         "the program on the accessibility bus")

    def helper(self, argv, **options):
        self.helpers.append(subprocess.Popen(argv, **options))
        return self.helpers[-1]

    def stop(self):
        if getattr(self, "process", None) and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for helper in reversed(self.helpers):
            helper.terminate()
            helper.wait()

    # Finding widgets

    def state(self, node, name):
        return node.getState().contains(getattr(self.spi, "STATE_" + name))

    def shown(self, node=None):
        for child in node or self.app:
            if child is not None and self.state(child, "SHOWING"):
                yield child
                if child.childCount:
                    yield from self.shown(child)

    def find(self, role, name=None, within=None, first=False):
        """The last shown widget of that role, or the first, and of that name when one is given."""
        def probe():
            try:
                return [n for n in self.shown(within) if n.getRoleName() == role
                        and (name is None or n.name.strip() == name)]
            except Exception:  # a widget went away while it was read
                return None
        return until(probe, f"{role} {name!r}")[0 if first else -1]

    def window(self, title_part):
        """A frame or dialog whose title holds that text."""
        def probe():
            try:
                return next((w for w in self.app if w is not None and title_part in w.name
                             and self.state(w, "SHOWING")), None)
            except Exception:
                return None
        return until(probe, f"a window titled with {title_part!r}")

    def titles(self):
        return [w.name for w in self.app if w is not None and self.state(w, "SHOWING")]

    # Acting as a user

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True)

    def point_at(self, node, click=True):
        until(lambda: self.state(node, "SENSITIVE"), f"{node.name!r} to be enabled")
        box = node.queryComponent().getExtents(self.spi.DESKTOP_COORDS)
        self.xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2, "sleep", 0.1)
        if click:
            self.xdotool("click", 1)

    def menu(self, *path, within=None):
        """Clicks through the menu bar; an item that opens a dialog must not be activated
        through the bus, which would wait for the dialog to close."""
        top = self.find("menu", path[0], within)
        first = ("menu" if len(path) > 2 else "menu item", path[1])
        for _ in range(3):
            # A window that is activated just then closes the menu again.
            self.point_at(top)
            try:
                until(lambda: self.has(None, *first), f"the {path[0]} menu to open", timeout=3)
                break
            except TimeoutError:
                self.xdotool("key", "Escape")
        for submenu in path[1:-1]:
            self.point_at(self.find("menu", submenu), click=False)
        self.point_at(self.find("menu item", path[-1]))

    def press(self, label, within=None):
        self.point_at(self.find("push button", label, within))

    def choose_in_list(self, label, within):
        self.point_at(self.find("table cell", label, within) if self.has(within, "table cell", label)
                      else self.find("list item", label, within))

    def has(self, within, role, name):
        try:
            return any(n.getRoleName() == role and n.name.strip() == name for n in self.shown(within))
        except Exception:
            return False

    def type_path(self, path):
        """Types the path into the file dialog on the screen, and waits for the dialog to close."""
        chooser = self.find("file chooser", first=True)  # the dialog, before the widget within
        until(lambda: self.state(chooser, "ACTIVE"), "the file dialog to take the keyboard")
        self.xdotool("key", "ctrl+l")
        entry = until(lambda: self.focused_text(chooser), "the file dialog's location entry")
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "--delay", 5, str(path))
        until(lambda: entry.queryText().getText(0, -1) == str(path), f"{str(path)!r} to be typed")
        self.xdotool("key", "Return")
        until(lambda: self.gone(chooser), "the file dialog to close")

    def gone(self, node):
        try:
            return not self.state(node, "SHOWING")
        except Exception:  # it has been destroyed
            return True

    def focused_text(self, within):
        try:
            return next((n for n in self.shown(within)
                         if n.getRoleName() == "text" and self.state(n, "FOCUSED")), None)
        except Exception:  # a widget went away while it was read
            return None

    def screenshot(self, folder, name):
        if folder:
            subprocess.run(["import", "-window", "root", str(Path(folder) / name)], check=False)


def tour(s, data, shots):
    main = s.window("Plexa")  # which then takes the title of the active view
    s.menu("File", "Open Shapefile", within=main)
    s.type_path(data / "ny8.shp")
    until(lambda: len(s.titles()) == 2, "the map of the layer")

    s.menu("Map", "Quantile Map", within=main)
    dialog = s.window("Variable Settings")
    s.choose_in_list("PCTOWNHOME", dialog)
    s.press("OK", dialog)
    s.press("OK", s.window("Quantile Map"))  # four classes
    s.window("PCTOWNHOME")
    s.screenshot(shots, "1-quantile-map.png")

    s.menu("Tools", "Weights", "Create", within=main)
    dialog = s.window("Weights File Creation")
    s.point_at(s.find("combo box", within=dialog, first=True))
    s.point_at(s.find("menu item", "ID"))
    s.point_at(s.find("radio button", "Rook contiguity", dialog))
    s.press("Create", dialog)
    s.type_path(data / "ny8_rook.gal")
    until(lambda: (data / "ny8_rook.gal").exists(), "the weights file")
    s.press("OK")  # of the message that says so
    until(lambda: "Weights File Creation" not in s.titles(), "the weights dialog to close")

    s.menu("Space", "Univariate Local Moran's I", within=main)
    dialog = s.window("Variable Settings")
    s.choose_in_list("PCTOWNHOME", dialog)
    s.press("OK", dialog)
    dialog = s.window("What windows to open?")
    s.point_at(s.find("check box", "Cluster Map", dialog))
    s.press("OK", dialog)
    s.window("LISA Cluster Map")
    s.screenshot(shots, "2-cluster-map.png")

    # Its pages are made and torn down with the accessibility bus listening.
    s.menu("Table", "Variable Calculation", within=main)
    dialog = s.window("Variable Calculation")
    s.screenshot(shots, "3-calculator.png")
    s.press("Close", dialog)
    until(lambda: "Variable Calculation" not in s.titles(), "the calculator to close")

    s.menu("File", "Exit", within=main)
    s.press("Yes")  # "Ok to Exit?"
    until(lambda: s.process.poll() is not None, "the program to exit")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    if os.environ.get("PLEXA_TOUR_BUS") != "own":
        # A session bus of its own, which ends with the tour.
        os.environ["PLEXA_TOUR_BUS"] = "own"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    program = Path(sys.argv[1]).resolve()
    shots = Path(sys.argv[2]).resolve() if len(sys.argv) == 3 else None
    if shots:
        shots.mkdir(parents=True, exist_ok=True)

    with tempfile.TemporaryDirectory() as home:
        data = Path(home) / "data"
        data.mkdir()
        for part in (ROOT / "samples").glob("ny8.*"):
            shutil.copy(part, data)
        session = Session(program, home)
        started = time.monotonic()
        try:
            session.start()
            tour(session, data, shots)
        except Exception as error:
            session.screenshot(shots, "failed.png")
            print(f"The tour failed: {error}", file=sys.stderr)
            try:
                print("Windows on the screen: " + ", ".join(session.titles()), file=sys.stderr)
            except Exception:
                pass
            status = 1
        else:
            status = 0 if session.process.returncode == 0 else 1
            if status:
                print(f"The program exited with status {session.process.returncode}.",
                      file=sys.stderr)
        finally:
            session.stop()
        output = session.log.read_text(errors="replace") if session.log.exists() else ""
        reports = "".join(report.read_text(errors="replace")
                          for report in sorted(Path(home).glob(session.reports.name + ".*")))
        own, faults = leaks.judge(reports)
        if FAULTS.search(output) or FAULTS.search(faults):
            status = 1
            print("The program reported faults:", file=sys.stderr)
            if own:
                print(f"{len(own)} of its leaks are its own.", file=sys.stderr)
        if status:
            sys.stderr.write(output + faults)
        else:
            kept = sum(leak.owner == "toolkit" for leak in leaks.leaks(reports))
            print(f"The tour took {time.monotonic() - started:.1f} s."
                  + (f" The toolkit kept {kept} leak{'s' * (kept > 1)} of its own." if kept else ""))
    sys.exit(status)


if __name__ == "__main__":
    main()
