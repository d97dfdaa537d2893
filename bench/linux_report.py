"""Writes the section on the Linux program into the performance report.

Usage: linux_report.py RESULTS REPORT, RESULTS holding x11.json, wayland.json
and machine.txt from bench/linux-bench; the section replaces its earlier
self in REPORT, or is added at its end, and the rest of REPORT stays as it is.
"""
import json
import os
import statistics
import sys

from report_section import replace_section

HEADING = "## The Linux program beside shell pipelines"
NAMES = {
    "x11": {
        "press": "a press: `clipquote '> '`",
        "read": "`xclip -o -selection clipboard` alone",
        "pipeline": "`xclip -o -selection clipboard \\| sed 's/^/> /' \\| xclip -i -selection clipboard`",
    },
    "wayland": {
        "press": "a press: `clipquote '> '`",
        "read": "`wl-paste -n` alone",
        "pipeline": "`wl-paste -n \\| sed 's/^/> /' \\| wl-copy`",
    },
}
TITLES = {"x11": "On X (Xvfb)", "wayland": "On Wayland (headless sway)"}


def mib(kib):
    return "%.1f" % (kib / 1024) if kib is not None else "–"


def median(values):
    return statistics.median(values) if values else None


def table(kind, size, measured):
    runs = measured["runs"]
    reader = median(runs["read"]["ms"])
    lines = [
        "| command | runs | min | median | max | median / reader alone | command's peak (MiB) | serving process's peak (MiB) |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for name, run in runs.items():
        times = run["ms"]
        if not times:
            lines.append("| %s | 0 | | | | | | |" % NAMES[kind][name])
            continue
        server = max(run["server_kib"]) if run["server_kib"] else None
        lines.append("| %s | %d | %.1f | %.1f | %.1f | %.2f | %s | %s |" % (
            NAMES[kind][name], len(times), min(times), median(times), max(times), median(times) / reader,
            mib(max(run["peak_kib"]) if run["peak_kib"] else None), mib(server) if name != "read" else ""))
    failures = [(name, reason) for name, run in runs.items() for reason in run["failed"]]
    if failures:
        lines.append("")
        for name, reason in sorted(set(failures)):
            count = failures.count((name, reason))
            lines.append("Failed: %s, %d of its runs: %s." % (NAMES[kind][name], count, reason))
    return lines


def ratio(results, kind, size, name, floor):
    runs = results[kind]["sizes"][size]["runs"]
    top, bottom = median(runs[name]["ms"]), median(runs[floor]["ms"])
    return None if top is None or bottom is None else top / bottom


def memory_ratio(results, kind, size, key):
    measured = results[kind]["sizes"][size]
    values = measured["runs"]["press"][key]
    return max(values) * 1024 / measured["bytes"] if values else None


def goal(what, value, limit):
    if value is None:
        return "| %s: ≤ %s | not measured (every run failed) | **no** |" % (what, limit)
    return "| %s: ≤ %s | %.2f | %s |" % (what, limit, value, "yes" if value <= limit else "**no**")


def section(results, machine):
    lines = [
        HEADING,
        "",
        "`bench/linux-bench`: the Linux program as packaged (`linux-release`), on an Xvfb of its own and",
        "on a headless sway (run as an unprivileged user, without Xwayland), beside the desktop's",
        "clipboard reader alone and the shell pipeline that reads, quotes with sed and writes back. In",
        "each round the three commands take turns, each round starting with the next one, so that a",
        "busy spell of the machine falls on all of them alike: %d rounds after 2 warm-ups. Before each"
        % len(results["x11"]["sizes"]["20 lines"]["runs"]["read"]["ms"]),
        "run an owner of its own (`xclip -i`, `wl-copy --foreground`) puts the text on the clipboard;",
        "the run is timed from its start until it has ended, as a hotkey's command is, in milliseconds.",
        "The command's peak is the largest resident size of its processes (GNU time's `%M`, from 3 runs",
        "more; its floor is about 1.5 MiB, time's own); the serving process's is its `VmHWM` after the",
        "quoted text has been pasted once, before the next owner ends it: clipquote's own process, or",
        "the pipeline's last `xclip` or `wl-copy`. Every",
        "pasted text was checked against the quoting rule. The texts: 20 lines (%d bytes) and 10 MB"
        % results["x11"]["sizes"]["20 lines"]["bytes"],
        "(%d bytes, lines of 66 bytes). The prefix: `> `." % results["x11"]["sizes"]["10 MB"]["bytes"],
        "",
    ]
    for kind in ("x11", "wayland"):
        lines += ["### " + TITLES[kind], "", "The load average when the runs began: %s." % machine[kind + " load"], ""]
        for size, measured in results[kind]["sizes"].items():
            lines += ["%s:" % size, ""] + table(kind, size, measured) + [""]
        servers = [n for measured in results[kind]["sizes"].values() for n in measured["runs"]["press"]["servers"]]
        if servers:
            lines += ["After each press, %s of this run served the quoted text." % (
                "one process" if max(servers) == 1 else "up to %d processes" % max(servers)), ""]
    lines += [
        "| goal | measured | met |",
        "|---|---|---|",
        goal("press / `xclip -o` alone, 20 lines", ratio(results, "x11", "20 lines", "press", "read"), 1.2),
        goal("press / `xclip -o` alone, 10 MB", ratio(results, "x11", "10 MB", "press", "read"), 1.5),
        goal("press / the pipeline on sway, 20 lines", ratio(results, "wayland", "20 lines", "press", "pipeline"), 1),
        goal("press / the pipeline on sway, 10 MB", ratio(results, "wayland", "10 MB", "press", "pipeline"), 1),
    ]
    for kind in ("x11", "wayland"):
        where = "X" if kind == "x11" else "sway"
        lines += [
            goal("the command's peak / the text's size, 10 MB, %s" % where,
                 memory_ratio(results, kind, "10 MB", "peak_kib"), 3),
            goal("the serving process's peak / the text's size, 10 MB, %s" % where,
                 memory_ratio(results, kind, "10 MB", "server_kib"), 3),
        ]
    lines += [
        "",
        "The pipeline's `wl-copy` keeps the text in a file of its own, not in its memory: its resident",
        "size stays under a MiB whatever the text's size.",
        "",
        "For 20 lines the peaks are the programs' own size (libc, libxcb), whatever the text: against",
        "a text of under a kilobyte no program meets three times its size, so the goal is read at",
        "10 MB. Versions: %s" % machine["versions"],
        "",
    ]
    return "\n".join(lines)


def read_machine(results):
    machine = {}
    for line in open(os.path.join(results, "machine.txt")):
        key, _, value = line.rstrip("\n").partition(": ")
        if key in ("x11 load", "wayland load"):
            machine[key] = value
        else:
            machine["versions"] = line.strip()
    return machine


def main():
    results_dir, report = sys.argv[1], sys.argv[2]
    results = {kind: json.load(open(os.path.join(results_dir, kind + ".json"))) for kind in ("x11", "wayland")}
    replace_section(report, HEADING, section(results, read_machine(results_dir)))

if __name__ == "__main__":
    main()
