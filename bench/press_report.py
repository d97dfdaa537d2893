"""Writes the section on presses of the hotkey into the performance report.

Usage: press_report.py RESULTS REPORT, RESULTS holding hyperfine's warm.json
and idle.json from bench/press-bench; the section replaces its earlier self
in REPORT, or is added at its end, and the rest of REPORT stays as it is.
"""
import json
import os
import statistics
import sys

from report_section import replace_section

HEADING = "## A press of the hotkey on a Linux desktop"
NAMES = {
    "press": "a press: `script/run-wine` until xclip serves the quoted text",
    "noop": "Wine starting a do-nothing GUI program (`noop_gui.exe`)",
    "noop_window": "Wine starting one that only opens a window (`noop_window.exe`)",
    "clipquote": "`clipquote.exe` alone, its text left in Wine",
}


def load(path):
    results = json.load(open(path))["results"]
    return {r["command"]: [t * 1000 for t in r["times"]] for r in results}


def rows(times):
    noop = statistics.median(times["noop"])
    for name, values in times.items():
        median = statistics.median(values)
        yield "| %s | %d | %.0f | %.0f | %.0f | %.1f |" % (
            NAMES[name], len(values), min(values), median, max(values), median / noop)


def ratio(times, floor):
    return statistics.median(times["press"]) / statistics.median(times[floor])


def target(what, value):
    return "| %s: ≤ 2 | %.1f | %s |" % (what, value, "yes" if value <= 2 else "**no**")


def section(results):
    warm = load(os.path.join(results, "warm.json"))
    idle = load(os.path.join(results, "idle.json"))
    header = ["| what | runs | min | median | max | median / do-nothing |", "|---|---|---|---|---|---|"]
    lines = [
        HEADING,
        "",
        "`bench/press-bench`: on an Xvfb of its own and in a Wine prefix of its own, hyperfine",
        "times whole processes side by side in one run: a press as a hotkey runs it (`script/run-wine`,",
        "from its start until the quoted text is served on X by xclip, Wine's server up from the",
        "press before), Wine starting a GUI program that does nothing in the same prefix, one",
        "that only opens a window, and clipquote.exe alone there. Each run quotes the same two lines, put on the X clipboard",
        "by an xclip before it. Milliseconds; the load average when the runs began: %s." % os.environ["CLIPQUOTE_BENCH_LOAD"],
        "",
        "Presses in a row:",
        "",
        *header,
        *rows(warm),
        "",
        "After %s seconds without a press before each run:" % os.environ["CLIPQUOTE_BENCH_IDLE"],
        "",
        *header,
        *rows(idle),
        "",
        "The first press after the server was down (booting the prefix): %s ms." % os.environ["CLIPQUOTE_BENCH_COLD_MS"],
        "",
        "| target | measured | met |",
        "|---|---|---|",
        target("median press / do-nothing program, presses in a row", ratio(warm, "noop")),
        target("median press / do-nothing program, after a pause", ratio(idle, "noop")),
        target("median press / program that only opens a window, presses in a row", ratio(warm, "noop_window")),
        target("median press / program that only opens a window, after a pause", ratio(idle, "noop_window")),
        "",
        "Where a press goes beyond the do-nothing program: clipquote.exe itself opens a window,",
        "so it connects to Wine's desktop process, which is most of what it costs (the program",
        "that only opens a window is nearly as slow), and moves the text in from and out to the X",
        "clipboard through it; the press adds a second Windows process (quote_for_desktop.exe,",
        "which starts clipquote.exe, connects to the desktop while it runs and reads back the",
        "text it wrote), the wait until Wine serves that text on X, and xclip taking it over",
        "and serving it. Wine's desktop process would end about a second after the last Windows",
        "program and be started again by the next press; keep_desktop.exe keeps it up between",
        "presses, so that a press after a pause finds it up. On this machine (a virtual one)",
        "the same run can differ by half between two hyperfine runs a few minutes apart.",
        "",
    ]
    return "\n".join(lines)


def main():
    results, report = sys.argv[1], sys.argv[2]
    replace_section(report, HEADING, section(results))

if __name__ == "__main__":
    main()
