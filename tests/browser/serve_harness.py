"""Starts `vellix serve` and a headless chromium for the browser tests, with bounded waits.

Every wait here ends within seconds: a test that cannot start its server or its browser
fails with the reason instead of hanging CI.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77  # CTest's skip code: the browser or its driver is not installed

CHROMIUM_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
    "--window-size=1500,960",
]


class Serve:
    """A running `vellix serve --port 0` and the address it printed."""

    def __init__(self, vellix, plugins, arguments, timeout=20):
        self.process = subprocess.Popen(
            [vellix, "--plugins", plugins, "serve", "--port", "0", *arguments],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.printed = ""
        deadline = time.monotonic() + timeout
        while "Ctrl-C" not in self.printed:
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                self.process.kill()
                _, err = self.process.communicate(timeout=10)
                raise RuntimeError(f"vellix serve did not start: {self.printed!r} {err!r}")
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if ready:
                self.printed += os.read(self.process.stdout.fileno(), 4096).decode("utf-8", "replace")
        match = re.search(r"(http://127\.0\.0\.1:(\d+))/#token=([0-9a-f]+)", self.printed)
        if not match:
            raise RuntimeError(f"vellix serve printed no address: {self.printed!r}")
        self.url = match.group(0)
        self.base = match.group(1)
        self.port = int(match.group(2))
        self.token = match.group(3)

    def stop(self, timeout=20):
        """Ends the server as Ctrl-C does; returns its exit code and what it wrote to stderr.
        Once it has ended, a second call returns the same."""
        if hasattr(self, "ended"):
            return self.ended
        self.ended = self._stop(timeout)
        return self.ended

    def _stop(self, timeout):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
        try:
            _, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, err = self.process.communicate(timeout=10)
            return -1, "did not stop within %d s: %s" % (timeout, err.decode("utf-8", "replace"))
        return self.process.returncode, err.decode("utf-8", "replace")


def browser_missing():
    """Why the browser tests cannot run here, or None."""
    for program in ("chromium", "chromedriver"):
        if not shutil.which(program):
            return f"{program} is not installed"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


class Browser:
    """A headless chromium with a profile of its own, removed at the end."""

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.driver = None
        self.profile = tempfile.mkdtemp(prefix="vellix-browser-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(20)
        self.driver.set_script_timeout(10)

    def close(self):
        """Ends the browser; a second call does nothing."""
        if self.driver is None:
            return
        try:
            self.driver.quit()
        finally:
            self.driver = None
            shutil.rmtree(self.profile, ignore_errors=True)
