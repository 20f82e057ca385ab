#!/usr/bin/env python3
"""What `layout --json` costs a person after an edit, measured from outside the program.

Writes the mixed story files of story_steps.py (N paragraphs, 40 % of no style, the rest on
five styles, texts of many lengths) and runs `vellix console --story FILE --script SCRIPT`
on them, its output to /dev/null. Each script opens the panel and lays the story out once;
then it makes E edits, each the keep with next of another paragraph, with or without a
`layout --json` after each, or lays it out E more times with no edit. Each figure is the
difference between the fastest of R runs of two scripts, over E:

  edit     an edit alone: its script less the one that only lays out once;
  layout   `layout --json` after an edit, the layout composed again where the edit changed
           it and written whole: the script of edits and layouts less that of the edits;
  again    `layout --json` with no edit, the kept layout written as it is;
  first    the first `layout --json`, the whole story composed and written: the script that
           lays out once less the one that only opens the panel.

`layout` is divided by `again`, the same bytes written from the kept layout: what composing
again adds to writing the layout. The kept layout's memory is the resident memory of a
console that has answered `layout --json`, less that of one that has only opened the panel,
each read once the console has answered the command after it. CI does not run it.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from story_steps import resident_bytes, run, write_story  # noqa: E402


def resident_after(vellix, plugins, story, commands):
    """The resident memory of a console once it has run the commands: read when it answers
    `locale 1` after them, which it prints once the commands before are done."""
    process = subprocess.Popen([vellix, "--plugins", plugins, "console", "--story", story],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    process.stdin.write("".join(command + "\n" for command in commands) + "locale 1\n")
    process.stdin.flush()
    for line in process.stdout:
        if line.startswith("Locale 1 "):
            break
    resident = resident_bytes(process.pid)
    process.communicate("quit!\n")
    if process.returncode != 0:
        sys.exit(f"vellix failed on {story}: {process.stderr}")
    return resident


def script(path, count, edits, layout_first, edit, layout_after):
    rng = random.Random(count)
    lines = ["open panel"]
    if layout_first:
        lines.append("layout --json")
    for step in range(edits):
        if edit:
            lines += [f"select {rng.randrange(1, count + 1)}", f"type with-next {1 + step % 2}"]
        if layout_after:
            lines.append("layout --json")
    lines.append("quit!")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/default", help="the build folder (default build/default)")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000, 100000, 1000000])
    parser.add_argument("--edits", type=int, default=10, help="edits a script makes (default 10)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each script, the fastest kept (default 3)")
    args = parser.parse_args()
    vellix = os.path.join(args.build, "bin", "vellix")
    plugins = os.path.join(args.build, "bin", "plugins")
    rows = []
    with tempfile.TemporaryDirectory(prefix="layout_steps.") as folder:
        for count in args.sizes:
            story = os.path.join(folder, f"mixed-{count}.json")
            write_story(story, count, True)
            edits = args.edits
            scripts = {
                "open": script(os.path.join(folder, "open.txt"), count, 0, False, False, False),
                "once": script(os.path.join(folder, "once.txt"), count, 0, True, False, False),
                "edits": script(os.path.join(folder, "edits.txt"), count, edits, True, True, False),
                "edits_layouts": script(os.path.join(folder, "edits_layouts.txt"), count, edits, True, True, True),
                "layouts": script(os.path.join(folder, "layouts.txt"), count, edits, True, False, True),
            }
            seconds = {name: [] for name in scripts}
            kept = []
            for _ in range(args.runs):
                for name, path in scripts.items():
                    seconds[name].append(run(vellix, plugins, story, path)[0])
                kept.append(resident_after(vellix, plugins, story, ["open panel", "layout --json"]) -
                            resident_after(vellix, plugins, story, ["open panel"]))
            best = {name: min(values) for name, values in seconds.items()}
            row = {
                "paragraphs": count,
                "edit_ms": (best["edits"] - best["once"]) / edits * 1e3,
                "layout_ms": (best["edits_layouts"] - best["edits"]) / edits * 1e3,
                "again_ms": (best["layouts"] - best["once"]) / edits * 1e3,
                "first_ms": (best["once"] - best["open"]) * 1e3,
                "kept_MB": sorted(kept)[len(kept) // 2] / 1e6,
            }
            row["layout_ratio"] = row["layout_ms"] / row["again_ms"]
            rows.append(row)
            print(json.dumps(row), flush=True)
    print("\n| paragraphs | layout after an edit | layout, no edit | ratio | first layout | kept layout |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print(f"| {row['paragraphs']:,} | {row['layout_ms']:.3g} ms | "
              f"{row['again_ms']:.3g} ms | {row['layout_ratio']:.2f} | {row['first_ms']:.3g} ms | "
              f"{row['kept_MB']:.3g} MB |".replace(",", " "))


if __name__ == "__main__":
    main()
