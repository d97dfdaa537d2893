"""Times the Linux program's press beside shell pipelines on one desktop.

Usage: linux_timings.py x11|wayland CLIPQUOTE RESULTS.json

On the X display of DISPLAY, or the Wayland compositor of WAYLAND_DISPLAY,
for a text of 20 lines and one of 10 MB: a press (`clipquote '> '`), the
desktop's clipboard reader alone (`xclip -o`, `wl-paste -n`) and the shell
pipeline that reads, quotes with sed and writes back. The commands take
turns within each round, each round starting with the next one, so that a
busy spell of the machine falls on all of them alike; before each run an
owner of its own puts the text on the clipboard, and the run is timed from
its start until it has ended, as a hotkey's command is. For each run: its
time, the peak memory of the command (its largest process), and for a
command that leaves a process serving the quoted text, that process's peak
(VmHWM) after the text has been pasted once, just before the next owner
ends it. Every pasted text is checked against the quoting rule.
"""
import json
import os
import subprocess
import sys
import time

PREFIX = "> "
WARMUP = 2
RUNS = int(os.environ.get("CLIPQUOTE_BENCH_RUNS", "20"))  # fewer for trying it
MEMORY_RUNS = 3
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


def texts():
    twenty = "".join("Line %d of a short mail, to be quoted\n" % n for n in range(1, 21)).encode()
    return {"20 lines": twenty, "10 MB": sample(10 * 1024 * 1024)}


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
            self.pipeline = "wl-paste -n | sed 's/^/> /' | wl-copy"
            self.own = ["wl-copy", "--foreground"]
            self.servers = ("wl-copy",)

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
        owner = subprocess.Popen(self.own + ([path] if self.kind == "x11" else []),
                                 stdin=open(path, "rb") if self.kind == "wayland" else subprocess.DEVNULL,
                                 stdout=subprocess.DEVNULL, stderr=open(path + ".owner", "wb"))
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
    """Runs ARGV; returns its status, milliseconds and what it wrote on
    standard error. That goes to a file: a process it leaves serving the
    text may hold it open after it has ended."""
    with open(errors_path, "wb") as errors:
        start = time.perf_counter_ns()
        status = subprocess.call(argv, stdout=subprocess.DEVNULL, stderr=errors)
        elapsed = (time.perf_counter_ns() - start) / 1e6
    return status, elapsed, open(errors_path, errors="replace").read()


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


def main():
    kind, program, results = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
    desktop = Desktop(kind)
    commands = {
        "press": [program, PREFIX],
        "read": desktop.read,
        "pipeline": ["sh", "-c", desktop.pipeline],
    }
    work = os.path.dirname(os.path.abspath(results))
    report = {"kind": kind, "sizes": {}}
    for size_name, text in texts().items():
        path = os.path.join(work, "text-%s" % kind)
        open(path, "wb").write(text)
        runs = {name: {"ms": [], "peak_kib": [], "server_kib": [], "servers": [], "failed": []}
                for name in commands}
        names = list(commands)
        owner = None
        # The timed rounds, then a few whose runs are measured for memory.
        for round_number in range(WARMUP + RUNS + MEMORY_RUNS):
            order = names[round_number % len(names):] + names[:round_number % len(names)]
            for name in order:
                owner = desktop.put(path, text, owner)
                memory_run = round_number >= WARMUP + RUNS
                if memory_run:
                    peak = peak_memory(commands[name], path + ".errors")
                    if peak is not None:
                        runs[name]["peak_kib"].append(peak)
                    continue
                status, ms, errors = timed(commands[name], path + ".errors")
                measured = round_number >= WARMUP
                if status != 0:
                    # Counted, with the reason, and left out of the timings.
                    if measured:
                        runs[name]["failed"].append("status %d: %s" % (status, errors.strip()))
                    continue
                if measured:
                    runs[name]["ms"].append(ms)
                if name == "read":
                    continue
                # Pasted once, as the quoted text is meant to be, before its
                # serving process's peak is read.
                if not desktop.wait_for(quoted(text)):
                    raise SystemExit("%s did not leave the quoted text on the clipboard" % name)
                servers = serving_processes(program, desktop.servers, {owner.pid})
                peaks = [p for p in map(peak_of, servers) if p is not None]
                if measured:
                    runs[name]["servers"].append(len(servers))
                    if peaks:
                        runs[name]["server_kib"].append(max(peaks))
        desktop.clear()
        owner.wait(timeout=BOUND)
        owner = None
        report["sizes"][size_name] = {"bytes": len(text), "runs": runs}
        os.remove(path)
        os.remove(path + ".errors")
        os.remove(path + ".errors.peak")
        os.remove(path + ".owner")
    json.dump(report, open(results, "w"), indent=1)


if __name__ == "__main__":
    main()
