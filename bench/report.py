#!/usr/bin/env python3
"""Turns script/bench's raw results into docs/performance.md and the plot
docs/performance.png (drawn with gnuplot). Usage: report.py RESULTS DOCS"""

import glob
import json
import os
import re
import subprocess
import sys

MIB = 1024 * 1024


def load_benchmarks(path):
    times = {}  # (name, size, line, prefix) -> milliseconds
    for b in json.load(open(path))["benchmarks"]:
        parts = b["run_name"].split("/")
        if parts[0] == "TwentyThousandLines":
            parts = [("PrefixLines", "LiteralTwoPass")[int(parts[1])] + "20000", "0", "60", "1"]
        name, size, line, prefix = parts[0], int(parts[1]), int(parts[2]), int(parts[3])
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[(name, size, line, prefix)] = b["real_time"] * scale
    return times


KINDS = ("fixed", "uneven", "mail", "cjk")
KIND_NAMES = {"fixed": "fixed, 60 letters", "uneven": "uneven, 0–120 letters", "mail": "mail", "cjk": "Japanese (CJK)"}
FRESH, WARM = 0, 1


def load_text_kinds(path):
    """(name, kind, size, prefix, blocks) -> median milliseconds, and the run's context."""
    if not os.path.exists(path):
        return {}, {}
    data = json.load(open(path))
    times = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name, kind, size, prefix, blocks = b["run_name"].split("/")[:5]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[(name, kind, int(size), int(prefix), int(blocks))] = b["real_time"] * scale
        data["context"]["repetitions"] = b.get("repetitions", 1)
    return times, data["context"]


def kind_ratio(times, kind, size, prefix, blocks):
    quoted = times.get(("PrefixLines", kind, size, prefix, blocks))
    floor = times.get(("Floor", kind, size, prefix, blocks))
    return quoted / floor if quoted and floor else None


def load_sed(results):
    times = {}
    for path in glob.glob(os.path.join(results, "sed-*.json")):
        size, line, prefix = map(int, re.match(r".*sed-(\d+)-(\d+)-(\d+)\.json", path).groups())
        times[(size, line, prefix)] = json.load(open(path))["results"][0]["median"] * 1e3
    return times


def load_peaks(results):
    peaks = {}
    for path in glob.glob(os.path.join(results, "peak-*.txt")):
        key = tuple(map(int, re.match(r".*peak-(\d+)-(\d+)-(\d+)\.txt", path).groups()))
        text = open(path).read()
        sizes = re.search(r"input (\d+) output (\d+)", text)
        peak = re.search(r"peak heap memory consumption: ([\d.]+)([KMG]?)", text)
        factor = {"": 1, "K": 1e3, "M": 1e6, "G": 1e9}[peak.group(2)]
        peaks[key] = (int(sizes.group(1)), int(sizes.group(2)), float(peak.group(1)) * factor)
    return peaks


def human(size):
    if size >= MIB:
        return f"{size // MIB} MiB"
    return f"{size // 1024} KiB"


def ms(value):
    if value is None:
        return "–"
    if value >= 100:
        return f"{value:.0f}"
    if value >= 1:
        return f"{value:.2f}"
    return f"{value:.4f}"


# The page's last section, written by hand: no benchmark measures the
# program's size, so each run carries it over as it is.
KEPT_SECTION = "## Program file size"


def kept_section(page):
    try:
        text = open(page).read()
    except FileNotFoundError:
        return []
    at = text.find("\n" + KEPT_SECTION + "\n")
    return text[at + 1:].rstrip("\n").split("\n") + [""] if at >= 0 else []


def us(milliseconds):
    if milliseconds is None:
        return "–"
    value = milliseconds * 1e3
    return f"{value:,.0f}" if value >= 100 else f"{value:.3g}"


def text_kinds_section(kinds, before, kind_sizes, kinds_context, before_context):
    columns = [(s, FRESH) for s in kind_sizes] + [(MIB, WARM)]
    columns.sort(key=lambda c: (c[0], c[1]))

    def label(column):
        return human(column[0]) + (" warm" if column[1] == WARM else "")

    def ratio(times, kind, column, prefix):
        value = kind_ratio(times, kind, column[0], prefix, column[1])
        return "–" if value is None else f"{value:.2f}"

    out = []
    out.append("## Texts of different kinds")
    out.append("")
    out.append("PrefixLines / floor on four kinds of text, each ratio from two medians of the same run")
    out.append(f"({kinds_context.get('repetitions')} repetitions, in random order among all the cases). "
               "*fixed*: the 60-letter lines")
    out.append("above; *uneven*: lines of 0 to 120 letters, their lengths drawn from a seeded generator")
    out.append("(mean 60), as in chat and unwrapped mail; *mail*: a reply, with a greeting, paragraphs")
    out.append("wrapped at 72 columns and an empty line after each, now and then a quoted passage of")
    out.append("`> ` lines, and a signature; *Japanese*: prose of kana and kanji wrapped at 40")
    out.append("characters, an empty line between paragraphs, now and then an emoji (a surrogate pair).")
    out.append("Blocks of 128 KiB and more come fresh from the system, as the program's clipboard block")
    out.append("does; in the *warm* column the output block comes back from the heap run after run, so")
    out.append("that at 1 MiB it stays in the cache and the loop's own cost shows.")
    out.append("")
    if before:
        out.append("Each cell reads before → after. Before: the loops as they were at commit "
                   f"{before_context.get('loops', '?')} (eight units at a time, with a branch for every")
        out.append(f"block that holds a line break), measured by the same benchmark on "
                   f"{before_context.get('date', '?')[:10]} (`docs/text-kinds-before.json`); after: this run.")
        out.append("")
    for prefix in (1, 40):
        out.append(f"### PrefixLines / floor, prefix of {prefix}")
        out.append("")
        out.append("| text | " + " | ".join(label(c) for c in columns) + " |")
        out.append("|---|" + "---|" * len(columns))
        for kind in KINDS:
            cells = []
            for c in columns:
                after = ratio(kinds, kind, c, prefix)
                cells.append(f"{ratio(before, kind, c, prefix)} → {after}" if before else after)
            out.append(f"| {KIND_NAMES[kind]} | " + " | ".join(cells) + " |")
        out.append("")
    out.append("### Microseconds in this run, prefix of 1: floor / PrefixLines")
    out.append("")
    out.append("| text | " + " | ".join(label(c) for c in columns) + " |")
    out.append("|---|" + "---|" * len(columns))
    for kind in KINDS:
        cells = [f"{us(kinds.get(('Floor', kind, c[0], 1, c[1])))} / {us(kinds.get(('PrefixLines', kind, c[0], 1, c[1])))}"
                 for c in columns]
        out.append(f"| {KIND_NAMES[kind]} | " + " | ".join(cells) + " |")
    out.append("")
    return out


def main():
    results, docs = sys.argv[1], sys.argv[2]
    os.makedirs(docs, exist_ok=True)
    bench = load_benchmarks(os.path.join(results, "prefix_lines.json"))
    sed = load_sed(results)
    peaks = load_peaks(results)
    whole = [json.loads(line) for line in open(os.path.join(results, "whole_program.jsonl")) if line.strip()]
    machine = open(os.path.join(results, "machine.txt")).read().strip().splitlines()
    sizes = sorted({k[1] for k in bench if k[1] > 0})
    largest = sizes[-1]
    kinds, kinds_context = load_text_kinds(os.path.join(results, "text_kinds.json"))
    kinds_before, before_context = load_text_kinds(os.path.join(docs, "text-kinds-before.json"))
    kind_sizes = sorted({k[2] for k in kinds})

    def t(name, size, line, prefix):
        return bench.get((name, size, line, prefix))

    targets = []
    # 1. PrefixLines against the floor on the largest text of long lines.
    for prefix in (1, 40):
        ratio = t("PrefixLines", largest, 60, prefix) / t("Floor", largest, 60, prefix)
        targets.append((f"PrefixLines / floor, {human(largest)} of 60-character lines, prefix of {prefix}",
                        "≤ 1.2", ratio, ratio <= 1.2))
    # 1b. PrefixLines against the floor on uneven lines: on the largest text,
    # and where the output stays in the cache.
    if kind_sizes:
        ratio = kind_ratio(kinds, "uneven", kind_sizes[-1], 1, FRESH)
        targets.append((f"PrefixLines / floor, {human(kind_sizes[-1])} of uneven lines, prefix of 1",
                        "≤ 1.1", ratio, ratio <= 1.1))
        ratio = kind_ratio(kinds, "uneven", MIB, 1, WARM)
        if ratio:
            targets.append(("PrefixLines / floor, 1 MiB of uneven lines in a warm block, prefix of 1 (3 at most)",
                            "≤ 2", ratio, ratio <= 2))
    # 2. sed against PrefixLines on the same characters, texts of 1 MiB and more.
    for line in (60, 1):
        for prefix in (1, 40):
            ratios = [(sed[(s, line, prefix)] / t("PrefixLines", s, line, prefix), s)
                      for s in sizes if s >= MIB and (s, line, prefix) in sed]
            if ratios:
                worst, at = min(ratios)
                targets.append((f"sed / PrefixLines, {line}-character lines, prefix of {prefix} "
                                f"(lowest over 1 MiB to {human(largest)}, at {human(at)})",
                                "≥ 1.3", worst, worst >= 1.3))
    # 3. Four times the lines, short lines.
    for prefix in (1, 40):
        worst = None
        for s in sizes:
            if s * 4 in sizes and s >= 256 * 1024:
                ratio = t("PrefixLines", s * 4, 1, prefix) / t("PrefixLines", s, 1, prefix)
                if worst is None or ratio > worst[0]:
                    worst = (ratio, s)
        if worst:
            targets.append((f"time for 4× the lines / time, 1-character lines, prefix of {prefix} "
                            f"(highest from 256 KiB up, at {human(worst[1])} → {human(worst[1] * 4)})",
                            "≤ 4.5", worst[0], worst[0] <= 4.5))
    # 4. Peak memory.
    baseline = peaks.get((0, 60, 1), (0, 0, 0))[2]
    for key, (inp, outp, peak) in sorted(peaks.items()):
        if key[0] == 0:
            continue
        extra = peak - inp - outp - baseline
        targets.append((f"peak heap − input − output, {human(key[0])} of {key[1]}-character lines, prefix of {key[2]} "
                        f"(KiB; the C++ runtime's own {baseline / 1024:.0f} KiB at start-up left out)",
                        "≤ 64", extra / 1024, extra <= 64 * 1024))

    lines = []
    lines.append("# Performance")
    lines.append("")
    lines.append("All figures here come from one run of `script/bench`, which regenerates this page and")
    lines.append("the plot. Times are medians; every ratio compares figures taken side by side in that")
    lines.append("run, on the same texts. The texts are lines of letters, each ended by CR LF, as")
    lines.append("UTF-16 (what the clipboard holds); sed gets the same characters as UTF-8 (half the")
    lines.append("bytes), from a file in /dev/shm to a file in /dev/shm, with `LC_ALL=C.UTF-8`, timed")
    lines.append("by hyperfine as a whole process. The 40-character prefix is")
    lines.append("`On Friday, Alice Example wrote, quote: >`.")
    lines.append("")
    lines.append("Machine:")
    lines.append("")
    for m in machine:
        lines.append(f"- {m}")
    lines.append("")
    lines.append("## Targets")
    lines.append("")
    lines.append("| measure | target | measured | met |")
    lines.append("|---|---|---|---|")
    for name, target, value, met in targets:
        lines.append(f"| {name} | {target} | {value:.2f} | {'yes' if met else '**no**'} |")
    lines.append("")
    if ("PrefixLines20000", 0, 60, 1) in bench:
        fast = bench[("PrefixLines20000", 0, 60, 1)]
        literal = bench.get(("LiteralTwoPass20000", 0, 60, 1))
        lines.append(f"A paste of 20,000 lines of 60 characters (2.5 MB) is quoted in {ms(fast)} ms"
                     + (f"; the literal two-pass algorithm takes {literal / 1000:.1f} s on it ({literal / fast:,.0f} times as long)."
                        if literal else ". (`CLIPQUOTE_BENCH_LITERAL_20000=1 build/bench/bench/prefix_lines_bench "
                                        "--benchmark_filter=TwentyThousand` times the literal algorithm on it too; it takes minutes.)"))
        lines.append("")
    lines.append("![time against text size](performance.png)")
    lines.append("")
    lines.append("## In process: milliseconds per quoting")
    lines.append("")
    lines.append("Floor: allocating a text of the quoted text's size and filling it with one copy of the")
    lines.append("original and, where the prefixes go, the prefix's first character: reading the text once")
    lines.append("and writing the output once. Every block of 128 KiB or more is fresh from the system, as")
    lines.append("the program's clipboard block is on each run, so large outputs pay for their first")
    lines.append("touch of every page (on this machine about 1.3 GB/s), the floor as much as PrefixLines.")
    lines.append("Literal: the first design's two passes over a marker, run only up to 64 KiB.")
    lines.append("Below 128 KiB blocks come from the heap, warm; the scaling target is therefore taken")
    lines.append("from 256 KiB up, where both sizes of a pair are measured alike.")
    # glibc picks its copy by CPU: on some, memcpy of a warm block is slower
    # than the copying PrefixLines does itself.
    slower = [s for s in sizes if s < 128 * 1024 and t("Floor", s, 60, 1) > t("PrefixLines", s, 60, 1)]
    if slower:
        lines.append(f"From {human(slower[0])} to {human(slower[-1])} the floor's memcpy (glibc's choice on this")
        lines.append("CPU) is slower than the copying PrefixLines does itself.")
    lines.append("")
    for line in (60, 1):
        lines.append(f"### {line}-character lines")
        lines.append("")
        lines.append("| text | floor `>` | PrefixLines `>` | floor 40 | PrefixLines 40 | sed `>` | sed 40 | literal `>` | literal 40 |")
        lines.append("|---|---|---|---|---|---|---|---|---|")
        for s in sizes:
            row = [human(s), ms(t("Floor", s, line, 1)), ms(t("PrefixLines", s, line, 1)),
                   ms(t("Floor", s, line, 40)), ms(t("PrefixLines", s, line, 40)),
                   ms(sed.get((s, line, 1))), ms(sed.get((s, line, 40))),
                   ms(t("LiteralTwoPass", s, line, 1)), ms(t("LiteralTwoPass", s, line, 40))]
            lines.append("| " + " | ".join(row) + " |")
        lines.append("")
    if kinds:
        lines.extend(text_kinds_section(kinds, kinds_before, kind_sizes, kinds_context, before_context))
    lines.append("## Peak heap (heaptrack)")
    lines.append("")
    lines.append("| run | input | output | peak | peak − input − output |")
    lines.append("|---|---|---|---|---|")
    for key, (inp, outp, peak) in sorted(peaks.items()):
        label = "start-up only (empty text)" if key[0] == 0 else f"{human(key[0])}, {key[1]}-character lines, prefix of {key[2]}"
        lines.append(f"| {label} | {inp} | {outp} | {peak:.0f} | {peak - inp - outp:.0f} |")
    lines.append("")
    lines.append("heaptrack rounds its peak to four significant digits, so the larger runs are exact only to about 10 kB.")
    lines.append("")
    lines.append("## The whole program under Wine")
    lines.append("")
    lines.append("clipquote.exe started by CreateProcess and waited for, on a clipboard holding text of")
    lines.append("60-character lines; beside it, a do-nothing GUI program started the same way, clipquote.exe")
    lines.append("on an empty clipboard (start, owner window, clipboard open and close), the same quoting in")
    lines.append("the benchmark's own 32-bit process, and the time that process takes to put the text on")
    lines.append("Wine's clipboard. Milliseconds, median of the runs.")
    lines.append("")
    lines.append("| text | clipquote.exe | clipquote.exe, empty clipboard | do-nothing program | quoting in process | putting the text on the clipboard |")
    lines.append("|---|---|---|---|---|---|")
    for w in whole:
        lines.append(f"| {human(w['text_bytes'])} | {ms(w['clipquote_ms'])} | {ms(w['clipquote_empty_clipboard_ms'])} | "
                     f"{ms(w['noop_ms'])} | {ms(w['prefix_lines_in_process_ms'])} | {ms(w['set_clipboard_ms'])} |")
    lines.append("")
    page = os.path.join(docs, "performance.md")
    lines += kept_section(page)
    open(page, "w").write("\n".join(lines))

    data = os.path.join(results, "plot.dat")
    with open(data, "w") as f:
        for s in sizes:
            row = [str(s)]
            for line in (60, 1):
                for value in (t("PrefixLines", s, line, 1), t("Floor", s, line, 1), sed.get((s, line, 1)),
                              t("LiteralTwoPass", s, line, 1)):
                    row.append("?" if value is None else repr(value))
            f.write(" ".join(row) + "\n")
    script = f"""
set terminal pngcairo size 960,640 noenhanced font ',11'
set output '{os.path.join(docs, "performance.png")}'
set datafile missing '?'
set logscale xy
set format y '%g'
set format x '%.0s%cB'
set xlabel 'text size (bytes of UTF-16)'
set ylabel 'milliseconds'
set title 'Quoting a text with the prefix ">" (median of each run)'
set key top left
set grid
plot '{data}' using 1:2 with linespoints lw 2 lc rgb '#1f60c8' title 'PrefixLines, 60-character lines', \\
     '' using 1:3 with linespoints lw 2 lc rgb '#2ca02c' title 'floor: allocate and copy, 60', \\
     '' using 1:4 with linespoints lw 2 lc rgb '#d62728' title 'sed, 60', \\
     '' using 1:5 with linespoints lw 2 lc rgb '#9467bd' title 'literal two passes, 60', \\
     '' using 1:6 with linespoints dt 2 lw 2 lc rgb '#1f60c8' title 'PrefixLines, 1-character lines', \\
     '' using 1:7 with linespoints dt 2 lw 2 lc rgb '#2ca02c' title 'floor, 1', \\
     '' using 1:8 with linespoints dt 2 lw 2 lc rgb '#d62728' title 'sed, 1', \\
     '' using 1:9 with linespoints dt 2 lw 2 lc rgb '#9467bd' title 'literal two passes, 1'
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


if __name__ == "__main__":
    main()
