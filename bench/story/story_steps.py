#!/usr/bin/env python3
"""What a person's steps on a story file cost, measured from outside the program.

Writes story files of N paragraphs, mixed (40 % of the paragraphs of no style, the rest on
five styles, three of them two bases deep, texts of many lengths with escapes and accented
letters), uniform (every paragraph of the same settings and one text) and styles (N styles
in chains of 100 bases, each paragraph on a style of its own), and runs
`vellix console --story FILE --script SCRIPT` on them. Each step is the difference between the
fastest of R runs that take it and the fastest of R that do not; the limit it is divided by comes
from `story_limits`, run on the same file in the same rounds, the fastest of R:

  read   vellix's start and `quit!` on the story, less the same on an empty story, against
         simdjson's load and DOM parse of the file;
  save   `save` of the story, less the run that only reads, against a raw write, fsync,
         rename and fsync of the folder of the same bytes;
  peak   the peak resident memory until the story is read, less that of the empty story,
         against the story's text bytes + 64 B a paragraph + the file's size;
  loaded the resident memory once the story is read (at the first answer), less the empty
         story's, against its text bytes + 64 B a paragraph.

Prints a table per step, for scripts too with --json. CI does not run it.
"""
import argparse
import json
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

STYLES = [
    {"name": "Body", "keepTogether": True, "keepAllLines": False, "keepFirst": 2, "keepLast": 2},
    {"name": "Lead", "basedOn": "Body", "keepWithNext": 1, "keepAllLines": True, "start": "anywhere"},
    {"name": "Quote", "basedOn": "Lead", "keepFirst": 3, "keepLast": 3},
    {"name": "Note", "basedOn": "Lead", "keepTogether": False, "start": "next-column"},
    {"name": "Caption", "basedOn": "Lead", "keepWithNext": 2, "keepLast": 4},
]
SETTINGS = ["keepWithNext", "keepTogether", "keepAllLines", "keepFirst", "keepLast", "start"]
STARTS = ["anywhere", "next-column", "next-frame", "next-page", "next-odd-page", "next-even-page"]
WORDS = ("keep the lines of a paragraph together across columns frames and pages while a heading "
         "stays with the text it introduces \u00e9t\u00e9 na\u00efve \u2014 \"quoted\" \\ back").split()


def setting_value(name, rng):
    if name == "keepWithNext":
        return rng.randrange(0, 6)
    if name in ("keepTogether", "keepAllLines"):
        return rng.random() < 0.5
    if name in ("keepFirst", "keepLast"):
        return rng.randrange(1, 6)
    return STARTS[rng.randrange(0, 6)]


def chained_styles(count):
    """`count` styles in chains of 100, each style based on the one before it in its chain."""
    return [{"name": f"S{index}", "keepWithNext": index % 6} if index % 100 == 0 else
            {"name": f"S{index}", "basedOn": f"S{index - 1}"} for index in range(count)]


def write_story(path, count, kind):
    """The story file as vellix writes it: a paragraph a line. Returns its text bytes."""
    rng = random.Random(count)
    text_bytes = 0
    mixed = kind == "mixed"
    with open(path, "w", encoding="utf-8") as out:
        out.write('{\n  "name": "Bench",\n  "locked": false,\n  "styles": [')
        styles = STYLES if mixed else chained_styles(count) if kind == "styles" else []
        out.write(",".join("\n    " + json.dumps(style, ensure_ascii=False, separators=(",", ":"))
                           for style in styles))
        out.write("\n  ]," if styles else "],")
        out.write('\n  "paragraphs": [')
        texts = [" ".join(rng.choice(WORDS) for _ in range(rng.randrange(1, 40))) for _ in range(997)]
        for index in range(count):
            if mixed:
                paragraph = {"text": texts[rng.randrange(len(texts))]}
                if rng.random() < 0.4:
                    for name in SETTINGS:
                        paragraph[name] = setting_value(name, rng)
                else:
                    paragraph["style"] = STYLES[rng.randrange(5)]["name"]
                    if rng.random() < 0.25:
                        name = SETTINGS[rng.randrange(6)]
                        paragraph[name] = setting_value(name, rng)
            elif kind == "styles":
                paragraph = {"text": "A paragraph at the end of a chain of styles.", "style": f"S{index}"}
            else:
                paragraph = {"text": "A paragraph of the uniform story, as long as many are.",
                             "keepWithNext": 1, "keepTogether": True, "keepAllLines": False,
                             "keepFirst": 2, "keepLast": 3, "start": "anywhere"}
            text_bytes += len(paragraph["text"].encode("utf-8"))
            out.write(("\n    " if index == 0 else ",\n    ") +
                      json.dumps(paragraph, ensure_ascii=False, separators=(",", ":")))
        out.write("\n  ]\n}\n" if count else "]\n}\n")
    return text_bytes


def run(vellix, plugins, story, script):
    """Seconds of a run of the script."""
    begun = time.perf_counter()
    process = subprocess.Popen([vellix, "--plugins", plugins, "console", "--story", story, "--script", script],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    _, status, _ = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - begun
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"vellix failed on {story}: {process.stderr.read()}")
    return seconds


def memory(vellix, plugins, story):
    """The resident memory once the story is read, and its peak until then (the program's own,
    from its start: a child's ru_maxrss would hold the resident memory of the Python process
    it was forked from), at the answer to the first command, which the console reads from a
    pipe and waits for."""
    process = subprocess.Popen([vellix, "--plugins", plugins, "console", "--story", story],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    process.stdin.write("locale 1\n")
    process.stdin.flush()
    process.stdout.readline()
    loaded = status_bytes(process.pid, "VmRSS:"), status_bytes(process.pid, "VmHWM:")
    process.communicate("quit!\n")
    if process.returncode != 0:
        sys.exit(f"vellix failed on {story}: {process.stderr}")
    return loaded


def status_bytes(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field):
                return int(line.split()[1]) * 1024
    raise RuntimeError(f"no {field} in /proc/{pid}/status")


def limits(tool, story):
    out = subprocess.run([tool, story], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/default", help="the build folder (default build/default)")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000, 100000, 1000000])
    parser.add_argument("--runs", type=int, default=5, help="runs of each, the fastest kept (default 5)")
    parser.add_argument("--json", action="store_true", help="one JSON object a line instead of tables")
    args = parser.parse_args()
    vellix = os.path.join(args.build, "bin", "vellix")
    plugins = os.path.join(args.build, "bin", "plugins")
    tool = os.path.join(args.build, "bin", "story_limits")
    rows = []
    with tempfile.TemporaryDirectory(prefix="story_steps.") as folder:
        empty = os.path.join(folder, "empty.json")
        write_story(empty, 0, "uniform")
        leave = os.path.join(folder, "quit.txt")
        with open(leave, "w") as script:
            script.write("quit!\n")
        for kind in ("mixed", "uniform", "styles"):
            for count in args.sizes:
                story = os.path.join(folder, f"{kind}-{count}.json")
                text_bytes = write_story(story, count, kind)
                file_bytes = os.path.getsize(story)
                save = os.path.join(folder, "save.txt")
                with open(save, "w") as script:
                    script.write(f"save {os.path.join(folder, 'saved.json')}\nquit!\n")
                times = {"base": [], "read": [], "save": [], "base_peak": [], "peak": [], "base_rss": [], "rss": []}
                for _ in range(args.runs):
                    times["base"].append(run(vellix, plugins, empty, leave))
                    times["read"].append(run(vellix, plugins, story, leave))
                    times["save"].append(run(vellix, plugins, story, save))
                    for names, path in ((("base_rss", "base_peak"), empty), (("rss", "peak"), story)):
                        for name, value in zip(names, memory(vellix, plugins, path)):
                            times[name].append(value)
                    limit = limits(tool, story)
                    times.setdefault("parse", []).append(limit["parse_s"])
                    times.setdefault("write", []).append(limit["write_s"])
                fastest = {name: min(values) for name, values in times.items()}
                best = {
                    "read": (fastest["read"] - fastest["base"], fastest["parse"]),
                    "save": (fastest["save"] - fastest["read"], fastest["write"]),
                    "peak": (fastest["peak"] - fastest["base_peak"], text_bytes + 64 * count + file_bytes),
                    "loaded": (fastest["rss"] - fastest["base_rss"], text_bytes + 64 * count),
                }
                for step, (figure, bound) in best.items():
                    rows.append({"story": kind, "paragraphs": count, "step": step, "figure": figure,
                                 "limit": bound, "ratio": figure / bound if bound else None,
                                 "file_bytes": file_bytes, "text_bytes": text_bytes})
                    if args.json:
                        print(json.dumps(rows[-1]), flush=True)
    if not args.json:
        print_tables(rows)


def print_tables(rows):
    for step, unit, scale in (("read", "ms", 1e3), ("save", "ms", 1e3), ("peak", "MB", 1e-6),
                              ("loaded", "MB", 1e-6)):
        print_table(rows, step, f"{step} ({unit}): figure / limit (ratio)", scale, ("mixed", "uniform", "styles"))


def print_table(rows, step, heading, scale, kinds):
    """A row of figure / limit (ratio) for each kind of story, a column for each size."""
    print(f"\n{heading}\n")
    sizes = sorted({row["paragraphs"] for row in rows})
    print("| story | " + " | ".join(f"{size:,}".replace(",", " ") for size in sizes) + " |")
    print("|---" * (len(sizes) + 1) + "|")
    for kind in kinds:
        cells = []
        for size in sizes:
            row = next((r for r in rows if r["story"] == kind and r["paragraphs"] == size and r["step"] == step),
                       None)
            cells.append("" if row is None else
                         f"{row['figure'] * scale:.3g} / {row['limit'] * scale:.3g} ({row['ratio']:.2f})")
        print(f"| {kind} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
