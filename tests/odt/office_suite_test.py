"""OpenDocument text against the office suite itself, driven headless through UNO: a
document the suite writes opens in Vellix with the settings the suite shows; the same
document edited and saved by Vellix opens in the suite with the edits and all else as it
was; and a story converted to OpenDocument text opens in the suite with its settings. The
suite starts once for the whole group. Without the suite or its Python bridge the test
reports itself skipped.

    office_suite_test.py VELLIX PLUGIN_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
import zlib
import struct

ARGUMENTS = None
SUITE = None
WORK = None

try:
    import uno
    from com.sun.star.beans import PropertyValue
except ImportError:
    uno = None


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def png_bytes():
    """A 2x2 picture, for an image the package must keep."""
    raw = b"".join(b"\x00" + b"\xff\x00\x00" * 2 for _ in range(2))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Suite:
    """One headless office suite for the whole group."""

    def __init__(self, work):
        self.profile = os.path.join(work, "profile")
        self.pipe = "vellix_office_%d" % os.getpid()
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "-env:UserInstallation=file://" + self.profile, "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 60
        while True:
            try:
                self.context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("the office suite did not start")
                time.sleep(0.2)
        self.desktop = self.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                             self.context)

    def new(self):
        return self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", True),))

    def open(self, path):
        doc = self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                                (prop("Hidden", True),))
        if doc is None:
            raise AssertionError("the office suite cannot open " + path)
        return doc

    def save(self, doc, path):
        doc.storeToURL(uno.systemPathToFileUrl(path), (prop("FilterName", "writer8"),))

    def end(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def enum_name(value):
    return getattr(value, "value", str(value))


def shown(item):
    """The keep settings as the suite shows them on a paragraph or a style."""
    page_style = item.PageDescName or ""
    break_type = enum_name(item.BreakType)
    return {
        "keepWithNext": bool(item.ParaKeepTogether),
        "allLines": not item.ParaSplit,
        "orphans": int(item.ParaOrphans),
        "widows": int(item.ParaWidows),
        "start": ("next-odd-page" if page_style == "Right Page" else
                  "next-even-page" if page_style == "Left Page" else
                  "next-page" if page_style or break_type == "PAGE_BEFORE" else
                  "next-column" if break_type == "COLUMN_BEFORE" else "anywhere"),
    }


def expected_shown(settings):
    """What the suite should show for a story's settings in effect."""
    together = settings["keepTogether"]
    start = settings["start"]
    return {
        "keepWithNext": settings["keepWithNext"] > 0,
        "allLines": together and settings["keepAllLines"],
        # with all lines kept, the suite's orphans and widows are those written beside it
        "orphans": settings["keepFirst"] if together else 0,
        "widows": settings["keepLast"] if together else 0,
        # the suite has no frames: such a paragraph starts where it falls
        "start": "anywhere" if start == "next-frame" else start,
    }


def paragraphs(doc):
    """Every paragraph in document order, also those in table cells."""
    found = []

    def walk(text):
        enumeration = text.createEnumeration()
        while enumeration.hasMoreElements():
            element = enumeration.nextElement()
            if element.supportsService("com.sun.star.text.Paragraph"):
                found.append(element)
            elif element.supportsService("com.sun.star.text.TextTable"):
                for name in element.CellNames:
                    walk(element.getCellByName(name).Text)

    walk(doc.Text)
    return found


def vellix(*arguments, script=None):
    plugins = [] if arguments[0] == "convert" else ["--plugins", ARGUMENTS[1]]
    command = [ARGUMENTS[0]] + plugins + list(arguments)
    result = subprocess.run(command, input=script, capture_output=True, text=True, timeout=120)
    return result


def story_json(path):
    result = vellix("console", "--story", path, script="story --json\n")
    if result.returncode != 0:
        raise AssertionError("vellix cannot open %s: %s" % (path, result.stderr))
    return json.loads(result.stdout.splitlines()[0])


def suite_document(path):
    """A document with every setting the suite has, on paragraphs and on a chain of styles,
    with a list, a table, an image and a title."""
    from com.sun.star.style.BreakType import PAGE_BEFORE, COLUMN_BEFORE
    from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK
    doc = SUITE.new()
    doc.DocumentProperties.Title = "Made by the suite"
    family = doc.StyleFamilies.getByName("ParagraphStyles")
    chain = [("Chain Base", "Standard", {"ParaKeepTogether": True, "ParaOrphans": 3}),
             ("Chain Child", "Chain Base", {"ParaSplit": False}),
             ("Chain Leaf", "Chain Child", {"BreakType": COLUMN_BEFORE}),
             ("Odd Start", "Standard", {"PageDescName": "Right Page"})]
    for name, parent, settings in chain:
        style = doc.createInstance("com.sun.star.style.ParagraphStyle")
        family.insertByName(name, style)
        style.ParentStyle = parent
        for key, value in settings.items():
            setattr(style, key, value)
    text = doc.Text
    cursor = text.createTextCursor()
    rows = [("plain", "Standard", {}),
            ("of the base", "Chain Base", {}),
            ("of the child", "Chain Child", {}),
            ("of the leaf", "Chain Leaf", {}),
            ("odd by its style", "Odd Start", {}),
            ("odd page", "Standard", {"PageDescName": "Right Page"}),
            ("even page", "Standard", {"PageDescName": "Left Page"}),
            ("next page", "Standard", {"BreakType": PAGE_BEFORE}),
            ("next column", "Standard", {"BreakType": COLUMN_BEFORE}),
            ("keeps with next", "Standard", {"ParaKeepTogether": True}),
            ("keeps all lines", "Standard", {"ParaSplit": False}),
            ("keeps 4 and 5", "Standard", {"ParaOrphans": 4, "ParaWidows": 5}),
            ("keeps none", "Chain Base", {"ParaOrphans": 0, "ParaWidows": 0, "ParaKeepTogether": False})]
    for index, (words, style, settings) in enumerate(rows):
        if index:
            text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        text.insertString(cursor, words, False)
        cursor.ParaStyleName = style
        for key, value in settings.items():
            setattr(cursor, key, value)
    table = doc.createInstance("com.sun.star.text.TextTable")
    table.initialize(1, 2)
    text.insertTextContent(text.End, table, False)
    table.getCellByName("A1").String = "in a cell"
    table.getCellByName("B1").String = "in the next cell"
    image_path = os.path.join(WORK, "picture.png")
    with open(image_path, "wb") as out:
        out.write(png_bytes())
    provider = SUITE.context.ServiceManager.createInstanceWithContext("com.sun.star.graphic.GraphicProvider",
                                                                      SUITE.context)
    graphic = provider.queryGraphic((prop("URL", uno.systemPathToFileUrl(image_path)),))
    image = doc.createInstance("com.sun.star.text.TextGraphicObject")
    image.Graphic = graphic
    text.insertTextContent(text.End, image, False)
    SUITE.save(doc, path)
    doc.close(True)


def effective_styles(story):
    """Each style's settings in effect, along its chain of bases."""
    by_name = {style["name"]: style for style in story["styles"]}
    defaults = {"keepWithNext": 0, "keepTogether": False, "keepAllLines": True, "keepFirst": 2, "keepLast": 2,
                "start": "anywhere"}

    def resolve(name):
        style = by_name[name]
        inherited = resolve(style["basedOn"]) if style.get("basedOn") else dict(defaults)
        return {key: style[key] if style.get(key) is not None else inherited[key] for key in defaults}

    return {name: resolve(name) for name in by_name}


def settings_of(paragraph):
    return {key: paragraph[key] for key in
            ("keepWithNext", "keepTogether", "keepAllLines", "keepFirst", "keepLast", "start")}


class OfficeSuiteTest(unittest.TestCase):
    """The steps build on each other and run in order."""

    @classmethod
    def setUpClass(cls):
        cls.made = os.path.join(WORK, "suite.odt")
        suite_document(cls.made)

    def assertShowsTheStorysParagraphs(self, doc, story):
        """The suite has the story's paragraphs, each with the settings the story says."""
        in_suite = paragraphs(doc)
        self.assertEqual([p.String for p in in_suite], [p["text"] for p in story["paragraphs"]])
        for paragraph, ours in zip(in_suite, story["paragraphs"]):
            self.assertEqual(shown(paragraph), expected_shown(settings_of(ours)), ours["text"])

    def test_1_a_suite_document_opens_with_the_settings_the_suite_shows(self):
        story = story_json(self.made)
        doc = SUITE.open(self.made)
        try:
            self.assertShowsTheStorysParagraphs(doc, story)
            family = doc.StyleFamilies.getByName("ParagraphStyles")
            styles = effective_styles(story)
            for name in ("Chain Base", "Chain Child", "Chain Leaf", "Odd Start"):
                self.assertEqual(shown(family.getByName(name)), expected_shown(styles[name]), name)
            bases = {style["name"]: style.get("basedOn") for style in story["styles"]}
            self.assertEqual([bases["Chain Leaf"], bases["Chain Child"], bases["Chain Base"]],
                             ["Chain Child", "Chain Base", "Standard"])
            self.assertEqual(story["story"], "Made by the suite")
        finally:
            doc.close(True)

    def test_2_an_edit_saved_by_vellix_opens_with_the_edit_and_nothing_else_changed(self):
        edited = os.path.join(WORK, "edited.odt")
        story = story_json(self.made)
        texts = [p["text"] for p in story["paragraphs"]]
        script = "\n".join([
            "select %d" % (texts.index("keeps with next") + 1), "open panel", "type with-next 0", "close",
            "select %d" % (texts.index("plain") + 1), "open panel", "pick start-para next-even-page", "close",
            "select %d" % (texts.index("in a cell") + 1), "open panel", "click together", "close",
            "style \"Chain Child\"", "open panel", "click together", "close",
            "save " + edited, ""])
        result = vellix("console", "--story", self.made, script=script)
        self.assertEqual(result.returncode, 0, result.stderr + result.stdout)

        before = SUITE.open(self.made)
        after = SUITE.open(edited)
        try:
            old, new = paragraphs(before), paragraphs(after)
            self.assertEqual([p.String for p in old], [p.String for p in new])
            changed = {}
            for a, b in zip(old, new):
                if shown(a) != shown(b):
                    changed[a.String] = (shown(a), shown(b))
            self.assertEqual(set(changed),
                             {"keeps with next", "plain", "in a cell", "of the child", "of the leaf"})
            self.assertFalse(changed["keeps with next"][1]["keepWithNext"])
            self.assertEqual(changed["plain"][1]["start"], "next-even-page")
            self.assertTrue(changed["in a cell"][1]["orphans"] > 0 or changed["in a cell"][1]["allLines"])
            # The style change reaches its child; every other style shows as it was.
            old_styles = before.StyleFamilies.getByName("ParagraphStyles")
            new_styles = after.StyleFamilies.getByName("ParagraphStyles")
            self.assertEqual(sorted(old_styles.ElementNames), sorted(new_styles.ElementNames))
            for name in old_styles.ElementNames:
                if name in ("Chain Child", "Chain Leaf"):
                    self.assertNotEqual(shown(old_styles.getByName(name)), shown(new_styles.getByName(name)), name)
                else:
                    self.assertEqual(shown(old_styles.getByName(name)), shown(new_styles.getByName(name)), name)
            old_pages = before.StyleFamilies.getByName("PageStyles")
            new_pages = after.StyleFamilies.getByName("PageStyles")
            self.assertEqual(sorted(old_pages.ElementNames), sorted(new_pages.ElementNames))
            self.assertEqual(after.GraphicObjects.Count, 1)
            self.assertEqual(after.DocumentProperties.Title, "Made by the suite")
        finally:
            before.close(True)
            after.close(True)

        # The package entry by entry: the same entries in the same order, mimetype first and
        # stored, and every entry but the two parts of the keep settings as it was.
        with zipfile.ZipFile(self.made) as old, zipfile.ZipFile(edited) as new:
            self.assertEqual(old.namelist(), new.namelist())
            self.assertEqual(new.infolist()[0].filename, "mimetype")
            self.assertEqual(new.infolist()[0].compress_type, zipfile.ZIP_STORED)
            for name in old.namelist():
                if name in ("content.xml", "styles.xml"):
                    continue
                self.assertEqual(old.read(name), new.read(name), name)
                self.assertEqual(old.getinfo(name).compress_type, new.getinfo(name).compress_type, name)
            self.assertTrue(any(name.startswith("Pictures/") for name in new.namelist()))

    def test_3_a_story_converted_opens_in_the_suite_with_its_settings(self):
        sample = os.path.join(WORK, "sample.json")
        converted = os.path.join(WORK, "sample.odt")
        self.assertEqual(vellix("console", script="save %s\n" % sample).returncode, 0)
        result = vellix("convert", sample, converted)
        self.assertEqual(result.returncode, 0, result.stderr)
        story = story_json(sample)
        doc = SUITE.open(converted)
        try:
            self.assertShowsTheStorysParagraphs(doc, story)
            family = doc.StyleFamilies.getByName("ParagraphStyles")
            for name, settings in effective_styles(story).items():
                self.assertEqual(shown(family.getByName(name)), expected_shown(settings), name)
            # Saved by the suite, it opens in Vellix with the settings the suite kept.
            resaved = os.path.join(WORK, "resaved.odt")
            SUITE.save(doc, resaved)
        finally:
            doc.close(True)
        again = story_json(resaved)
        for ours, theirs in zip(story["paragraphs"], again["paragraphs"]):
            self.assertEqual(expected_shown(settings_of(ours)), expected_shown(settings_of(theirs)), ours["text"])


def main():
    global ARGUMENTS, SUITE, WORK
    ARGUMENTS = sys.argv[1:3]
    if len(ARGUMENTS) != 2:
        print(__doc__)
        return 2
    if uno is None or shutil.which("soffice") is None:
        print("skipped: the office suite or its Python bridge (python3-uno) is not installed; tools/setup office")
        return 77
    WORK = tempfile.mkdtemp(prefix="vellix-office-")
    try:
        SUITE = Suite(WORK)
        try:
            suite = unittest.defaultTestLoader.loadTestsFromTestCase(OfficeSuiteTest)
            result = unittest.TextTestRunner(verbosity=2, failfast=True).run(suite)
        finally:
            SUITE.end()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
