#!/usr/bin/env python3
"""What each step a person takes with the Keep Options panel costs, measured from outside.

On the stories of bench/story/story_steps.py (mixed: 40 % of the paragraphs of no style, the
rest on five styles, three of them two bases deep; uniform: every paragraph alike) of N
paragraphs, runs `vellix console --story FILE --script SCRIPT`, its answers written to a
file: the script sets the step up (a selection, the panel open) and then takes the step K
times, each time changing the story where the step is an edit (alternating between two
values), K enough for about two seconds of steps. A step costs the difference between the
fastest of R runs with the K steps and the fastest of R with none, over K. It is divided by the limit of its work, from `step_limits`
on the same file in the same rounds, the fastest of seven:

  edit, 1 paragraph   1 ms (the goal: the same at every N)
  edit, all selected  the apply's raw write of one setting + one gather + writing the bytes of
                      its answer (the change report, which names every run of paragraphs that
                      changed alike: megabytes after an edit of a mixed story's every paragraph)
  open and close      one gather, for the pair: the open reads the selection, the close nothing
  re-show             one gather, for the pair `select 1`, `select all` with the panel open
  story               writing the bytes of its answer to a file

Prints a table per step, for scripts too with --json. CI runs it once on tiny stories.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "story"))
import story_steps  # noqa: E402

ONE = ["select 1", "open panel"]
ALL = ["select all", "open panel"]
# (name, set-up, the commands taken in turn, what it is divided by)
STEPS = [
    ("type, 1 paragraph", ONE, ["type with-next 1", "type with-next 2"], "ms"),
    ("click, 1 paragraph", ONE, ["click together"], "ms"),
    ("pick, 1 paragraph", ONE, ["pick start-para next-page", "pick start-para anywhere"], "ms"),
    ("type and reset, 1 paragraph", ONE, ["type with-next 3", "reset with-next"], "ms"),
    ("undo and redo, 1 paragraph", ONE + ["type with-next 3"], ["undo", "redo"], "ms"),
    ("type, all", ALL, ["type with-next 1", "type with-next 2"], "edit"),
    ("click, all", ALL, ["click together"], "edit"),
    ("pick, all", ALL, ["pick start-para next-page", "pick start-para anywhere"], "edit"),
    ("type and reset, all", ALL, ["type with-next 3", "reset with-next"], "edit"),
    ("undo and redo, all", ALL + ["type with-next 3"], ["undo", "redo"], "edit"),
    ("open panel and close", ["select all"], ["open panel", "close"], "gather"),
    ("open dialog and cancel", ["select all"], ["open dialog", "cancel"], "gather"),
    ("re-show: select 1, select all", ["open panel"], ["select 1", "select all"], "reshow"),
    ("story", ["select all"], ["story"], "bytes"),
    ("story --json", ["select all"], ["story --json"], "bytes"),
]
GOAL_TEXT = {"ms": "≤ 1 ms", "edit": "≤ 2 × (raw write + one gather + writing the answer)", "gather": "≤ 1.25 × one gather",
             "reshow": "≤ 2 × one gather", "bytes": "≤ 2 × writing the same bytes"}


def repetitions(vellix, plugins, story, setup, cycle, folder, answers, quick):
    """Enough steps for about two seconds of them, so that a run's noise is a small part: a
    first run of 20 tells what a step costs."""
    if quick:
        return 2
    probe = os.path.join(folder, "probe.txt")
    write_script(probe, setup, cycle, 0)
    base = run(vellix, plugins, story, probe, answers)[0]
    write_script(probe, setup, cycle, 20)
    each = max(run(vellix, plugins, story, probe, answers)[0] - base, 0.0) / 20
    return max(20, min(4000, int(2.0 / max(each, 5e-4))))


def write_script(path, setup, cycle, steps):
    with open(path, "w") as script:
        for line in setup:
            script.write(line + "\n")
        for index in range(steps):
            script.write(cycle[index % len(cycle)] + "\n")
        script.write("quit!\n")


def run(vellix, plugins, story, script, answers):
    """Seconds of a run, and the bytes it answered."""
    with open(answers, "wb") as out:
        begun = time.perf_counter()
        process = subprocess.run([vellix, "--plugins", plugins, "console", "--story", story, "--script", script],
                                 stdout=out, stderr=subprocess.PIPE, text=True)
        seconds = time.perf_counter() - begun
    if process.returncode != 0:
        sys.exit(f"vellix failed on {story} with {script}: {process.stderr}")
    return seconds, os.path.getsize(answers)


def limits(tool, story, answer_bytes):
    out = subprocess.run([tool, story, str(answer_bytes)], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/default", help="the build folder (default build/default)")
    parser.add_argument("--sizes", type=int, nargs="+", default=[1000, 10000, 100000, 1000000])
    parser.add_argument("--runs", type=int, default=3, help="runs of each, the fastest kept (default 3)")
    parser.add_argument("--steps", nargs="*", help="only the steps whose names start so")
    parser.add_argument("--quick", action="store_true", help="two steps a run: only that it all works")
    parser.add_argument("--json", action="store_true", help="one JSON object a line instead of tables")
    args = parser.parse_args()
    vellix = os.path.join(args.build, "bin", "vellix")
    plugins = os.path.join(args.build, "bin", "plugins")
    tool = os.path.join(args.build, "bin", "step_limits")
    steps = [step for step in STEPS if not args.steps or any(step[0].startswith(s) for s in args.steps)]
    rows = []
    with tempfile.TemporaryDirectory(prefix="edit_steps.") as folder:
        answers = os.path.join(folder, "answers.txt")
        for kind in ("mixed", "uniform"):
            for count in args.sizes:
                story = os.path.join(folder, f"{kind}-{count}.json")
                story_steps.write_story(story, count, kind)
                for name, setup, cycle, limit in steps:
                    k = repetitions(vellix, plugins, story, setup, cycle, folder, answers, args.quick)
                    base, taken = os.path.join(folder, "base.txt"), os.path.join(folder, "taken.txt")
                    write_script(base, setup, cycle, 0)
                    write_script(taken, setup, cycle, k)
                    times = {"base": [], "taken": [], "gather": [], "write": [], "bytes": []}
                    answered = 0
                    for _ in range(args.runs):
                        times["base"].append(run(vellix, plugins, story, base, answers)[0])
                        base_bytes = os.path.getsize(answers)
                        seconds, answered = run(vellix, plugins, story, taken, answers)
                        times["taken"].append(seconds)
                        answered = (answered - base_bytes) // k
                        bound = limits(tool, story, answered)
                        for key in ("gather", "write", "bytes"):
                            times[key].append(bound[key + "_s"])
                    fastest = {key: min(values) for key, values in times.items()}
                    figure = max(fastest["taken"] - fastest["base"], 0.0) / k
                    bound = {"ms": 1e-3, "edit": fastest["write"] + fastest["gather"] + fastest["bytes"], "gather": fastest["gather"],
                             "reshow": fastest["gather"], "bytes": fastest["bytes"]}[limit]
                    # An open and its close, or a selection and its re-show, are taken as the pair.
                    per = figure * len(cycle) if limit in ("gather", "reshow") else figure
                    rows.append({"story": kind, "paragraphs": count, "step": name, "figure": per, "limit": bound,
                                 "limit_kind": limit, "ratio": per / bound if bound else None, "steps": k,
                                 "answer_bytes": answered})
                    if args.json:
                        print(json.dumps(rows[-1]), flush=True)
    if not args.json:
        print_tables(rows)


def print_tables(rows):
    for step in dict.fromkeys(row["step"] for row in rows):
        limit = next(row["limit_kind"] for row in rows if row["step"] == step)
        story_steps.print_table(rows, step, f"{step}: ms, figure / limit (ratio); goal {GOAL_TEXT[limit]}", 1e3,
                                ("mixed", "uniform"))


if __name__ == "__main__":
    main()
