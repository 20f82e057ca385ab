"""The Keep Options page's first load in headless chromium, through `vellix serve`: from the
start of the navigation (the address with the token in its fragment) until the
first state is drawn (the panel, the story table and the pages). Also given: when the page's
files had loaded (the load event), so that the rest is the state's request and drawing.

    page_load.py VELLIX PLUGIN_DIR [STORY_FILE] [--loads N]
"""

import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "browser"))
import serve_harness  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellix")
    parser.add_argument("plugins")
    parser.add_argument("story", nargs="?")
    parser.add_argument("--loads", type=int, default=10)
    arguments = parser.parse_args()
    missing = serve_harness.browser_missing()
    if missing:
        print("skipped:", missing)
        return serve_harness.SKIP
    serve = serve_harness.Serve(arguments.vellix, arguments.plugins,
                                ["--story", arguments.story] if arguments.story else [])
    browser = serve_harness.Browser()
    drawn, loaded = [], []
    try:
        driver = browser.driver
        for _ in range(arguments.loads + 1):  # the first warms the browser up
            driver.get("about:blank")
            driver.get(serve.url)
            driver.execute_async_script("""
                const done = arguments[0];
                (function wait() {
                  if (performance.getEntriesByName("first-state-drawn").length) done();
                  else setTimeout(wait, 1);
                })();""")
            times = driver.execute_script("""
                const navigation = performance.getEntriesByType("navigation")[0];
                return [performance.getEntriesByName("first-state-drawn")[0].startTime, navigation.loadEventEnd];""")
            drawn.append(times[0])
            loaded.append(times[1])
    finally:
        browser.close()
        code, err = serve.stop()
    drawn, loaded = drawn[1:], loaded[1:]
    print(f"first state drawn: median {statistics.median(drawn):.1f} ms (min {min(drawn):.1f}, max {max(drawn):.1f})")
    print(f"page's files loaded: median {statistics.median(loaded):.1f} ms")
    return 0 if code == 0 and not err else 1


if __name__ == "__main__":
    sys.exit(main())
