"""Times the Linux program's press beside the clipboard's reader alone and
a shell pipeline, on one desktop.

Usage: linux_timings.py x11|wayland CLIPQUOTE RESULTS.json

On the X display of DISPLAY (texts of 20 lines, 1 MiB, 10 MiB and 100 MiB)
or the Wayland compositor of WAYLAND_DISPLAY (20 lines and 10 MiB): a press
(`clipquote '> '`), the desktop's clipboard reader alone (`xclip -o`,
`wl-paste -n`) and the shell pipeline that reads, quotes with sed and writes
back. The commands take turns within each round, each round starting with
the next one, so that a busy spell of the machine falls on all of them
alike; before each run a fresh owner of its own puts the text on the
clipboard. Each run is timed from its start until its result is served: the
reader's until it has ended, having written the text; the press's and the
pipeline's until the clipboard's new owner has claimed it, as the display
server tells a watcher of its own (clipboard_watch.py), and beside that
until the command has ended, so that the report shows whether its end is
that moment. For each run too: the peak memory of the command (its largest
process), and for a command that leaves a process serving the quoted text,
that process's peak (VmHWM) after the text has been pasted once, just
before the next owner ends it. Every pasted text is checked against the
quoting rule.
"""
import json
import os
import subprocess
import sys
import time

from clipboard_watch import WaylandOwnerWatch, XOwnerWatch

PREFIX = "> "
WARMUP = 2
RUNS = int(os.environ.get("CLIPQUOTE_BENCH_RUNS", "20"))  # fewer for trying it
# A round of 100 MiB takes seconds (the pipeline's sed, and every paste
# checked): fewer of them, after one warm-up.
LARGE = 100 * 1024 * 1024
LARGE_RUNS = min(RUNS, 6)
LARGE_WARMUP = 1
MEMORY_RUNS = 3
MIB = 1024 * 1024
BOUND = 10  # seconds: every wait on another program here is bounded


def sample(size):
    line = "A line of the sample text, as it would be quoted in a mail %06d\n"
    lines = []
    total = 0
    number = 0
    while total < size:
        text = line % number
        lines.append(text)
        total += len(text)
        number += 1
    return "".join(lines).encode()[:size]


def texts(kind):
    """The texts by name; made one at a time, the largest being 100 MiB."""
    yield "20 lines", "".join("Line %d of a short mail, to be quoted\n" % n for n in range(1, 21)).encode()
    sizes = (1, 10, 100) if kind == "x11" else (10,)
    for mib in sizes:
        yield "%d MiB" % mib, sample(mib * MIB)


def quoted(text):
    """The quoting rule, as the reader of the result checks it."""
    if not text:
        return text
    prefix = PREFIX.encode()
    body = text[:-1].replace(b"\n", b"\n" + prefix) + text[-1:]
    return prefix + body


class Desktop:
    def __init__(self, kind):
        self.kind = kind
        if kind == "x11":
            self.read = ["xclip", "-o", "-selection", "clipboard"]
            self.pipeline = "xclip -o -selection clipboard | sed 's/^/> /' | xclip -i -selection clipboard"
            self.own = ["xclip", "-quiet", "-selection", "clipboard", "-i"]
            self.servers = ("xclip",)
        else:
            self.read = ["wl-paste", "-n"]
            # The type given: without it wl-copy spends tens of milliseconds
            # guessing it (xdg-mime), which no press does.
            self.pipeline = "wl-paste -n | sed 's/^/> /' | wl-copy -t 'text/plain;charset=utf-8'"
            self.own = ["wl-copy", "--foreground"]
            self.servers = ("wl-copy",)

    def watch(self):
        """A watcher of the clipboard's owners, set up before the first run."""
        return XOwnerWatch(os.environ["DISPLAY"]) if self.kind == "x11" else WaylandOwnerWatch()

    def clear(self):
        """Takes the clipboard from the last owner, which then ends."""
        if self.kind == "x11":
            subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], timeout=BOUND)
        else:
            subprocess.run(["wl-copy", "--clear"], timeout=BOUND)

    def paste(self):
        try:
            return subprocess.run(self.read, capture_output=True, timeout=BOUND).stdout
        except subprocess.TimeoutExpired:
            return None

    def wait_for(self, text):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            if self.paste() == text:
                return True
            time.sleep(0.01)
        return False

    def put(self, path, text, previous):
        """An owner of its own serves TEXT; returns it once it does, and the
        PREVIOUS owner, whose clipboard it took, has ended. Owners are never
        killed: wl-copy leaves its file behind then."""
        with open(path, "rb") as text_file, open(path + ".owner", "wb") as said:
            owner = subprocess.Popen(self.own + ([path] if self.kind == "x11" else []),
                                     stdin=text_file if self.kind == "wayland" else subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=said)
        if previous is not None:
            try:
                previous.wait(timeout=BOUND)
            except subprocess.TimeoutExpired:
                raise SystemExit("the clipboard's previous owner did not end within %d s of losing it" % BOUND)
        if not self.wait_for(text):
            ended = owner.poll()
            owner.terminate()
            got = self.paste()
            raise SystemExit("the clipboard's owner did not serve the text within %d s: the clipboard gives %r;"
                             " the owner %s, and said: %s" % (
                                 BOUND, got if got is None else got[:60],
                                 "runs" if ended is None else "ended with %d" % ended,
                                 open(path + ".owner", errors="replace").read().strip()))
        return owner


def timed(argv, errors_path):
    """Runs ARGV; returns its status, when it started and ended
    (perf_counter_ns) and what it wrote on standard error. That goes to a
    file: a process it leaves serving the text may hold it open after it has
    ended."""
    with open(errors_path, "wb") as errors:
        start = time.perf_counter_ns()
        status = subprocess.call(argv, stdout=subprocess.DEVNULL, stderr=errors)
        end = time.perf_counter_ns()
    return status, start, end, open(errors_path, errors="replace").read()


def peak_memory(argv, errors_path):
    """Runs ARGV under GNU time; returns the peak memory (KiB) of its largest
    process. Not from this process's own child: a program started straight
    from here counts the memory of the Python that forked it."""
    status = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", errors_path + ".peak"] + argv,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return int(open(errors_path + ".peak").read().split()[-1]) if status == 0 else None


# Every process started from here carries it in its environment, and so
# does every process those start: the serving processes of this run are
# told from any other on the machine by it.
MARK = "CLIPQUOTE_BENCH_RUN=%d" % os.getpid()
os.environ[MARK.split("=")[0]] = MARK.split("=")[1]


def serving_processes(program, names, owners):
    """The processes of this run that serve a quoted text: clipquote's own,
    or a clipboard program that is none of the owners put there here."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in owners:
            continue
        try:
            exe = os.readlink("/proc/%s/exe" % entry)
            environment = open("/proc/%s/environ" % entry, "rb").read().split(b"\0")
        except OSError:
            continue
        if (exe == program or os.path.basename(exe) in names) and MARK.encode() in environment:
            found.append(int(entry))
    return found


def peak_of(pid):
    try:
        for line in open("/proc/%d/status" % pid):
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def rounds_for(text):
    """The warm-up rounds and the timed ones for TEXT."""
    return (LARGE_WARMUP, LARGE_RUNS) if len(text) >= LARGE else (WARMUP, RUNS)


def measure(desktop, watch, program, commands, path, text):
    """The runs of every command on TEXT (in the file PATH), alternated."""
    runs = {name: {"ms": [], "exit_ms": [], "owner_changes": [], "peak_kib": [], "server_kib": [], "servers": [],
                   "failed": []}
            for name in commands}
    names = list(commands)
    warmup, timed_rounds = rounds_for(text)
    owner = None
    # The timed rounds, then a few whose runs are measured for memory.
    for round_number in range(warmup + timed_rounds + MEMORY_RUNS):
        order = names[round_number % len(names):] + names[:round_number % len(names)]
        for name in order:
            owner = desktop.put(path, text, owner)
            run = runs[name]
            if round_number >= warmup + timed_rounds:
                peak = peak_memory(commands[name], path + ".errors")
                if peak is not None:
                    run["peak_kib"].append(peak)
                continue
            status, start, end, errors = timed(commands[name], path + ".errors")
            measured = round_number >= warmup
            if status != 0:
                # Counted, with the reason, and left out of the timings.
                if measured:
                    run["failed"].append("status %d: %s" % (status, errors.strip()))
                continue
            if name == "read":
                if measured:
                    run["ms"].append((end - start) / 1e6)
                continue
            # Pasted once, as the quoted text is meant to be, before its
            # serving process's peak is read; by then its owner has claimed
            # the clipboard, the last change of owner since the start.
            if not desktop.wait_for(quoted(text)):
                raise SystemExit("%s did not leave the quoted text on the clipboard" % name)
            changes = watch.since(start)
            if not changes:
                raise SystemExit("%s served the quoted text, but the watcher was told of no new owner" % name)
            servers = serving_processes(program, desktop.servers, {owner.pid})
            peaks = [p for p in map(peak_of, servers) if p is not None]
            if measured:
                run["ms"].append((changes[-1] - start) / 1e6)
                run["exit_ms"].append((end - start) / 1e6)
                run["owner_changes"].append(len(changes))
                run["servers"].append(len(servers))
                if peaks:
                    run["server_kib"].append(max(peaks))
    desktop.clear()
    owner.wait(timeout=BOUND)
    return runs, warmup


def main():
    kind, program, results = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
    desktop = Desktop(kind)
    watch = desktop.watch()
    commands = {
        "press": [program, PREFIX],
        "read": desktop.read,
        "pipeline": ["sh", "-c", desktop.pipeline],
    }
    work = os.path.dirname(os.path.abspath(results))
    report = {"kind": kind, "commands": {"read": " ".join(desktop.read), "pipeline": desktop.pipeline},
              "memory_runs": MEMORY_RUNS, "sizes": {}}
    for size_name, text in texts(kind):
        print("bench: %s, %s" % (kind, size_name), file=sys.stderr)
        path = os.path.join(work, "text-%s" % kind)
        with open(path, "wb") as text_file:
            text_file.write(text)
        runs, warmup = measure(desktop, watch, program, commands, path, text)
        report["sizes"][size_name] = {"bytes": len(text), "warmup": warmup, "runs": runs}
        for leftover in ("", ".errors", ".errors.peak", ".owner"):
            os.remove(path + leftover)
    with open(results, "w") as results_file:
        json.dump(report, results_file, indent=1)


if __name__ == "__main__":
    main()
