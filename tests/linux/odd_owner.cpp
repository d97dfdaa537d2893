// odd_owner MODE [TEXT_FILE]: owns the X clipboard (CLIPBOARD) of DISPLAY
// and answers its readers in the way MODE says, well or badly, so that a
// test can see what a press makes of each owner. Its text is TEXT_FILE's
// bytes, "odd owner's text\n" without one.
//
// Says "ready" on standard output once it owns the clipboard. On SIGTERM it
// says "owner" or "not owner" (whether it still owned the clipboard), and
// "window gone" if it ever wrote into a requestor window that no longer
// existed (what ends an Xlib owner), then ends.
//
// Modes:
//   text             TARGETS and UTF8_STRING, answered at once; a text of
//                    over a megabyte in parts (INCR), as owners do
//   hint             as text, with x-kde-passwordManagerHint "secret"
//   hint-refused     offers the hint, refuses to give it
//   latin1           STRING only, the file's bytes as Latin-1
//   no-targets       refuses TARGETS, gives UTF8_STRING
//   image            TARGETS and image/png only
//   bad-targets      answers TARGETS with 8-bit units
//   wrong-type       answers UTF8_STRING with an image/png property
//   wrong-format     answers UTF8_STRING with 16-bit units
//   silent           never answers anything
//   silent-text      answers TARGETS, never the text
//   late             answers everything, 3 s late (ODD_OWNER_LATE_MS: as
//                    many milliseconds), and says "answered"
//                    once the server has each answer
//   slow-incr        sends the text in parts (INCR), one every 400 ms
//   unfinished-incr  sends one part, then no more, and lives on
//   paused-incr      sends one part, the next 3 s later, and says "answered"
//                    once the server has it
//   die-mid-incr     sends one part, then ends
//   huge-claim       announces 4 GB in parts, sends the text, ends the parts
//   stamped          as text; answers the text once the server's time has
//                    passed the request's, then says "asked at TIME" (the
//                    request's time)
//   copied-meanwhile asked for the text, first has another window of its
//                    own take the clipboard, at a time later than the
//                    request's, with "newer copy\n" (what it answers from
//                    then on), then answers with its text: a copy made by
//                    another program while a press reads
//   recopied         the same, the owner's own window taking the clipboard
//                    anew: the owner copying again while a press reads
//   short-claim      announces one part's size in parts, sends all the
//                    text (the size INCR announces is a lower bound)
//   one-property     the whole text in one property, however large (with
//                    BIG-REQUESTS, up to the server's largest request)
//   stop-server      answers TARGETS, then stops the X server (SIGSTOP to
//                    the process ODD_OWNER_SERVER_PID names) once it has
//                    sent the answer on
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linux/x11/serve_notify.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Free {
  void operator()(void* memory) const { std::free(memory); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

constexpr std::size_t kOddPartSize = 4096;
constexpr std::size_t kLargeText = std::size_t{1} << 20;
constexpr std::size_t kLargePartSize = std::size_t{64} << 10;
constexpr std::uint8_t kBadWindow = 3;

xcb_connection_t* connection;
xcb_window_t window;
std::string mode;
std::string text = "odd owner's text\n";
bool wroteIntoGoneWindow = false;
// Events that came while the server's time was asked for, handled next.
std::deque<Owned<xcb_generic_event_t>> pending;

xcb_atom_t Atom(const char* name) {
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  if (!reply) {
    std::fprintf(stderr, "odd_owner: cannot intern %s\n", name);
    std::exit(1);
  }
  return reply->atom;
}

xcb_atom_t clipboard, targets, utf8String, incr, hint, image, timestamp;

bool Is(std::string_view name) { return mode == name; }
bool InParts() {
  return Is("slow-incr") || Is("unfinished-incr") || Is("paused-incr") || Is("die-mid-incr") || Is("huge-claim") ||
         Is("short-claim") || (Is("text") && text.size() > kLargeText);
}
std::size_t PartSize() { return Is("text") ? kLargePartSize : kOddPartSize; }

std::vector<xcb_atom_t> OfferedTargets() {
  if (Is("image")) {
    return {targets, timestamp, image};
  }
  if (Is("latin1")) {
    return {targets, timestamp, XCB_ATOM_STRING};
  }
  if (Is("hint") || Is("hint-refused")) {
    return {targets, timestamp, utf8String, hint};
  }
  return {targets, timestamp, utf8String};
}

// One reader's transfer in parts: the next part goes once the reader deletes
// the property, and in slow-incr not before `due`.
struct PartsTransfer {
  xcb_window_t requestor;
  xcb_atom_t property;
  std::size_t sent = 0;
  int partsSent = 0;
  bool waitingForDelete = true;
  Clock::time_point due{};
};
std::optional<PartsTransfer> parts;

struct Delayed {
  xcb_selection_request_event_t request;
  Clock::time_point due;
};
std::deque<Delayed> delayed;

void Put(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, std::uint8_t format, std::string_view bytes) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, type, format,
                      static_cast<std::uint32_t>(bytes.size() / (format / 8)), bytes.data());
}

// The server's time now: the time of a change to a property of the owner's
// window. What other events come meanwhile waits in `pending`.
xcb_timestamp_t ServerTime() {
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
  for (;;) {
    Owned<xcb_generic_event_t> event(xcb_wait_for_event(connection));
    if (!event) {
      std::exit(1);
    }
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && change->window == window &&
        change->atom == XCB_ATOM_WM_NAME) {
      return change->time;
    }
    pending.push_back(std::move(event));
  }
}

// The server's first time later than `time`: what is newer than a request
// of that time, even on a server that answers within its millisecond.
xcb_timestamp_t ServerTimeAfter(xcb_timestamp_t time) {
  for (;;) {
    const xcb_timestamp_t now = ServerTime();
    if (now > time) {
      return now;
    }
  }
}

// What the server has sent and no one has handled yet; none when nothing is.
Owned<xcb_generic_event_t> NextQueuedEvent() {
  if (pending.empty()) {
    return Owned<xcb_generic_event_t>(xcb_poll_for_event(connection));
  }
  Owned<xcb_generic_event_t> event = std::move(pending.front());
  pending.pop_front();
  return event;
}

xcb_window_t copier = XCB_WINDOW_NONE;
bool copiedAnew = false;

// The clipboard copied anew, after the press's request for the text, by
// the copier (another window) or by the owner's own window; the new text is
// what is answered from then on. The request that was under way gets the
// text it asked for.
std::string CopyAnewAfter(const xcb_selection_request_event_t& request) {
  std::string asked = text;
  if ((Is("copied-meanwhile") || Is("recopied")) && !copiedAnew) {
    copiedAnew = true;
    xcb_set_selection_owner(connection, Is("recopied") ? window : copier, clipboard, ServerTimeAfter(request.time));
    text = "newer copy\n";
  }
  return asked;
}

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  clipquote::x11::NotifyRequestor(connection, request, property);
}

void StartParts(const xcb_selection_request_event_t& request) {
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
  const std::uint32_t claimed = Is("huge-claim")    ? 0xFFFFFFF0u
                                : Is("short-claim") ? static_cast<std::uint32_t>(PartSize())
                                                    : static_cast<std::uint32_t>(text.size());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr, 32, 1, &claimed);
  parts = PartsTransfer{request.requestor, request.property};
  Notify(request, request.property);
}

void SendNextPart() {
  PartsTransfer& transfer = *parts;
  if ((Is("unfinished-incr") || Is("die-mid-incr")) && transfer.partsSent == 1) {
    if (Is("die-mid-incr")) {
      xcb_flush(connection);
      _exit(0);
    }
    return;
  }
  const std::string_view part = std::string_view(text).substr(transfer.sent, PartSize());
  Put(transfer.requestor, transfer.property, utf8String, 8, part);
  transfer.sent += part.size();
  ++transfer.partsSent;
  transfer.waitingForDelete = true;
  if (part.empty()) {
    parts.reset();
  }
}

// Stops the X server once it has sent on what this owner wrote so far:
// whoever reads from it then meets a server that says nothing more.
void StopServer() {
  const char* server = std::getenv("ODD_OWNER_SERVER_PID");
  if (server == nullptr) {
    std::fprintf(stderr, "odd_owner: stop-server needs ODD_OWNER_SERVER_PID\n");
    std::exit(1);
  }
  xcb_flush(connection);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  kill(static_cast<pid_t>(std::stol(server)), SIGSTOP);
}

void Answer(const xcb_selection_request_event_t& request) {
  const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
  const std::vector<xcb_atom_t> offered = OfferedTargets();
  if (request.target == targets && !Is("no-targets")) {
    if (Is("bad-targets")) {
      Put(request.requestor, property, XCB_ATOM_ATOM, 8, "UTF8_STRING");
    } else {
      Put(request.requestor, property, XCB_ATOM_ATOM, 32,
          std::string_view(reinterpret_cast<const char*>(offered.data()), offered.size() * sizeof(xcb_atom_t)));
    }
  } else if (request.target == utf8String &&
             (Is("no-targets") || std::find(offered.begin(), offered.end(), utf8String) != offered.end())) {
    if (Is("silent-text")) {
      return;
    }
    if (InParts()) {
      StartParts(request);
      return;
    }
    if (Is("wrong-type")) {
      Put(request.requestor, property, image, 8, text);
    } else if (Is("wrong-format")) {
      Put(request.requestor, property, utf8String, 16, text.substr(0, text.size() & ~std::size_t{1}));
    } else if (Is("stamped")) {
      ServerTimeAfter(request.time);
      Put(request.requestor, property, utf8String, 8, text);
      Notify(request, property);
      std::printf("asked at %u\n", request.time);
      std::fflush(stdout);
      return;
    } else {
      Put(request.requestor, property, utf8String, 8, CopyAnewAfter(request));
    }
  } else if (request.target == XCB_ATOM_STRING && Is("latin1")) {
    Put(request.requestor, property, XCB_ATOM_STRING, 8, text);
  } else if (request.target == hint && Is("hint")) {
    Put(request.requestor, property, hint, 8, "secret");
  } else if (request.target == image && Is("image")) {
    Put(request.requestor, property, image, 8, "\x89PNG");
  } else {
    Notify(request, XCB_ATOM_NONE);
    return;
  }
  Notify(request, property);
  if (Is("stop-server") && request.target == targets) {
    StopServer();
  }
}

// How late the late owner answers.
std::chrono::milliseconds LateBy() {
  const char* named = std::getenv("ODD_OWNER_LATE_MS");
  return named != nullptr ? std::chrono::milliseconds(std::atoi(named)) : std::chrono::milliseconds(3s);
}

void OnRequest(const xcb_selection_request_event_t& request) {
  if (Is("silent")) {
    return;
  }
  if (Is("late")) {
    delayed.push_back({request, Clock::now() + LateBy()});
    return;
  }
  Answer(request);
}

void OnPropertyChange(const xcb_property_notify_event_t& change) {
  if (parts && change.window == parts->requestor && change.atom == parts->property &&
      change.state == XCB_PROPERTY_DELETE && parts->waitingForDelete) {
    parts->waitingForDelete = false;
    const bool pause = Is("paused-incr") && parts->partsSent == 1;
    parts->due = Clock::now() + (pause ? 3s : Is("slow-incr") ? 400ms : 0ms);
  }
}

// Said once the server has the answer, so that a test may ask next whether
// it went into a window that was gone.
void SayAnswered() {
  xcb_flush(connection);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  std::printf("answered\n");
  std::fflush(stdout);
}

// Whatever is due now: a late answer, the next part.
void DoWhatIsDue() {
  while (!delayed.empty() && delayed.front().due <= Clock::now()) {
    Answer(delayed.front().request);
    delayed.pop_front();
    SayAnswered();
  }
  if (parts && !parts->waitingForDelete && parts->due <= Clock::now()) {
    const bool resumed = Is("paused-incr") && parts->partsSent == 1;
    SendNextPart();
    if (resumed) {
      SayAnswered();
    }
  }
}

int MillisecondsToNextDue() {
  std::optional<Clock::time_point> next;
  if (!delayed.empty()) {
    next = delayed.front().due;
  }
  if (parts && !parts->waitingForDelete && (!next || parts->due < *next)) {
    next = parts->due;
  }
  if (!next) {
    return -1;
  }
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

void OnEvent(const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7F) {
    case 0:
      if (reinterpret_cast<const xcb_generic_error_t&>(event).error_code == kBadWindow) {
        wroteIntoGoneWindow = true;
      }
      break;
    case XCB_SELECTION_REQUEST:
      OnRequest(reinterpret_cast<const xcb_selection_request_event_t&>(event));
      break;
    case XCB_PROPERTY_NOTIFY:
      OnPropertyChange(reinterpret_cast<const xcb_property_notify_event_t&>(event));
      break;
    default:
      break;
  }
}

void Report() {
  const Owned<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
  // Errors of requests already answered arrive before this reply's end.
  while (const Owned<xcb_generic_event_t> event = NextQueuedEvent()) {
    OnEvent(*event);
  }
  std::printf("%s\n", owner && owner->owner == window ? "owner" : "not owner");
  if (wroteIntoGoneWindow) {
    std::printf("window gone\n");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: odd_owner MODE [TEXT_FILE]\n");
    return 1;
  }
  mode = argv[1];
  if (argc == 3) {
    std::ifstream file(argv[2], std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  sigprocmask(SIG_BLOCK, &terminate, nullptr);
  const int signals = signalfd(-1, &terminate, 0);

  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fprintf(stderr, "odd_owner: no X display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  window = xcb_generate_id(connection);
  const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    XCB_CW_EVENT_MASK, &events);
  clipboard = Atom("CLIPBOARD");
  targets = Atom("TARGETS");
  utf8String = Atom("UTF8_STRING");
  incr = Atom("INCR");
  hint = Atom("x-kde-passwordManagerHint");
  image = Atom("image/png");
  timestamp = Atom("TIMESTAMP");
  if (Is("copied-meanwhile")) {
    copier = xcb_generate_id(connection);
    xcb_create_window(connection, 0, copier, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                      nullptr);
  }
  xcb_set_selection_owner(connection, window, clipboard, ServerTime());
  xcb_flush(connection);
  std::printf("ready\n");
  std::fflush(stdout);

  pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {signals, POLLIN, 0}};
  for (;;) {
    while (const Owned<xcb_generic_event_t> event = NextQueuedEvent()) {
      OnEvent(*event);
    }
    if (xcb_connection_has_error(connection) != 0) {
      return 1;
    }
    DoWhatIsDue();
    xcb_flush(connection);
    poll(watched, 2, MillisecondsToNextDue());
    if (watched[1].revents != 0) {
      Report();
      return 0;
    }
  }
}
