// x11-owner-answers MILLISECONDS: whether the X clipboard's owner answers.
//
// A Linux program of the desktop presses (script/lib/x11-session), not a
// Windows one: it asks the owner of the CLIPBOARD selection of DISPLAY which
// targets it offers, and waits at most MILLISECONDS for the answer, counted
// from the request, so that only the owner's time is bounded. Exits 0 when
// the owner answers (a refusal is an answer) or the clipboard has no owner,
// 2 when the owner did not answer in time, 1 when it could not ask.
//
// An owner that is stopped, not dead, answers the request once it goes on,
// into the window named in it. A window is destroyed with the connection that
// made it, and an owner that answers into a destroyed window gets an X error,
// which ends xclip and every program that leaves errors to Xlib's default.
// So the window of a request that got no answer is kept after the end
// (RetainTemporary) and named on the root window; the next run that hears an
// answer, or finds no owner, frees the windows kept so: by then the owner that
// was asked has answered, for it handles requests in order, or it owns the
// clipboard no more.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

namespace {

constexpr int kAnswered = 0;
constexpr int kCannotAsk = 1;
constexpr int kNoAnswer = 2;
constexpr char kKeptName[] = "CLIPQUOTE_UNANSWERED_REQUESTORS";

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayConnection = std::unique_ptr<Display, DisplayCloser>;

struct XFreer {
  void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreer>;

// Windows kept by an earlier run may be gone (a server that reset): freeing
// them must not end this run on an X error.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// Frees the windows of earlier unanswered requests and forgets them, read
// and deleted in one request, so that one that a run beside this one names
// meanwhile stays.
void FreeKeptRequestors(Display* display, Window root, Atom kept) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* raw = nullptr;
  if (XGetWindowProperty(display, root, kept, 0, 1L << 16, True, AnyPropertyType, &type, &format, &count, &left,
                         &raw) != Success) {
    return;
  }
  const XData data(raw);
  if (data && type == XA_WINDOW && format == 32) {
    // Xlib hands 32-bit items as longs.
    for (const unsigned long window : std::span(reinterpret_cast<const unsigned long*>(data.get()), count)) {
      XKillClient(display, window);
    }
  }
  XSync(display, False);
}

// Waits for the owner's SelectionNotify to WINDOW, BOUND at most.
bool WaitForAnswer(Display* display, Window window, std::chrono::milliseconds bound) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + bound;
  pollfd connection{XConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == window) {
        return true;
      }
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) {
      return false;
    }
    poll(&connection, 1, static_cast<int>(left));
  }
}

bool ParseMilliseconds(std::string_view text, std::chrono::milliseconds& bound) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    return false;
  }
  bound = std::chrono::milliseconds(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::chrono::milliseconds bound{};
  if (argc != 2 || !ParseMilliseconds(argv[1], bound)) {
    std::fputs("usage: x11-owner-answers MILLISECONDS\n", stderr);
    return kCannotAsk;
  }
  XSetErrorHandler(IgnoreError);
  const DisplayConnection display(XOpenDisplay(nullptr));
  if (!display) {
    std::fputs("x11-owner-answers: cannot open the X display\n", stderr);
    return kCannotAsk;
  }
  const Window root = DefaultRootWindow(display.get());
  const Atom clipboard = XInternAtom(display.get(), "CLIPBOARD", False);
  const Atom kept = XInternAtom(display.get(), kKeptName, False);
  if (XGetSelectionOwner(display.get(), clipboard) == None) {
    FreeKeptRequestors(display.get(), root, kept);
    return kAnswered;
  }
  const Window window = XCreateSimpleWindow(display.get(), root, 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display.get(), clipboard, XInternAtom(display.get(), "TARGETS", False),
                    XInternAtom(display.get(), "CLIPQUOTE_TARGETS", False), window, CurrentTime);
  XFlush(display.get());
  if (WaitForAnswer(display.get(), window, bound)) {
    FreeKeptRequestors(display.get(), root, kept);
    return kAnswered;
  }
  XSetCloseDownMode(display.get(), RetainTemporary);
  const unsigned long named = window;
  XChangeProperty(display.get(), root, kept, XA_WINDOW, 32, PropModeAppend,
                  reinterpret_cast<const unsigned char*>(&named), 1);
  return kNoAnswer;
}
