#!/usr/bin/env python3
"""One editing session, timed step by step in vellix and in LibreOffice Writer side by side.

The session: open a story of N paragraphs, select all, refresh the keep settings, apply
keep-with-next and keep-together, lay out, save. vellix runs it through `vellix console
--script`; Writer runs it headless through Python-UNO (Debian's libreoffice-writer-nogui and
python3-uno). The script installs nothing: it names what is missing and runs what it can.
CI does not run it.

    bench/peer/peer_session.py [--vellix build/default/bin/vellix] [--sizes 1000 10000 100000]

vellix's steps are timed as differences: the session is run up to each step (the fastest of
three runs), and a step's time is the run up to it less the run up to the step before (the
first step less a run that only starts vellix and ends).
"""

import argparse
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

STEPS = ["open", "select all", "refresh", "apply", "lay out", "save"]
TEXT = "Paragraph {:07d} of a long story, with some words to lay out in lines."
REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_story(path, count):
    with open(path, "w", encoding="utf-8") as story:
        story.write('{\n  "name": "Peer",\n  "paragraphs": [\n')
        for index in range(count):
            story.write('    {"text": "%s"}%s\n' % (TEXT.format(index), "," if index + 1 < count else ""))
        story.write("  ]\n}\n")


def write_plain_text(path, count):
    with open(path, "w", encoding="utf-8") as text:
        for index in range(count):
            text.write(TEXT.format(index) + "\n")


def vellix_session(vellix, folder, count):
    """Seconds of each step in vellix, by the differences of runs up to each step."""
    story = os.path.join(folder, "story.json")
    write_story(story, count)
    commands = [
        [],
        ["select all"],
        ["open panel"],
        ["type with-next 2", "click together"],
        ["layout"],
        ["save " + os.path.join(folder, "saved.json")],
    ]

    def run(arguments, lines):
        script = os.path.join(folder, "script.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write("\n".join(lines + ["quit!"]) + "\n")
        fastest = None
        for _ in range(3):
            started = time.perf_counter()
            done = subprocess.run([vellix, "console", "--select", "none", "--script", script] + arguments,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            seconds = time.perf_counter() - started
            if done.returncode != 0:
                raise RuntimeError("vellix failed: " + done.stderr.strip())
            fastest = seconds if fastest is None else min(fastest, seconds)
        return fastest

    before = run([], [])
    times = []
    lines = []
    for step in commands:
        lines = lines + step
        reached = run(["--story", story], lines)
        times.append(max(0.0, reached - before))
        before = reached
    return times


def peer_missing():
    missing = []
    if not shutil.which("soffice"):
        missing.append("libreoffice-writer-nogui (no soffice on PATH)")
    if importlib.util.find_spec("uno") is None:
        missing.append("python3-uno (no module uno for %s; Debian's /usr/bin/python3 has it once installed)"
                       % sys.executable)
    return missing


class Writer:
    """A headless Writer listening on a pipe of its own, ended when the session ends."""

    def __init__(self, folder):
        import uno

        self.pipe = "vellix_peer_%d" % os.getpid()
        profile = "file://" + os.path.join(folder, "profile")
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "-env:UserInstallation=" + profile, "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(300):
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:  # not listening yet
                time.sleep(0.1)
        else:
            self.process.kill()
            raise RuntimeError("soffice did not start listening")
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)

    def end(self):
        try:
            self.desktop.terminate()
        except Exception:  # the bridge goes as soffice ends
            pass
        self.process.wait(timeout=60)


def properties(**values):
    from com.sun.star.beans import PropertyValue

    result = []
    for name, value in values.items():
        item = PropertyValue()
        item.Name = name
        item.Value = value
        result.append(item)
    return tuple(result)


def peer_session(writer, folder, count):
    """Seconds of each step in Writer, each timed on its own."""
    import uno
    from com.sun.star.beans.PropertyState import AMBIGUOUS_VALUE

    text_file = os.path.join(folder, "story.txt")
    write_plain_text(text_file, count)
    times = []

    def timed(step):
        started = time.perf_counter()
        result = step()
        times.append(time.perf_counter() - started)
        return result

    document = timed(lambda: writer.desktop.loadComponentFromURL(
        uno.systemPathToFileUrl(text_file), "_blank", 0, properties(Hidden=True, FilterName="Text")))
    try:
        def select_all():
            cursor = document.Text.createTextCursor()
            cursor.gotoStart(False)
            cursor.gotoEnd(True)
            return cursor

        cursor = timed(select_all)
        keep = ("ParaKeepTogether", "ParaSplit", "ParaOrphans", "ParaWidows", "BreakType")

        def refresh():
            states = cursor.getPropertyStates(keep)
            return [None if state == AMBIGUOUS_VALUE else cursor.getPropertyValue(name)
                    for name, state in zip(keep, states)]

        timed(refresh)

        def apply():
            cursor.setPropertyValue("ParaKeepTogether", True)
            cursor.setPropertyValue("ParaSplit", False)

        timed(apply)
        timed(lambda: document.CurrentController.PageCount)
        saved = uno.systemPathToFileUrl(os.path.join(folder, "saved.odt"))
        timed(lambda: document.storeToURL(saved, properties(FilterName="writer8")))
    finally:
        document.close(True)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vellix", default=os.path.join(REPOSITORY, "build", "default", "bin", "vellix"))
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000, 100000])
    arguments = parser.parse_args()

    if not os.access(arguments.vellix, os.X_OK):
        print("missing: %s (build it: cmake --preset default && cmake --build --preset default)" % arguments.vellix)
        return 1
    missing = peer_missing()
    for what in missing:
        print("missing: " + what)
    if missing:
        print("Writer's side is left out; nothing was installed.")

    with tempfile.TemporaryDirectory(prefix="vellix-peer.") as folder:
        writer = None if missing else Writer(folder)
        try:
            print("| Step | N | vellix (s) | Writer (s) |")
            print("| --- | --- | --- | --- |")
            for count in arguments.sizes:
                ours = vellix_session(arguments.vellix, folder, count)
                theirs = peer_session(writer, folder, count) if writer else [None] * len(STEPS)
                for step, mine, peer in zip(STEPS, ours, theirs):
                    shown = "—" if peer is None else "%.3f" % peer
                    print("| %s | %d | %.3f | %s |" % (step, count, mine, shown))
        finally:
            if writer:
                writer.end()
    return 0


if __name__ == "__main__":
    sys.exit(main())
