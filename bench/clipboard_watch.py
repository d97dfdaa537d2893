"""When the clipboard changes hands, as the display server tells it.

A command that leaves a process serving its text ends its work when that
process owns the clipboard, which its own exit need not show: an xclip -i
or wl-copy forks, and the process that owns the clipboard may claim it after
the one the shell waits for has ended. A watcher here is told by the
display server itself, on a connection of its own, each time the clipboard
gets a new owner, and keeps the moment (time.perf_counter_ns, the clock the
runs are timed by) on a thread of its own, which waits in recv and so costs
the timed commands nothing. The X and Wayland wire protocols are spoken
here directly: the machine has neither's Python binding, and each needs
only a handful of messages.
"""
import os
import socket
import struct
import threading
import time

BOUND = 10  # seconds: the display server's answers while setting up


class OwnerChanges:
    """The moments the clipboard got a new owner, kept from a thread."""

    def __init__(self):
        self._lock = threading.Lock()
        self._moments = []

    def note(self):
        moment = time.perf_counter_ns()
        with self._lock:
            self._moments.append(moment)

    def since(self, start):
        """The moments after START (perf_counter_ns), oldest first."""
        with self._lock:
            return [moment for moment in self._moments if moment > start]


class Stream:
    """Exact reads from a connected socket, each bounded while setting up."""

    def __init__(self, sock):
        self.sock = sock
        self.buffer = b""

    def read(self, size):
        while len(self.buffer) < size:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise EOFError("the display server closed the watcher's connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:size], self.buffer[size:]
        return data


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


class XOwnerWatch(OwnerChanges):
    """XFixes' SetSelectionOwner notices for CLIPBOARD on DISPLAY's root."""

    QUERY_EXTENSION, INTERN_ATOM = 98, 16
    XFIXES_QUERY_VERSION, XFIXES_SELECT_SELECTION_INPUT = 0, 2
    SET_SELECTION_OWNER_NOTIFY_MASK = 1

    def __init__(self, display):
        super().__init__()
        number = display.split(":", 1)[1].split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(BOUND)
        self.sock.connect("/tmp/.X11-unix/X" + number)
        self.stream = Stream(self.sock)
        root = self._set_up()
        _, self.xfixes, self.first_event = self._query_extension(b"XFIXES")
        self._send(struct.pack("<BBHII", self.xfixes, self.XFIXES_QUERY_VERSION, 3, 5, 0))
        self._reply()
        clipboard = self._intern(b"CLIPBOARD")
        self._send(struct.pack("<BBHIII", self.xfixes, self.XFIXES_SELECT_SELECTION_INPUT, 4, root, clipboard,
                               self.SET_SELECTION_OWNER_NOTIFY_MASK))
        # A round trip, so that the selection is watched once this returns.
        self._intern(b"CLIPBOARD")
        self.sock.settimeout(None)
        threading.Thread(target=self._watch, daemon=True).start()

    def _set_up(self):
        """The connection's set-up, without authorisation (the bench's own
        Xvfb asks none); returns the first screen's root window."""
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        status, _, _, _, length = struct.unpack("<BBHHH", self.stream.read(8))
        data = self.stream.read(length * 4)
        if status != 1:
            raise OSError("the X server refused the watcher: %r" % data)
        vendor_length, = struct.unpack_from("<H", data, 16)
        formats = data[21]
        screens = 32 + len(pad4(b"\0" * vendor_length)) + 8 * formats
        return struct.unpack_from("<I", data, screens)[0]

    def _send(self, request):
        self.sock.sendall(request)

    def _reply(self):
        """The next reply; events before it are of no interest yet."""
        while True:
            head = self.stream.read(32)
            if head[0] == 0:
                raise OSError("the X server answered the watcher with error %d" % head[1])
            if head[0] == 1:
                extra, = struct.unpack_from("<I", head, 4)
                return head + self.stream.read(extra * 4)

    def _query_extension(self, name):
        self._send(struct.pack("<BxHHxx", self.QUERY_EXTENSION, 2 + len(pad4(name)) // 4, len(name)) + pad4(name))
        present, major, first_event = struct.unpack_from("<BBB", self._reply(), 8)
        if not present:
            raise OSError("the X server has no %s" % name.decode())
        return present, major, first_event

    def _intern(self, name):
        self._send(struct.pack("<BBHHxx", self.INTERN_ATOM, 0, 2 + len(pad4(name)) // 4, len(name)) + pad4(name))
        return struct.unpack_from("<I", self._reply(), 8)[0]

    def _watch(self):
        try:
            while True:
                event = self.stream.read(32)
                if event[0] & 0x7F == self.first_event and event[1] == 0:
                    self.note()
        except (OSError, EOFError):
            pass  # the server has gone: the run is over


class WaylandOwnerWatch(OwnerChanges):
    """wlr data-control's selection events on the compositor of
    WAYLAND_DISPLAY (in XDG_RUNTIME_DIR), for its first seat."""

    DISPLAY, REGISTRY, SYNC_DONE, SEAT, MANAGER, DEVICE = 1, 2, 3, 4, 5, 6
    MANAGER_NAME = b"zwlr_data_control_manager_v1"

    def __init__(self):
        super().__init__()
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(BOUND)
        self.sock.connect(path)
        self.stream = Stream(self.sock)
        self.offers = set()
        self.selection_seen = threading.Event()
        self._send(self.DISPLAY, 1, struct.pack("<I", self.REGISTRY))  # get_registry
        self._send(self.DISPLAY, 0, struct.pack("<I", self.SYNC_DONE))  # sync
        globals_ = {}
        while True:
            sender, opcode, body = self._event()
            if sender == self.REGISTRY and opcode == 0:
                name, = struct.unpack_from("<I", body)
                interface, _ = self._string(body[4:])
                globals_.setdefault(interface, name)
            elif sender == self.SYNC_DONE:
                break
            elif sender == self.DISPLAY and opcode == 0:
                raise OSError("the compositor refused the watcher: %r" % body)
        if self.MANAGER_NAME not in globals_ or b"wl_seat" not in globals_:
            raise OSError("the compositor offers no wlr data-control or no seat")
        self._bind(globals_[b"wl_seat"], b"wl_seat", 1, self.SEAT)
        self._bind(globals_[self.MANAGER_NAME], self.MANAGER_NAME, 1, self.MANAGER)
        self._send(self.MANAGER, 1, struct.pack("<II", self.DEVICE, self.SEAT))  # get_data_device
        self.sock.settimeout(None)
        threading.Thread(target=self._watch, daemon=True).start()
        # The device tells the selection as it is at once.
        if not self.selection_seen.wait(BOUND):
            raise OSError("the compositor did not tell the watcher the selection")

    def _send(self, target, opcode, body):
        self.sock.sendall(struct.pack("<II", target, (8 + len(body)) << 16 | opcode) + body)

    def _bind(self, name, interface, version, new_id):
        text = pad4(interface + b"\0")
        self._send(self.REGISTRY, 0, struct.pack("<II", name, len(interface) + 1) + text
                   + struct.pack("<II", version, new_id))

    def _event(self):
        sender, size_opcode = struct.unpack("<II", self.stream.read(8))
        return sender, size_opcode & 0xFFFF, self.stream.read((size_opcode >> 16) - 8)

    @staticmethod
    def _string(data):
        length, = struct.unpack_from("<I", data)
        return data[4:4 + length - 1], data[4 + len(pad4(b"\0" * length)):]

    def _watch(self):
        try:
            while True:
                sender, opcode, body = self._event()
                if sender != self.DEVICE:
                    continue
                if opcode == 0:  # data_offer: an offer of the compositor's, told of before its selection
                    self.offers.add(struct.unpack_from("<I", body)[0])
                elif opcode == 1:  # selection
                    offer, = struct.unpack_from("<I", body)
                    if offer:
                        self.note()
                    self.selection_seen.set()
                    for old in self.offers - {offer}:
                        self._send(old, 1, b"")  # destroy: the compositor keeps none for the watcher
                    self.offers &= {offer}
        except (OSError, EOFError):
            pass  # the compositor has gone: the run is over
