"""The Keep Options page end to end: `vellix serve` on a copy of the sample story, in which
the Appendix follows the style Heading but sets every setting itself, driven
in a headless chromium as a person would, checking the page and the story file after each
step; on a story of 100 000 paragraphs, by the keyboard, to its last page; and in two windows
at once. The steps build on each other, so each table runs in order and stops at the first
failure. At the end the server must stop cleanly, holding no object it did not hold once
loaded (it says so and exits 1 otherwise).

    serve_browser_test.py VELLIX PLUGIN_DIR [--screenshot FILE]
"""

import argparse
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_harness  # noqa: E402

ARGUMENTS = None
WAIT = 10  # seconds, for any answer of the page


class Page:
    def __init__(self, driver):
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait

        self.driver = driver
        self.by = By
        self.wait = WebDriverWait(driver, WAIT)

    def answers(self):
        return int(self.driver.execute_script("return Number(document.body.dataset.answers || 0)"))

    def answered(self, action):
        """Runs the action and waits until the page has drawn the answer to it."""
        before = self.answers()
        action()
        self.wait.until(lambda _: self.answers() > before)

    def settled(self):
        """Waits until every row and page the page asked for has come and is drawn."""
        self.wait.until(lambda _: self.driver.execute_script(
            "return document.body.dataset.busy !== 'true' && !document.querySelector("
            "'#paragraphs .row:not([hidden]) .text')?.textContent.startsWith('…')"))

    def find(self, css):
        return self.driver.find_element(self.by.CSS_SELECTOR, css)

    def finds(self, css):
        return self.driver.find_elements(self.by.CSS_SELECTOR, css)

    def control(self, name):
        view = "#dialog" if self.dialog_open() else "#panel"
        return self.find(f'{view} [data-control="{name}"]')

    def dialog_open(self):
        return self.find("#dialog").get_attribute("hidden") is None

    def row(self, number):
        return self.find(f'#paragraphs .row[data-paragraph="{number}"]:not([hidden])')

    def cell(self, number, key):
        return self.row(number).find_element(self.by.CSS_SELECTOR, f'.cell[data-key="{key}"]')

    def shown_rows(self):
        return self.finds("#paragraphs .row:not([hidden])")

    def selected_rows(self):
        return [int(row.get_attribute("data-paragraph")) for row in self.shown_rows()
                if row.get_attribute("aria-selected") == "true"]

    def changed_cells(self):
        return sorted({(int(cell.find_element(self.by.XPATH, "..").get_attribute("data-paragraph")),
                        cell.get_attribute("data-key")) for cell in self.finds("#paragraphs .row:not([hidden]) .cell.changed")})

    def report(self):
        return self.find("#report").text

    def unsaved(self):
        return self.find("#unsaved").get_attribute("hidden") is None

    def checkbox_state(self, name):
        box = self.control(name)
        if self.driver.execute_script("return arguments[0].indeterminate", box):
            return "mixed"
        return "on" if box.is_selected() else "off"

    def click_row(self, number, key=None):
        from selenium.webdriver.common.action_chains import ActionChains

        actions = ActionChains(self.driver)
        if key:
            actions.key_down(key)
        actions.click(self.row(number))
        if key:
            actions.key_up(key)
        self.answered(actions.perform)

    def type_into(self, name, text):
        from selenium.webdriver.common.keys import Keys

        box = self.control(name)
        # Typed over the selected text, as a person does: clearing would commit the empty box.
        self.answered(lambda: box.send_keys(Keys.CONTROL, "a", Keys.NULL, text, Keys.ENTER))

    def pick(self, name, text):
        from selenium.webdriver.support.ui import Select

        self.answered(lambda: Select(self.control(name)).select_by_visible_text(text))

    def press_access_key(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        self.find("#story-name").click()
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(key).key_up(Keys.ALT).perform()

    def choose_locale(self, code):
        from selenium.webdriver.support.ui import Select

        self.answered(lambda: Select(self.find("#locale")).select_by_value(str(code)))

    def entries(self, name):
        return [option.text for option in self.control(name).find_elements(self.by.TAG_NAME, "option") if option.text]


class OtherServer:
    """Another web server on this machine, on a port of its own, which records the headers
    of every request the browser sends it."""

    def __init__(self):
        self.headers = []
        recorded = self.headers

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                recorded.append(dict(self.headers))
                body = b"<!doctype html><title>Another server</title><p>another server"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *arguments):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=10)


def run_steps(steps, between=lambda: None):
    """Runs each step's action, then its check, in order; the first failure names its step.
    `between` runs after each action, before its check."""
    for name, action, check in steps:
        try:
            action()
            between()
            check()
        except Exception as error:
            raise AssertionError(f"step '{name}': {error}") from error


class ServedPageTest(unittest.TestCase):
    """`vellix serve` on the story `serve_arguments` names (the built-in sample by default)
    and a headless chromium; at the end the server must stop cleanly, holding nothing it did
    not hold once loaded."""

    def serve_arguments(self):
        return []

    def setUp(self):
        missing = serve_harness.browser_missing()
        if missing:
            self.skipTest(missing)
        self.serve = serve_harness.Serve(ARGUMENTS.vellix, ARGUMENTS.plugins, self.serve_arguments())
        # Cleanups run even when the set-up fails half way; the server is stopped first
        # by tearDown, which checks how it ended.
        self.addCleanup(self.serve.stop)
        self.browser = serve_harness.Browser()
        self.addCleanup(self.browser.close)

    def tearDown(self):
        self.browser.close()
        code, err = self.serve.stop()
        self.assertEqual((code, err), (0, self.expected_err()),
                         "the server must stop cleanly and hold nothing it did not hold")

    def expected_err(self):
        return ""


def story_file_paragraph(path, number):
    with open(path, encoding="utf-8") as file:
        return json.load(file)["paragraphs"][number - 1]


class ServePageTest(ServedPageTest):
    def serve_arguments(self):
        self.folder = tempfile.mkdtemp(prefix="vellix-serve-test-")
        self.story = os.path.join(self.folder, "story.json")
        made = subprocess.run([ARGUMENTS.vellix, "--plugins", ARGUMENTS.plugins, "console"],
                              input=f"save {self.story}\n", text=True, capture_output=True, timeout=30)
        self.assertEqual(made.returncode, 0, made.stderr)
        with open(self.story, encoding="utf-8") as file:
            styled = json.load(file)
        styled["paragraphs"][9]["style"] = "Heading"
        with open(self.story, "w", encoding="utf-8") as file:
            json.dump(styled, file)
        self.addCleanup(shutil.rmtree, self.folder, True)
        return ["--story", self.story]

    def test_a_person_edits_the_story_through_the_page(self):
        page = Page(self.browser.driver)
        story = self.story
        from selenium.webdriver.common.keys import Keys

        def first_load():
            page.answered(lambda: self.browser.driver.get(self.serve.url))

        def check_first_load():
            # The token went out of the address into the page's own storage, and into no cookie,
            # which every server on this machine would be sent.
            self.assertEqual(self.browser.driver.current_url, self.serve.base + "/")
            self.assertEqual(self.browser.driver.get_cookies(), [])
            self.assertEqual(page.find("#story-name").text, "Keeping together")
            # The session starts on the first paragraph, as the console does.
            self.assertEqual(page.selected_rows(), [1])
            self.assertEqual(page.control("with-next").get_attribute("value"), "2")
            self.assertEqual(len(page.shown_rows()), 12)
            self.assertEqual(len(page.finds("#locale option")), 13)
            self.assertGreater(len(page.finds(".page:not([hidden])")), 1)
            self.assertFalse(page.unsaved())

        other = OtherServer()
        self.addCleanup(other.close)

        def check_other_server():
            # Cookies are not bound to a port; the page's token is in none, nor in the other
            # origin's storage.
            self.assertTrue(other.headers, "the browser did not visit the other server")
            for headers in other.headers:
                self.assertNotIn(self.serve.token, json.dumps(headers))
            self.assertIsNone(self.browser.driver.execute_script("return sessionStorage.getItem('vellix-token')"))

        def check_mixed():
            self.assertEqual(page.selected_rows(), [2, 3, 4])
            self.assertEqual(page.control("with-next").get_attribute("value"), "")
            self.assertEqual(page.checkbox_state("together"), "mixed")
            self.assertEqual(page.checkbox_state("all-lines"), "on")
            self.assertFalse(page.control("first").is_enabled())
            # The labels' mnemonics are the controls' access keys.
            self.assertEqual(page.control("with-next").get_attribute("accesskey"), "k")
            self.assertEqual(page.control("together").get_attribute("accesskey"), "l")
            self.assertEqual(len(page.finds(".slot.selected")), 12)
            # Tab takes the controls as a person reads them: the group's title check box
            # before the group's radio buttons, though the view lists it after them.
            self.assertEqual([node.get_attribute("data-control") for node in page.finds("#panel [data-control]")],
                             ["with-next", "together", "all-lines", "start-end", "first", "last", "start-para"])
            if ARGUMENTS.screenshot:
                self.browser.driver.save_screenshot(ARGUMENTS.screenshot)

        def check_typed():
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (1, 2, 3, 4, 5)], ["2", "2", "2", "2", "0"])
            self.assertEqual(page.changed_cells(), [(2, "keepWithNext"), (3, "keepWithNext"), (4, "keepWithNext")])
            self.assertEqual(page.report().splitlines(), ["¶2, 4: Keep with Next 0 → 2", "¶3: Keep with Next 1 → 2"])
            self.assertEqual(page.control("with-next").get_attribute("value"), "2")
            self.assertTrue(page.unsaved())
            self.assertEqual(story_file_paragraph(story, 2)["keepWithNext"], 0, "nothing is saved before Save")

        def check_nothing_applied():
            self.assertEqual(page.report(), "Nothing applied: “Keep with Next” is 2 already.")
            self.assertEqual(page.changed_cells(), [])

        def check_access_key():
            focused = self.browser.driver.execute_script("return document.activeElement.dataset.control")
            self.assertEqual(focused, "with-next")

        def check_together():
            self.assertEqual(page.checkbox_state("together"), "on")
            self.assertEqual([page.cell(n, "keepTogether").text for n in (2, 3, 4)], ["on"] * 3)
            self.assertEqual(page.changed_cells(), [(2, "keepTogether")])

        def check_picked():
            self.assertEqual([page.cell(n, "start").text for n in (2, 3, 4)], ["On Next Page"] * 3)
            # Paragraph 2 now opens page 2: the first page holds paragraph 1 alone.
            first_page = {slot.get_attribute("data-paragraph") for slot in page.finds('.page[data-page="1"] .slot[data-paragraph]')}
            self.assertEqual(first_page, {"1"})

        def check_dialog_open():
            self.assertTrue(page.dialog_open())
            self.assertEqual([node.get_attribute("data-control") for node in page.finds("#dialog [data-control]")][-3:],
                             ["ok", "cancel", "preview"])
            self.assertEqual(page.find("#panel-note").text, "The dialog is open.")
            self.assertEqual(page.control("with-next").get_attribute("value"), "2")

        def check_previewed():
            self.assertEqual(page.checkbox_state("preview"), "on")
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["3"] * 3)

        def check_cancelled():
            self.assertFalse(page.dialog_open())
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["2"] * 3)

        def check_ok():
            self.assertFalse(page.dialog_open())
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["4"] * 3)
            self.assertEqual(story_file_paragraph(story, 2)["keepWithNext"], 0)

        def locale_check(code, entry):
            def check():
                self.assertEqual(page.find("#locale").get_attribute("value"), str(code))
                self.assertIn(entry, page.entries("start-para"))
                self.assertEqual(page.selected_rows(), [2, 3, 4])
            return check

        def check_saved():
            self.assertFalse(page.unsaved())
            saved = [story_file_paragraph(story, n) for n in (2, 3, 4)]
            self.assertEqual([p["keepWithNext"] for p in saved], [4] * 3)
            self.assertEqual([p["keepTogether"] for p in saved], [True] * 3)
            self.assertEqual([p["start"] for p in saved], ["next-page"] * 3)

        def press_undo():
            from selenium.webdriver.common.action_chains import ActionChains

            page.find("#story-name").click()
            page.answered(ActionChains(self.browser.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL)
                          .perform)

        def check_undone():
            self.assertEqual(page.report().splitlines()[0], "Undid the dialog's OK.")
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["2"] * 3)
            self.assertTrue(page.unsaved())
            self.assertIn("the dialog's OK", page.find("#redo").get_attribute("title"))

        def check_redone():
            self.assertEqual(page.report().splitlines()[0], "Redid the dialog's OK.")
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["4"] * 3)
            self.assertFalse(page.unsaved(), "the story is as saved again")
            self.assertFalse(page.find("#redo").is_enabled())

        def check_refused():
            self.assertIn("refused", page.report())
            self.assertIn("refused", page.find("#report").get_attribute("class"))
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (2, 3, 4)], ["4"] * 3)

        def check_picked_in_pages():
            self.assertEqual(page.selected_rows(), [7])

        def check_broken_rules():
            # The list is folded to its count; opened, every rule the layout broke is listed, as
            # the session names them.
            violations = self.browser.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                fetch("/api/broken?from=1&to=500", {headers: {"X-Vellix-Token": sessionStorage.getItem("vellix-token")}})
                    .then((r) => r.json()).then((s) => done(s.broken.map((v) => v.message)));""")
            self.assertEqual(page.find("#broken summary").text, f"{len(violations)} rules could not be kept")
            page.find("#broken summary").click()
            page.wait.until(lambda _: len(page.finds("#broken li")) == len(violations))
            broken = [item.text for item in page.finds("#broken li")]
            self.assertEqual(broken, violations)
            self.assertIn("¶10 starts On Next Odd Page, so the last line of ¶9 cannot stay with it", broken[-1])
            self.assertTrue(page.finds(".slot.moved-note"))

        def resets():
            return [button.get_attribute("data-reset") for button in page.finds("#resets button")]

        def check_resets_offered():
            self.assertEqual(page.selected_rows(), [10])
            self.assertEqual(resets(), ["with-next", "together", "all-lines", "first", "last", "start-para"])
            together = page.find('#resets [data-reset="together"]')
            self.assertEqual(together.accessible_name, "Reset keep lines together to the style")

        def focused_reset():
            return self.browser.driver.switch_to.active_element.get_attribute("data-reset")

        def check_reset_with_next():
            # Heading keeps with next 2 as the Appendix did: nothing changed in effect.
            self.assertEqual(page.report(), "¶10: “Keep with Next” follows the style again.")
            self.assertEqual(page.cell(10, "keepWithNext").text, "2")
            self.assertEqual(resets(), ["together", "all-lines", "first", "last", "start-para"])
            self.assertEqual(focused_reset(), "together", "the keyboard goes on to the next reset")

        def check_reset():
            self.assertEqual(page.report().splitlines(), ["¶10: “Keep Lines Together” follows the style again.",
                                                          "¶10: Keep Lines Together off → on"])
            self.assertEqual(page.cell(10, "keepTogether").text, "on")
            self.assertEqual(page.changed_cells(), [(10, "keepTogether")])
            self.assertEqual(resets(), ["all-lines", "first", "last", "start-para"])
            self.assertEqual(focused_reset(), "all-lines")
            self.assertEqual(page.checkbox_state("together"), "on")

        def check_style():
            self.assertEqual(resets(), [], "a style's settings are taken back in the panel, not by a reset")
            self.assertEqual(page.find("#styles .row:first-child").get_attribute("aria-selected"), "true")
            self.assertEqual(page.selected_rows(), [])
            # The style leaves where a paragraph starts unset: the drop-down shows no entry.
            self.assertEqual(page.control("start-para").get_attribute("value"), "")
            self.assertEqual(page.control("with-next").get_attribute("value"), "2")

        def another_program_saves(keep_with_next):
            with open(story, encoding="utf-8") as file:
                theirs = json.load(file)
            theirs["paragraphs"][0]["keepWithNext"] = keep_with_next
            with open(story + ".theirs", "w", encoding="utf-8") as file:
                json.dump(theirs, file)
            os.replace(story + ".theirs", story)

        def check_save_refused():
            self.assertIn("changed on disk since it was opened", page.report())
            self.assertTrue(page.find("#save-anyway").is_displayed())
            self.assertTrue(page.find("#reload").is_displayed())
            self.assertEqual(story_file_paragraph(story, 1)["keepWithNext"], 5, "the other program's save is kept")

        def check_reloaded():
            self.assertEqual(page.cell(1, "keepWithNext").text, "5")
            self.assertFalse(page.unsaved())
            self.assertFalse(page.find("#ways").is_displayed())

        def check_saved_anyway():
            self.assertFalse(page.unsaved())
            self.assertEqual(story_file_paragraph(story, 1)["keepWithNext"], 3)

        def check_locked():
            self.assertTrue(page.find("#lock").is_selected())
            self.assertFalse(page.control("with-next").is_enabled())
            self.assertTrue(page.unsaved())

        steps = [
            ("open the page", first_load, check_first_load),
            ("visit another server on this machine", lambda: self.browser.driver.get(other.url), check_other_server),
            ("come back to the page, the token no longer in the address",
             lambda: page.answered(lambda: self.browser.driver.get(self.serve.base + "/")), check_first_load),
            ("click 2, shift-click 4", lambda: (page.click_row(2), page.click_row(4, Keys.SHIFT)), check_mixed),
            ("ctrl-click 3 out and in", lambda: (page.click_row(3, Keys.CONTROL), page.click_row(3, Keys.CONTROL)),
             check_mixed),
            ("type 2 into Keep with Next", lambda: page.type_into("with-next", "2"), check_typed),
            ("type 2 again", lambda: page.type_into("with-next", "2"), check_nothing_applied),
            ("Alt+K, the label's mnemonic", lambda: page.press_access_key("k"), check_access_key),
            ("click Keep Lines Together", lambda: page.answered(page.control("together").click), check_together),
            ("pick On Next Page", lambda: page.pick("start-para", "On Next Page"), check_picked),
            ("open the dialog", lambda: page.answered(page.find("#open-dialog").click), check_dialog_open),
            ("Preview, then type 3", lambda: (page.answered(page.control("preview").click),
                                              page.type_into("with-next", "3")), check_previewed),
            ("Cancel", lambda: page.answered(page.control("cancel").click), check_cancelled),
            ("open the dialog, type 4, OK", lambda: (page.answered(page.find("#open-dialog").click),
                                                     page.type_into("with-next", "4"),
                                                     page.answered(page.control("ok").click)), check_ok),
            ("French", lambda: page.choose_locale(4), locale_check(4, "Prochaine page")),
            ("Italian", lambda: page.choose_locale(11), locale_check(11, "Nella pagina successiva")),
            ("Save", lambda: page.answered(page.find("#save").click), check_saved),
            ("Ctrl+Z", press_undo, check_undone),
            ("click Redo", lambda: page.answered(page.find("#redo").click), check_redone),
            ("type 9, which the box refuses", lambda: page.type_into("with-next", "9"), check_refused),
            ("click paragraph 7 in the pages",
             lambda: page.answered(page.find('.slot[data-paragraph="7"]').click), check_picked_in_pages),
            ("select 1 to 9, keep each with 5 lines of the next",
             lambda: (page.click_row(1), page.click_row(9, Keys.SHIFT), page.type_into("with-next", "5")),
             check_broken_rules),
            ("select the Appendix, which follows Heading", lambda: page.click_row(10), check_resets_offered),
            ("click Reset keep with next to the style",
             lambda: page.answered(page.find('#resets [data-reset="with-next"]').click), check_reset_with_next),
            ("Enter on the reset that has the keyboard",
             lambda: page.answered(lambda: self.browser.driver.switch_to.active_element.send_keys(Keys.ENTER)),
             check_reset),
            ("another program saves the story, then Save",
             lambda: (another_program_saves(5), page.answered(page.find("#save").click)), check_save_refused),
            ("click Reload", lambda: page.answered(page.find("#reload").click), check_reloaded),
            ("type 3 into paragraph 1, another program saves, Save, then Save anyway",
             lambda: (page.click_row(1), page.type_into("with-next", "3"), another_program_saves(4),
                      page.answered(page.find("#save").click), page.answered(page.find("#save-anyway").click)),
             check_saved_anyway),
            ("click the style Heading", lambda: page.answered(page.find("#styles .row:first-child").click), check_style),
            ("lock the story", lambda: page.answered(page.find(".switch").click), check_locked),
        ]
        run_steps(steps)


class PersonPageTest(ServedPageTest):
    """The page as a person who lays out pages every day uses it, in a window 1024 px wide:
    the panel in view whatever the story and the pages show, the dialog beside the pages it
    previews, the report in words of the panel, a navigator and zoom for the pages, finding a
    paragraph, and the accessibility tree naming what the panel draws."""

    def test_a_person_lays_out_pages(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        driver = self.browser.driver
        page = Page(driver)
        driver.set_window_size(1024, 768)

        def script(text, *arguments):
            return driver.execute_script(text, *arguments)

        def rect(css):
            return script("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                          "return [r.left, r.top, r.right, r.bottom];", css)

        def ax_nodes(role, name, within="body"):
            """The nodes of the browser's accessibility tree of that role and name (any name
            for None), under the element `within`."""
            root = driver.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
            node = driver.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": within})["nodeId"]
            query = {"nodeId": node, "role": role}
            if name is not None:
                query["accessibleName"] = name
            found = driver.execute_cdp_cmd("Accessibility.queryAXTree", query)
            return [n for n in found["nodes"] if not n.get("ignored")]

        def focused():
            return driver.switch_to.active_element

        def no_sideways_scrolling():
            self.assertLessEqual(script("return document.documentElement.scrollWidth"),
                                 script("return document.documentElement.clientWidth"))

        def in_window(css):
            left, top, right, bottom = rect(css)
            width, height = script("return [innerWidth, innerHeight]")
            self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height, (css, rect(css)))

        def check_first_load():
            no_sideways_scrolling()
            in_window("#panel")
            names = [option.text for option in page.finds("#locale option")]
            self.assertEqual(len(set(names)), 13, names)
            self.assertIn("English (locale 2, another English locale)", names)
            cut = script("return [...document.querySelectorAll('#story [role=columnheader]')]"
                         ".filter((cell) => cell.scrollWidth > cell.clientWidth).map((cell) => cell.textContent)")
            self.assertEqual(cut, [], "every column header of the story reads whole")
            headers = [node["name"]["value"] for node in ax_nodes("columnheader", None, within="#story")]
            self.assertEqual(headers[2:], ["Keep with next", "Keep lines together", "Keep all lines",
                                           "Lines at start", "Lines at end", "Start paragraph"])

        def scroll_story_and_pages():
            self.panel_before = rect("#panel")
            script("for (const id of ['story-scroll', 'pages-scroll']) {"
                   "  const box = document.getElementById(id); box.scrollTop = box.scrollHeight; }")

        def check_panel_in_view():
            self.assertGreater(script("return document.getElementById('pages-scroll').scrollTop"), 0)
            self.assertEqual(rect("#panel"), self.panel_before, "the panel stays where it was")
            in_window("#panel")

        def check_accessibility_tree():
            groups = ax_nodes("group", "Keep Lines Together")
            self.assertEqual(len(groups), 1, "the Keep Lines Together group is named by its check box")
            for box in ("Start: lines", "End: lines"):
                self.assertEqual(len(ax_nodes("textbox", box, within="#panel .group")), 1,
                                 f"a box named {box!r} in the group")
            self.assertEqual(len(ax_nodes("textbox", "Keep with Next: lines")), 1)
            self.assertEqual(len(ax_nodes("radio", "All Lines in Paragraph", within="#panel .group")), 1)
            self.assertEqual(page.control("start-para").accessible_name, "Start Paragraph:")

        def widest_entry_room():
            """How much wider the drop-down is than the text of its widest entry."""
            return script("""
                const list = document.querySelector('#panel [data-control="start-para"]');
                const probe = document.body.appendChild(document.createElement("span"));
                Object.assign(probe.style, {font: getComputedStyle(list).font, position: "absolute", whiteSpace: "pre"});
                const widest = Math.max(...[...list.options].map((option) => {
                    probe.textContent = option.text; return probe.getBoundingClientRect().width; }));
                probe.remove();
                return list.clientWidth - widest;""")

        # The sample's cells that show where a paragraph starts and whether it keeps its lines
        # together, each drawn in the page's locale.
        shown_cells = [(6, "start"), (10, "start"), (12, "start"), (3, "keepTogether"), (2, "keepTogether")]

        def every_locale():
            self.room = {}
            self.cells = {}
            self.start_entries = {}
            for code in [*range(2, 14), 1]:
                page.choose_locale(code)
                self.room[code] = widest_entry_room()
                self.cells[code] = {(n, key): page.cell(n, key).text for n, key in shown_cells}
                self.start_entries[code] = page.entries("start-para")
                no_sideways_scrolling()

        def check_no_entry_cut():
            # The arrow of a drop-down takes some 16 px beside its text.
            self.assertEqual({code: room for code, room in self.room.items() if room < 16}, {})

        def check_cells_in_the_locales_words():
            # Where a paragraph starts reads as the drop-down's own entry in every locale; on
            # and off stay English, as the report line's do.
            for code, cells in self.cells.items():
                for (number, key), text in cells.items():
                    if key == "start":
                        self.assertIn(text, self.start_entries[code], (code, number))
            words = [
                # locale, paragraph, cell, its text
                (1, 10, "start", "On Next Odd Page"),
                (1, 12, "start", "On Next Even Page"),
                (3, 10, "start", "Auf nächster ungerader Seite"),
                (3, 6, "start", "Auf nächster Seite"),
                (4, 10, "start", "Prochaine page impaire"),
                (4, 3, "keepTogether", "on"),
                (4, 2, "keepTogether", "off"),
            ]
            self.assertEqual([(code, n, key, self.cells[code][(n, key)]) for code, n, key, _ in words], words)
            # A long entry is cut in its narrow cell; its title keeps it whole.
            self.assertEqual(page.cell(10, "start").get_attribute("title"), "On Next Odd Page")

        def check_french_words():
            self.assertEqual(page.report(), "¶1: Start Paragraph “N’importe où” → “Prochaine page impaire”")

        def check_dialog_beside_the_pages():
            self.assertTrue(page.dialog_open())
            dialog, pages = rect("#dialog"), rect("#pages-scroll")
            self.assertTrue(dialog[2] <= pages[0] or pages[2] <= dialog[0], (dialog, pages))
            in_window("#dialog")
            self.assertGreater(pages[2] - pages[0], 300, "the pages keep room to be seen")
            no_sideways_scrolling()
            self.assertTrue(script("return document.getElementById('dialog').contains(document.activeElement)"))

        def tab_round_the_dialog():
            self.stops = []
            for _ in range(12):
                ActionChains(driver).send_keys(Keys.TAB).perform()
                self.stops.append(script("return document.getElementById('dialog').contains(document.activeElement)"))
            # After a click on the pages beside it, Tab comes back to it.
            page.find("#pages-scroll").click()
            ActionChains(driver).send_keys(Keys.TAB).perform()
            self.stops.append(script("return document.getElementById('dialog').contains(document.activeElement)"))

        def check_focus_kept():
            self.assertEqual(self.stops, [True] * 13)
            first = focused().get_attribute("data-control")
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual((first, focused().get_attribute("data-control")), ("with-next", "preview"),
                             "Shift+Tab from the first control goes round to the last")

        def check_focus_given_back():
            self.assertFalse(page.dialog_open())
            self.assertEqual(focused().get_attribute("id"), "open-dialog")

        def go_to_page(number):
            def go():
                box = page.find("#page-number")
                box.send_keys(Keys.CONTROL, "a", Keys.NULL, str(number), Keys.ENTER)
                page.wait.until(lambda _: focused().get_attribute("data-page") == str(number))
            return go

        def check_on_page(number):
            def check():
                self.assertEqual(focused().get_attribute("data-page"), str(number))
                self.assertEqual(focused().accessible_name, f"Page {number}")
                top, box = rect(f'.page[data-page="{number}"]')[1], rect("#pages-scroll")
                self.assertTrue(box[1] - 1 <= top < box[3], "the page is in view")
            return check

        def check_next_page():
            page.wait.until(lambda _: page.find("#page-number").get_attribute("value") == "4")
            self.assertFalse(page.find("#page-next").is_enabled(), "page 4 is the last")

        def page_width():
            return script("return document.querySelector('.page:not([hidden])').offsetWidth")

        def zoom_in():
            self.width_before = page_width()
            page.find("#zoom-in").click()

        def pages_apart():
            boxes = script("return [...document.querySelectorAll('.page:not([hidden])')].map((node) => {"
                           "  const r = node.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })")
            for i, a in enumerate(boxes):
                for b in boxes[i + 1:]:
                    self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3], (a, b))

        def check_zoomed():
            self.assertEqual(page.find("#zoom-level").text, "125 %")
            self.assertAlmostEqual(page_width() / self.width_before, 1.25, delta=0.05)
            pages_apart()
            no_sideways_scrolling()

        def zoom_out_to_half():
            for _ in range(3):
                page.find("#zoom-out").click()

        def check_pages_side_by_side():
            self.assertEqual(page.find("#zoom-level").text, "50 %")
            self.assertFalse(page.find("#zoom-out").is_enabled(), "50 % is the least")
            tops = script("return [...document.querySelectorAll('.page:not([hidden])')]"
                          ".map((node) => node.getBoundingClientRect().top)")
            self.assertGreater(len(tops) - len(set(tops)), 0, "pages share a row once they fit in one")
            pages_apart()
            no_sideways_scrolling()

        def find(text, backward=False):
            def run():
                box = page.find("#find-text")
                box.send_keys(Keys.CONTROL, "a", Keys.NULL, text)
                keys = ActionChains(driver)
                if backward:
                    keys.key_down(Keys.SHIFT)
                keys.send_keys_to_element(box, Keys.ENTER)
                if backward:
                    keys.key_up(Keys.SHIFT)
                page.answered(keys.perform)
                page.settled()
            return run

        def check_found(number):
            def check():
                self.assertEqual(page.selected_rows()[:1] and [int(row.get_attribute("data-paragraph")) for row in
                                 page.finds('#paragraphs .row[aria-selected="true"]')], [number])
                in_window(f"#paragraph-{number}")
                page.wait.until(lambda _: page.finds(f'.page:not([hidden]) .slot[data-paragraph="{number}"]'))
                slot = f'.page:not([hidden]) .slot[data-paragraph="{number}"]'
                box = rect("#pages-scroll")
                self.assertTrue(box[1] <= rect(slot)[1] < box[3], "the page that holds it is in view")
            return check

        def break_rules():
            page.click_row(1)
            page.click_row(9, Keys.SHIFT)
            page.type_into("with-next", "5")

        def follow_the_first_rule():
            page.find("#broken summary").click()
            page.wait.until(lambda _: page.finds("#broken li a"))
            self.rule_page = int(page.find("#broken li a").get_attribute("href").rsplit("-", 1)[1])
            page.find("#broken li a").click()

        def check_on_the_rules_page():
            page.wait.until(lambda _: focused().get_attribute("data-page") == str(self.rule_page))

        steps = [
            ("open the page", lambda: page.answered(lambda: driver.get(self.serve.url)), check_first_load),
            ("scroll the story and the pages to their ends", scroll_story_and_pages, check_panel_in_view),
            ("read the accessibility tree", lambda: None, check_accessibility_tree),
            ("choose every locale", every_locale, lambda: (check_no_entry_cut(), check_cells_in_the_locales_words())),
            ("French, pick Prochaine page impaire",
             lambda: (page.choose_locale(4), page.pick("start-para", "Prochaine page impaire")), check_french_words),
            ("English, open the dialog with its button",
             lambda: (page.choose_locale(1), page.answered(page.find("#open-dialog").click)),
             check_dialog_beside_the_pages),
            ("Tab round the dialog", tab_round_the_dialog, check_focus_kept),
            ("Escape", lambda: page.answered(lambda: ActionChains(driver).send_keys(Keys.ESCAPE).perform()),
             check_focus_given_back),
            ("type 3 into the page navigator", go_to_page(3), check_on_page(3)),
            ("the next page", lambda: page.find("#page-next").click(), check_next_page),
            ("zoom in", zoom_in, check_zoomed),
            ("zoom out to 50 %", zoom_out_to_half, check_pages_side_by_side),
            ("find chapter", find("chapter"), check_found(6)),
            ("find keep, backward", find("keep", backward=True), check_found(4)),
            ("find ¶11", find("¶11"), check_found(11)),
            ("keep ¶1 to ¶9 each with 5 lines of the next", break_rules, lambda: None),
            ("follow the first rule that could not be kept", follow_the_first_rule, check_on_the_rules_page),
        ]
        run_steps(steps)


def long_story(path, count):
    """A story of `count` paragraphs of one to four lines, every seventh kept together and
    every thirteenth kept with the next, in columns of 8 lines."""
    words = "keep the lines of a paragraph together across columns frames and pages".split()
    with open(path, "w", encoding="utf-8") as out:
        out.write('{"name": "Long", "paragraphs": [')
        for number in range(1, count + 1):
            text = " ".join(words[(number + k) % len(words)] for k in range(4 + number % 17))
            paragraph = {"text": f"{number} {text}"}
            if number % 7 == 0:
                paragraph["keepTogether"] = True
            if number % 13 == 0:
                paragraph["keepWithNext"] = 2
            out.write(("," if number > 1 else "") + json.dumps(paragraph))
        out.write("]}")


class LongStoryPageTest(ServedPageTest):
    """The page on a story of 100 000 paragraphs: only what is in view is in the page, the
    table is a grid that the keyboard selects in, an edit answers with what changed alone, and
    the last page is a scroll away."""

    PARAGRAPHS = 100_000

    def serve_arguments(self):
        self.folder = tempfile.mkdtemp(prefix="vellix-serve-long-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.story = os.path.join(self.folder, "long.json")
        long_story(self.story, self.PARAGRAPHS)
        return ["--story", self.story]

    def test_a_person_works_on_a_long_story(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        driver = self.browser.driver
        page = Page(driver)

        def keys(*sequence, shift=False):
            def press():
                chain = ActionChains(driver)
                if shift:
                    chain.key_down(Keys.SHIFT)
                for key in sequence:
                    chain.send_keys(key)
                if shift:
                    chain.key_up(Keys.SHIFT)
                chain.perform()
            return press


        def check_first_load():
            grid = page.find("#story")
            self.assertEqual(grid.get_attribute("aria-rowcount"), str(self.PARAGRAPHS + 1))
            self.assertEqual(grid.aria_role, "grid")
            self.assertLess(len(page.finds("#paragraphs .row")), 80, "only the rows in view and a margin")
            self.assertLess(len(page.finds(".page")), 30, "only the pages in view and a margin")
            self.assertEqual(page.selected_rows(), [1])

        def tab_into_the_table():
            # From the panel's last control, the next stop is the table.
            page.control("start-para").click()
            page.control("start-para").send_keys(Keys.ESCAPE)
            ActionChains(driver).send_keys(Keys.TAB).perform()

        def check_one_tab_stop():
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "story")
            ActionChains(driver).send_keys(Keys.TAB).perform()
            self.assertNotEqual(driver.switch_to.active_element.get_attribute("id"), "story")
            self.assertIsNone(driver.switch_to.active_element.get_attribute("data-paragraph"),
                              "no row is a stop of its own")
            ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
            self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "story")

        def check_selected_by_keys():
            self.assertEqual(page.selected_rows(), [4, 5, 6])
            row = page.row(6)
            self.assertEqual(row.aria_role, "row")
            self.assertEqual(row.accessible_name, "Paragraph 6")
            self.assertEqual(page.find("#story").get_attribute("aria-activedescendant"), "paragraph-6")
            self.assertEqual(page.row(3).get_attribute("aria-selected"), "false")

        def check_edited():
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (4, 5, 6, 7)], ["5", "5", "5", "0"])
            self.assertEqual(page.changed_cells(), [(4, "keepWithNext"), (5, "keepWithNext"), (6, "keepWithNext")])
            sizes = driver.execute_script("""
                return performance.getEntriesByType("resource")
                    .filter((entry) => entry.name.endsWith("/api/command")).map((entry) => entry.encodedBodySize);""")
            self.assertLess(sizes[-1], 64 * 1024, "an edit's answer carries what changed alone")

        def press_undo():
            page.find("#story-name").click()
            ActionChains(driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()

        def check_undone():
            self.assertTrue(page.report().startswith("Undid"), page.report())
            self.assertEqual([page.cell(n, "keepWithNext").text for n in (4, 5, 6)], ["0", "0", "0"])

        def to_the_last_page():
            driver.execute_script("const box = document.getElementById('pages-scroll'); box.scrollTop = box.scrollHeight;")

        def check_last_page():
            last = int(driver.execute_script("return document.body.dataset.pages"))
            pages = [int(node.get_attribute("data-page")) for node in page.finds(".page:not([hidden])")]
            self.assertIn(last, pages)
            page.wait.until(lambda _: page.finds(f'.page[data-page="{last}"] .slot[data-paragraph]'))
            paragraphs = {int(slot.get_attribute("data-paragraph"))
                          for slot in page.finds(f'.page[data-page="{last}"] .slot[data-paragraph]')}
            self.assertIn(self.PARAGRAPHS, paragraphs)

        def check_end_of_the_table():
            self.assertEqual(page.selected_rows(), [self.PARAGRAPHS])
            self.assertTrue(page.row(self.PARAGRAPHS).is_displayed())

        steps = [
            ("open the page", lambda: page.answered(lambda: driver.get(self.serve.url)), check_first_load),
            ("Tab into the table", tab_into_the_table, check_one_tab_stop),
            ("Down three times, then Shift+Down twice",
             lambda: (page.answered(keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ARROW_DOWN)),
                      page.answered(keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN, shift=True))),
             check_selected_by_keys),
            ("type 5 into Keep with Next", lambda: page.type_into("with-next", "5"), check_edited),
            ("Ctrl+Z", lambda: page.answered(press_undo), check_undone),
            ("scroll to the last page", to_the_last_page, check_last_page),
            ("End in the table", lambda: (page.find("#story").click(), page.answered(keys(Keys.END))),
             check_end_of_the_table),
        ]
        run_steps(steps, between=page.settled)



class TwoWindowsTest(ServedPageTest):
    """Two windows on one server: each keeps its selection and its dialog, an edit in one
    shows in the other within a second, and a command from a window that had not yet shown
    another's edit is refused and the window then shows it."""

    def test_two_windows_share_the_story(self):
        driver = self.browser.driver
        page = Page(driver)
        page.answered(lambda: driver.get(self.serve.url))
        left = driver.current_window_handle
        driver.switch_to.new_window("window")
        page.answered(lambda: driver.get(self.serve.url))
        right = driver.current_window_handle

        def window(handle):
            driver.switch_to.window(handle)
            return page

        def revision():
            return driver.execute_script("return document.body.dataset.revision")

        def shown_within_a_second(handle, wanted):
            window(handle)
            from selenium.webdriver.support.ui import WebDriverWait
            WebDriverWait(driver, 1).until(lambda _: revision() == wanted)

        def left_selects_and_edits():
            window(left).click_row(2)
            page.type_into("with-next", "4")

        def check_edit_shown_on_the_right():
            wanted = window(left).driver.execute_script("return document.body.dataset.revision")
            shown_within_a_second(right, wanted)
            self.assertEqual(page.cell(2, "keepWithNext").text, "4")
            self.assertEqual(page.selected_rows(), [1], "the right window keeps its own selection")
            self.assertEqual(page.control("with-next").get_attribute("value"), "2", "and shows it in its panel")

        def left_opens_the_dialog():
            window(left).answered(page.find("#open-dialog").click)

        def check_dialog_on_the_left_alone():
            self.assertTrue(window(left).dialog_open())
            wanted = revision()
            shown_within_a_second(right, wanted)
            self.assertFalse(page.dialog_open(), "a window shows no dialog it never opened")
            self.assertIn("The dialog is open in another window", page.find("#panel-note").text)

        def right_cancels_it():
            window(right).answered(page.find("#cancel-elsewhere").click)

        def check_dialog_closed():
            self.assertFalse(page.dialog_open())
            wanted = revision()
            shown_within_a_second(left, wanted)
            self.assertFalse(page.dialog_open())
            self.assertEqual(page.control("with-next").get_attribute("value"), "4")

        def right_misses_an_edit():
            # The right window's event stream is held back, so that it does not see the next edit.
            window(right)
            driver.execute_cdp_cmd("Fetch.enable", {"patterns": [{"urlPattern": "*/api/events*"}]})
            driver.refresh()
            page.wait.until(lambda _: page.answers() >= 1)
            window(left).type_into("with-next", "5")

        def right_clicks_together():
            window(right).answered(page.control("together").click)

        def check_refused_and_shown():
            self.assertIn("changed in another window", page.report())
            self.assertEqual(page.cell(2, "keepWithNext").text, "5", "the window shows the edit it missed")
            self.assertEqual(page.checkbox_state("together"), "off", "the stale click did nothing")

        def right_clicks_again():
            page.answered(page.control("together").click)

        def check_done_now():
            self.assertEqual(page.checkbox_state("together"), "on")
            self.assertEqual(page.cell(1, "keepTogether").text, "on")

        steps = [
            ("the left window selects 2 and types 4", left_selects_and_edits, check_edit_shown_on_the_right),
            ("the left window opens the dialog", left_opens_the_dialog, check_dialog_on_the_left_alone),
            ("the right window cancels it", right_cancels_it, check_dialog_closed),
            ("the left window types 5 while the right one hears nothing", right_misses_an_edit, lambda: None),
            ("the right window clicks Keep Lines Together", right_clicks_together, check_refused_and_shown),
            ("and clicks it again", right_clicks_again, check_done_now),
        ]
        run_steps(steps)


def odt_with_notes(path):
    """An OpenDocument text of two paragraphs whose styles hold keep values Vellix has no place
    for: sixty lines kept at a paragraph's start, and a break before of a kind it does not know."""
    namespaces = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                  'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
                  'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
                  'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"')
    styles = (f'<?xml version="1.0" encoding="UTF-8"?><office:document-styles {namespaces}><office:styles>'
              '<style:style style:name="Standard" style:family="paragraph"/></office:styles></office:document-styles>')

    def automatic(name, properties):
        return (f'<style:style style:name="{name}" style:family="paragraph" style:parent-style-name="Standard">'
                f'<style:paragraph-properties {properties}/></style:style>')

    content = (f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {namespaces}>'
               '<office:automatic-styles>' + automatic("P1", 'fo:orphans="60" fo:widows="2"') +
               automatic("P2", 'fo:break-before="even-page"') + '</office:automatic-styles>'
               '<office:body><office:text><text:p text:style-name="P1">Sixty lines kept at its start.</text:p>'
               '<text:p text:style-name="P2">A break before of its own kind.</text:p>'
               '</office:text></office:body></office:document-content>')
    with zipfile.ZipFile(path, "w") as package:
        package.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text",
                         compress_type=zipfile.ZIP_STORED)
        package.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
        package.writestr("styles.xml", styles, compress_type=zipfile.ZIP_DEFLATED)


class OpenDocumentNotesTest(ServedPageTest):
    """An opened OpenDocument text's notes, one for each kind of setting Vellix cannot express,
    are shown in the page until the person dismisses them."""

    def serve_arguments(self):
        folder = tempfile.mkdtemp(prefix="vellix-serve-odt-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.document = os.path.join(folder, "notes.odt")
        self.notes = []
        odt_with_notes(self.document)
        return ["--story", self.document]

    def expected_err(self):
        # The terminal is told the notes too.
        return "".join(f"vellix: note: {note}\n" for note in self.notes)

    def test_the_notes_are_shown_until_dismissed(self):
        driver = self.browser.driver
        page = Page(driver)
        page.answered(lambda: driver.get(self.serve.url))
        self.assertTrue(page.find("#notes").is_displayed())
        self.notes = notes = [item.text for item in page.finds("#notes li")]
        self.assertEqual(len(notes), 2, notes)
        self.assertTrue(all(note.startswith(self.document + ": ") for note in notes), notes)
        self.assertIn("shown as 50", notes[0])
        self.assertIn("cannot read", notes[1])

        page.find("#dismiss-notes").click()
        self.assertFalse(page.find("#notes").is_displayed())
        page.click_row(2)
        page.type_into("with-next", "1")
        self.assertEqual(page.cell(2, "keepWithNext").text, "1")
        self.assertFalse(page.find("#notes").is_displayed(), "a dismissed note stays dismissed")


def main():
    global ARGUMENTS
    parser = argparse.ArgumentParser()
    parser.add_argument("vellix")
    parser.add_argument("plugins")
    parser.add_argument("--screenshot")
    ARGUMENTS, rest = parser.parse_known_args()
    if serve_harness.browser_missing():
        print("skipped:", serve_harness.browser_missing())
        return serve_harness.SKIP
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, failfast=True).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
