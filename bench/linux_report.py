"""Writes the section on the Linux program's press into the performance report.

Usage: linux_report.py RESULTS REPORT, RESULTS holding x11.json, wayland.json
and machine.txt from bench/linux-bench; the section replaces its earlier
self in REPORT, or is added at its end, and the rest of REPORT stays as it is.
"""
import json
import os
import statistics
import sys

from report_section import replace_section

HEADING = "## The Linux program's press beside the clipboard's reader"
MIB = 1024 * 1024
PRESS = "`clipquote '> '`"
TITLES = {"x11": "On X (Xvfb)", "wayland": "On Wayland (headless sway)"}
WHERE = {"x11": "X", "wayland": "sway"}


def median(values):
    return statistics.median(values) if values else None


def command_name(results, kind, name):
    if name == "press":
        return "a press: " + PRESS
    text = "`%s`" % results[kind]["commands"][name].replace("|", "\\|")
    return text + " alone" if name == "read" else text


def fixed(value, digits=1):
    return "–" if value is None else "%.*f" % (digits, value)


def mib(kib):
    return fixed(None if kib is None else kib / 1024)


def signed(value):
    return "%+.1f" % value


def end_after_served(run):
    """How long after its text was served the command ended: the median,
    and the range, in milliseconds (below zero: it ended before)."""
    gaps = [end - served for end, served in zip(run["exit_ms"], run["ms"])]
    if not gaps:
        return ""
    return "%s (%s to %s)" % (signed(median(gaps)), signed(min(gaps)), signed(max(gaps)))


def size_table(results, kind, measured):
    runs = measured["runs"]
    reader = median(runs["read"]["ms"])
    large = measured["bytes"] >= MIB
    columns = ["command", "runs", "min", "median", "max", "median / reader alone"] + (["ms per MiB"] if large else []) + [
        "ended − served (ms)", "command's peak (MiB)", "serving process's peak (MiB)"]
    lines = ["| %s |" % " | ".join(columns), "|%s" % ("---|" * len(columns))]
    for name, run in runs.items():
        times = run["ms"]
        middle = median(times)
        cells = [command_name(results, kind, name), "%d" % len(times), fixed(min(times) if times else None),
                 fixed(middle), fixed(max(times) if times else None),
                 fixed(middle / reader if middle and reader else None, 2)]
        if large:
            cells.append(fixed(middle / (measured["bytes"] / MIB) if middle else None, 2))
        server = max(run["server_kib"]) if run["server_kib"] else None
        cells += [end_after_served(run), mib(max(run["peak_kib"]) if run["peak_kib"] else None),
                  mib(server) if name != "read" else ""]
        lines.append("| %s |" % " | ".join(cells))
    failures = [(name, reason) for name, run in runs.items() for reason in run["failed"]]
    if failures:
        lines.append("")
        for name, reason in sorted(set(failures)):
            lines.append("Failed: %s, %d of its runs: %s." % (
                command_name(results, kind, name), failures.count((name, reason)), reason))
    return lines


def ratio(results, kind, size, name="press", floor="read", key="ms"):
    runs = results[kind]["sizes"][size]["runs"]
    top, bottom = median(runs[name][key]), median(runs[floor]["ms"])
    return None if top is None or bottom is None else top / bottom


def press_ratio(results, kind, size):
    """The press against the reader, until served and, beside it, until the
    press ended (what a hotkey's command waits for)."""
    return ratio(results, kind, size), ratio(results, kind, size, key="exit_ms")


def per_mib_between(results, small, large, name):
    """Milliseconds per MiB that NAME takes for the text LARGE beyond the
    text SMALL, from their medians: the slope, fixed costs left out."""
    sizes = results["x11"]["sizes"]
    low, high = median(sizes[small]["runs"][name]["ms"]), median(sizes[large]["runs"][name]["ms"])
    if low is None or high is None:
        return None
    return (high - low) / ((sizes[large]["bytes"] - sizes[small]["bytes"]) / MIB)


def linearity(results, name):
    slopes = per_mib_between(results, "1 MiB", "10 MiB", name), per_mib_between(results, "10 MiB", "100 MiB", name)
    return None if None in slopes else slopes[1] / slopes[0]


def peak_ratio(results, kind, size, key, name="press"):
    measured = results[kind]["sizes"][size]
    values = measured["runs"][name][key]
    return max(values) * 1024 / measured["bytes"] if values else None


def goal(what, value, limit, beside=""):
    if value is None:
        return "| %s | ≤ %s | not measured (every run failed) | **no** |" % (what, limit)
    return "| %s | ≤ %s | %.2f%s | %s |" % (what, limit, value, beside, "yes" if value <= limit + 1e-9 else "**no**")


def press_goal(results, kind, size, reader, limit):
    served, ended = press_ratio(results, kind, size)
    return goal("%s: press / %s alone, %s" % (WHERE[kind], reader, size), served, limit,
                "" if ended is None else " (until it ended: %.2f)" % ended)


def goals(results):
    reader_linearity = linearity(results, "read")
    lines = [
        "| goal | limit | measured | met |",
        "|---|---|---|---|",
        press_goal(results, "x11", "20 lines", "`xclip -o`", 1.0),
    ]
    for size in ("1 MiB", "10 MiB", "100 MiB"):
        lines.append(press_goal(results, "x11", size, "`xclip -o`", 1.1))
    lines += [
        goal("X: the press's ms per MiB from 10 to 100 MiB / from 1 to 10 MiB (linear per MB)",
             linearity(results, "press"), 1.1,
             "" if reader_linearity is None else " (`xclip -o` alone: %.2f)" % reader_linearity),
        press_goal(results, "wayland", "20 lines", "`wl-paste -n`", 1.2),
        press_goal(results, "wayland", "10 MiB", "`wl-paste -n`", 1.5),
    ]
    for kind, size in (("x11", "10 MiB"), ("x11", "100 MiB"), ("wayland", "10 MiB")):
        lines.append(goal("%s: the press's peak memory / the text's size, %s" % (WHERE[kind], size),
                          peak_ratio(results, kind, size, "peak_kib"), 2.0))
    return lines


def memory_table(results):
    lines = [
        "| desktop, text | the press's command | its serving process | the reader alone | the pipeline |",
        "|---|---|---|---|---|",
    ]
    for kind, size in (("x11", "10 MiB"), ("x11", "100 MiB"), ("wayland", "10 MiB")):
        lines.append("| %s, %s | %s | %s | %s | %s |" % (
            WHERE[kind], size, fixed(peak_ratio(results, kind, size, "peak_kib"), 2),
            fixed(peak_ratio(results, kind, size, "server_kib"), 2),
            fixed(peak_ratio(results, kind, size, "peak_kib", "read"), 2),
            fixed(peak_ratio(results, kind, size, "peak_kib", "pipeline"), 2)))
    return lines


def slope_table(results):
    lines = [
        "| command | ms per MiB, 1 → 10 MiB | ms per MiB, 10 → 100 MiB |",
        "|---|---|---|",
    ]
    for name in ("press", "read"):
        lines.append("| %s | %s | %s |" % (command_name(results, "x11", name),
                                            fixed(per_mib_between(results, "1 MiB", "10 MiB", name), 2),
                                            fixed(per_mib_between(results, "10 MiB", "100 MiB", name), 2)))
    return lines


def served_note(results, kind):
    def most(name, key):
        values = [n for measured in results[kind]["sizes"].values() for n in measured["runs"][name][key]]
        return max(values) if values else None

    def times(count):
        return "once" if count == 1 else "up to %d times" % count

    changes, pipeline_changes, servers = most("press", "owner_changes"), most("pipeline", "owner_changes"), most(
        "press", "servers")
    if changes is None:
        return []
    return ["After each press the clipboard had changed owner %s (after each pipeline %s), and %s of this run"
            " served the quoted text." % (times(changes), times(pipeline_changes or 0),
                                          "one process" if servers == 1 else "up to %d processes" % (servers or 0)),
            ""]


def rounds(results, kind):
    counts = {}
    for size, measured in results[kind]["sizes"].items():
        counts.setdefault((len(measured["runs"]["read"]["ms"]), measured["warmup"]), []).append(size)
    def plural(count, word):
        return "%d %s%s" % (count, word, "" if count == 1 else "s")

    return "; ".join("%s: %s after %s" % (", ".join(sizes), plural(timed, "round"), plural(warmup, "warm-up"))
                     for (timed, warmup), sizes in counts.items())


def method(results, machine):
    return [
        "`bench/linux-bench docs/performance.md` (which `script/bench` runs; `CLIPQUOTE_BENCH_RUNS=5` before it",
        "for a quick try), after `cmake --preset linux-release && cmake --build --preset linux-release`: the",
        "Linux program as packaged, at commit %s, on an Xvfb of its own and on a headless sway (run as" % machine["commit"],
        "`nobody`, without Xwayland), beside the desktop's clipboard reader alone and the shell pipeline that",
        "reads, quotes with sed and writes back. The three commands take turns in each round, each round",
        "starting with the next one, so that a busy spell of the machine falls on all of them alike. X: %s."
        % rounds(results, "x11"),
        "sway: %s. Before each run a fresh owner (`xclip -quiet -i FILE`, `wl-copy --foreground`) serves"
        % rounds(results, "wayland"),
        "the text. Each run is timed, in milliseconds, from its start until its result is served: the",
        "reader's until it has ended, having written the text; the press's and the pipeline's until the",
        "new owner has claimed the clipboard, as the X server (XFixes) or the compositor (wlr data-control)",
        "tells a watcher of the bench's own (bench/clipboard_watch.py). *ended − served* is how long",
        "after that the command ended, the median and the range: the pipeline's shell can end before its",
        "`xclip -i` has claimed the clipboard, from the process it forks. The command's peak is the",
        "largest resident size of its processes (GNU time's `%%M`, from %d runs more; about 1.5 MiB at the"
        % results["x11"]["memory_runs"],
        "least, time's own); the serving process's is its `VmHWM` once the quoted text has been pasted,",
        "before the next owner ends it: clipquote's own process, or the pipeline's last `xclip` or",
        "`wl-copy` (which keeps the text in a file, not in its memory). Every pasted text was checked",
        "against the quoting rule. The texts: 20 lines (%d bytes), and 1, 10 and 100 MiB of lines of"
        % results["x11"]["sizes"]["20 lines"]["bytes"],
        "66 bytes; the prefix `> `.",
        "",
        "The machine: %s. The load average (over a minute) when the X runs began and ended: %s;"
        % (machine["cpu"], machine["x11 load"]),
        "when the sway runs began and ended: %s. Where it is well above 0, other work ran beside the"
        % machine["wayland load"],
        "runs: the ratios, from runs alternated in one run, hold better than the milliseconds, and the",
        "slope per MiB, from the medians of two sizes, least. Versions: %s." % machine["versions"],
        "",
    ]


def section(results, machine):
    lines = [HEADING, ""] + method(results, machine) + goals(results) + [""]
    lines += ["Peak memory / the text's size:", ""] + memory_table(results) + [""]
    for kind in ("x11", "wayland"):
        lines += ["### " + TITLES[kind], ""]
        for size, measured in results[kind]["sizes"].items():
            lines += ["%s:" % size, ""] + size_table(results, kind, measured) + [""]
        if kind == "x11":
            lines += ["Beyond the fixed costs, from the medians:", ""] + slope_table(results) + [""]
        lines += served_note(results, kind)
    return "\n".join(lines)


def read_machine(results):
    machine = {}
    for line in open(os.path.join(results, "machine.txt")):
        key, _, value = line.rstrip("\n").partition(": ")
        machine[key] = value
    return machine


def main():
    results_dir, report = sys.argv[1], sys.argv[2]
    results = {}
    for kind in ("x11", "wayland"):
        with open(os.path.join(results_dir, kind + ".json")) as results_file:
            results[kind] = json.load(results_file)
    replace_section(report, HEADING, section(results, read_machine(results_dir)))


if __name__ == "__main__":
    main()
