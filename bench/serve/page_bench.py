#!/usr/bin/env python3
"""What a person's steps on the Keep Options page cost, measured from outside: `vellix serve`
on mixed stories of N paragraphs (bench/story/story_steps.py writes them), driven in a
headless chromium through python3-selenium, as a person uses it. For each N:

  read      `vellix console` on the story until it quits, less the same on an empty story,
            the fastest of three: what reading the story costs;
  start     from starting `vellix serve` until it prints its address (the story read and laid
            out, the panel open);
  first     from starting `vellix serve` until the page, opened the moment the address is
            printed, has drawn the panel, the rows and the pages in view; and from the
            navigation alone;
  edit      from the key press (Enter in Keep with Next, a paragraph in the middle of the story
            selected) until the page has drawn the answer and the rows and pages it asked for
            and the browser's next frame has begun: the median and the slowest of 20, with
            the bytes of the command's answer and of all the edit fetched; against the limit:
            as many requests, one after another, for a file of the page of the same size,
            and the next frame;
  scroll    5 s of scrolling the story table, then the pages, by a constant step each frame:
            the frames the browser drew and the longest time between two, against the same
            scroll of a box of the same height that holds one plain block (the limit); a frame
            missed is a time between two of more than 1.5 frames of 60 a second;
  memory    the resident memory of `vellix serve` once the page is drawn.

Prints a table, with --json the figures for scripts. With --screenshot FILE it saves the page
on the largest story, some paragraphs selected. CI does not run it.

    page_bench.py VELLIX PLUGIN_DIR [--sizes 1000 10000 100000 1000000] [--screenshot FILE]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "story"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "browser"))
import serve_harness  # noqa: E402
import story_steps  # noqa: E402

EDITS = 20
SCROLL_SECONDS = 5

# Scrolls a box by `step` pixels a frame for `seconds` and hands `finish` the time between
# the frames the browser drew: one loop for the list scrolled and for its limit.
SCROLL_FRAMES = """
function scrollFrames(box, step, seconds, finish) {
  const gaps = [];
  let last = null;
  const start = performance.now();
  function frame(now) {
    if (last !== null) gaps.push(now - last);
    last = now;
    if (now - start > seconds * 1000) {
      finish({gaps});
      return;
    }
    box.scrollTop += step;
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
}
"""

# The list's own box, from the top.
SCROLL_SCRIPT = SCROLL_FRAMES + """
const [id, step, seconds, done] = arguments;
const box = document.getElementById(id);
box.scrollTop = 0;
scrollFrames(box, step, seconds, done);
"""


# The limit of a scroll: a box of the same size beside the one scrolled, holding one plain
# block as tall as the list, scrolled the same way.
PLAIN_SCROLL_SCRIPT = SCROLL_FRAMES + """
const [id, step, seconds, done] = arguments;
const model = document.getElementById(id);
const box = document.createElement("div");
box.style.cssText = `position:fixed;left:0;top:0;overflow:auto;width:${model.clientWidth}px;height:${model.clientHeight}px`;
const inner = document.createElement("div");
inner.style.cssText = `height:${model.scrollHeight}px;background:linear-gradient(#fff,#ddd)`;
box.append(inner);
document.body.append(box);
scrollFrames(box, step, seconds, (result) => {
  box.remove();
  done(result);
});
"""

# The limit of an edit: as many requests as it made, one after another, each for a file of
# the page of about the size of what it fetched, then the next frame.
PLAIN_EDIT_SCRIPT = """
const [requests, done] = arguments;
const start = performance.now();
(async () => {
  for (let i = 0; i < requests; i++) await (await fetch("/ranges.js", {cache: "no-store"})).text();
  requestAnimationFrame((frame) => done(frame - start));
})();
"""


def seconds_of_read(vellix, plugins, story, empty, script):
    read = min(story_steps.run(vellix, plugins, story, script) for _ in range(3))
    base = min(story_steps.run(vellix, plugins, empty, script) for _ in range(3))
    return read - base


def wait_for(driver, script, timeout=120):
    deadline = time.monotonic() + timeout
    while not driver.execute_script(script):
        if time.monotonic() > deadline:
            raise RuntimeError("the page did not get there: " + script)
        time.sleep(0.01)


def settled(driver):
    wait_for(driver, "return document.body.dataset.busy === 'false' && "
                     "!document.querySelector('#paragraphs .row:not([hidden]) .text')?.textContent.startsWith('…')")


def measure(vellix, plugins, story, count, browser, screenshot):
    figures = {"paragraphs": count}
    driver = browser.driver
    driver.get("about:blank")
    begun = time.perf_counter()
    serve = serve_harness.Serve(vellix, plugins, ["--story", story], timeout=600)
    figures["start_s"] = time.perf_counter() - begun
    try:
        driver.get(serve.url)
        wait_for(driver, "return performance.getEntriesByName('first-state-drawn').length > 0")
        settled(driver)
        figures["first_s"] = time.perf_counter() - begun
        figures["first_navigation_ms"] = driver.execute_script(
            "return performance.getEntriesByName('first-state-drawn')[0].startTime")
        figures["memory_MB"] = story_steps.status_bytes(serve.process.pid, "VmRSS") / 1e6

        # A paragraph in the middle, selected by a click on its row.
        driver.execute_script("const box = document.getElementById('story-scroll');"
                              "box.scrollTop = (box.scrollHeight - box.clientHeight) / 2;")
        time.sleep(0.2)
        settled(driver)
        answers = driver.execute_script("return Number(document.body.dataset.answers)")
        # The row in the middle of those the box shows whole.
        middle = driver.execute_script("""
            const box = document.getElementById("story-scroll").getBoundingClientRect();
            const shown = [...document.querySelectorAll("#paragraphs .row:not([hidden])")]
              .filter((row) => { const r = row.getBoundingClientRect(); return r.top >= box.top && r.bottom <= box.bottom; })
              .map((row) => Number(row.dataset.paragraph)).sort((a, b) => a - b);
            return shown[Math.floor(shown.length / 2)];""")
        driver.find_element("css selector", f'#paragraphs .row[data-paragraph="{middle}"]').click()
        wait_for(driver, f"return Number(document.body.dataset.answers) > {answers}")
        settled(driver)
        figures["edited"] = int(driver.execute_script("return document.querySelector('#story').getAttribute('aria-activedescendant')").split("-")[1])

        # The key presses, and the start of every frame the browser draws meanwhile.
        driver.execute_script("""
            window.benchKeys = [];
            window.benchFrames = [];
            document.addEventListener("keydown", (event) => {
              if (event.key === "Enter") window.benchKeys.push(performance.now());
            }, true);
            (function frame(now) {
              window.benchFrames.push(now);
              if (window.benchFrames.length < 100000) requestAnimationFrame(frame);
            })(performance.now());""")
        box = driver.find_element("css selector", '#panel [data-control="with-next"]')
        from selenium.webdriver.common.keys import Keys
        for edit in range(EDITS):
            answers = driver.execute_script("return Number(document.body.dataset.answers)")
            box = driver.find_element("css selector", '#panel [data-control="with-next"]')
            box.send_keys(Keys.CONTROL, "a", Keys.NULL, str(1 + edit % 2), Keys.ENTER)
            wait_for(driver, f"return Number(document.body.dataset.answers) > {answers}")
            settled(driver)
            time.sleep(0.05)
        # An edit is drawn with the frame that begins after the page has drawn its answer.
        edits = driver.execute_script("""
            const resources = performance.getEntriesByType("resource");
            const marks = performance.getEntriesByName("answer-drawn").map((mark) => mark.startTime);
            return window.benchKeys.map((key) => {
              const answered = marks.find((mark) => mark >= key);
              const drawn = window.benchFrames.find((frame) => frame >= answered);
              const edit = {key, drawn};
              const during = resources.filter((r) => r.startTime >= edit.key && r.startTime <= edit.drawn);
              const answer = during.find((r) => r.name.endsWith("/api/command"));
              return {ms: edit.drawn - edit.key, answer: answer ? answer.encodedBodySize : 0,
                      all: during.reduce((sum, r) => sum + r.encodedBodySize, 0), requests: during.length};
            });""")
        times = [edit["ms"] for edit in edits]
        requests = max(edit["requests"] for edit in edits)
        plain = [driver.execute_async_script(PLAIN_EDIT_SCRIPT, requests) for _ in range(EDITS)]
        figures["edit_plain_ms"] = statistics.median(plain)
        figures["edit_requests"] = requests
        figures["edit_median_ms"] = statistics.median(times)
        figures["edit_max_ms"] = max(times)
        figures["answer_bytes"] = max(edit["answer"] for edit in edits)
        figures["edit_bytes"] = max(edit["all"] for edit in edits)

        for name, box_id, step in (("table", "story-scroll", 220), ("pages", "pages-scroll", 400)):
            result = driver.execute_async_script(SCROLL_SCRIPT, box_id, step, SCROLL_SECONDS)
            gaps = result["gaps"]
            figures[f"{name}_frames"] = len(gaps)
            figures[f"{name}_longest_frame_ms"] = max(gaps)
            figures[f"{name}_missed"] = sum(1 for gap in gaps if gap > 25)
            plain = driver.execute_async_script(PLAIN_SCROLL_SCRIPT, box_id, step, SCROLL_SECONDS)["gaps"]
            figures[f"{name}_plain_frames"] = len(plain)
            figures[f"{name}_plain_longest_frame_ms"] = max(plain)
            settled(driver)

        if screenshot:
            # Paragraphs 2 to 4 selected, as in the README's picture of the sample story.
            driver.execute_script("document.getElementById('story-scroll').scrollTop = 0;"
                                  "document.getElementById('pages-scroll').scrollTop = 0;")
            time.sleep(0.3)
            settled(driver)
            from selenium.webdriver.common.action_chains import ActionChains
            answers = driver.execute_script("return Number(document.body.dataset.answers)")
            row = lambda number: driver.find_element("css selector", f'#paragraphs .row[data-paragraph="{number}"]')
            row(2).click()
            ActionChains(driver).key_down(Keys.SHIFT).click(row(4)).key_up(Keys.SHIFT).perform()
            wait_for(driver, f"return Number(document.body.dataset.answers) > {answers + 1}")
            settled(driver)
            driver.execute_script("window.scrollTo(0, 0)")
            ActionChains(driver).move_to_element(driver.find_element("css selector", "#story-name")).perform()
            driver.save_screenshot(screenshot)
    finally:
        code, err = serve.stop(timeout=120)
    if code != 0 or err:
        sys.exit(f"vellix serve did not end cleanly: {code} {err}")
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vellix")
    parser.add_argument("plugins")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000, 100000, 1000000])
    parser.add_argument("--screenshot")
    parser.add_argument("--json", action="store_true")
    arguments = parser.parse_args()
    missing = serve_harness.browser_missing()
    if missing:
        print("skipped:", missing)
        return serve_harness.SKIP
    folder = tempfile.mkdtemp(prefix="vellix-page-bench-")
    empty = os.path.join(folder, "empty.json")
    story_steps.write_story(empty, 0, "mixed")
    script = os.path.join(folder, "quit")
    with open(script, "w") as out:
        out.write("quit!\n")
    browser = serve_harness.Browser()
    rows = []
    try:
        for count in arguments.sizes:
            story = os.path.join(folder, f"mixed-{count}.json")
            story_steps.write_story(story, count, "mixed")
            figures = measure(arguments.vellix, arguments.plugins, story, count, browser,
                              arguments.screenshot if count == max(arguments.sizes) else None)
            figures["read_s"] = seconds_of_read(arguments.vellix, arguments.plugins, story, empty, script)
            figures["first_ratio"] = figures["first_s"] / figures["read_s"] if figures["read_s"] > 0 else None
            rows.append(figures)
            os.remove(story)
    finally:
        browser.close()
    if arguments.json:
        print(json.dumps(rows, indent=2))
        return 0
    print("| N | read | start | first load (from navigation) | ratio to read | edit median / slowest (limit) | answer | all an edit fetched (requests) | table: frames, missed, longest (plain: frames, longest) | pages: the same | memory |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        ratio = f"{row['first_ratio']:.2f}" if row["first_ratio"] else "–"
        print(f"| {row['paragraphs']} | {row['read_s'] * 1000:.0f} ms | {row['start_s'] * 1000:.0f} ms | "
              f"{row['first_s'] * 1000:.0f} ms ({row['first_navigation_ms']:.0f} ms) | {ratio} | "
              f"{row['edit_median_ms']:.1f} / {row['edit_max_ms']:.1f} ms ({row['edit_plain_ms']:.1f} ms) | "
              f"{row['answer_bytes']} B | {row['edit_bytes']} B ({row['edit_requests']}) | "
              + " | ".join(f"{row[f'{name}_frames']}, {row[f'{name}_missed']}, {row[f'{name}_longest_frame_ms']:.1f} ms "
                           f"({row[f'{name}_plain_frames']}, {row[f'{name}_plain_longest_frame_ms']:.1f} ms)"
                           for name in ("table", "pages")) + " | "
              f"{row['memory_MB']:.0f} MB |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
