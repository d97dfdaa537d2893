#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/serve_window.h"

namespace serve_test {

// An X client of the test's own, on DISPLAY: it tells the server's time,
// takes the clipboard as any program that copies does (serving nothing), and
// sees other clients go. Throws when it cannot connect.
class TestXClient {
 public:
  TestXClient();

  xcb_timestamp_t ServerTime();
  // Takes CLIPBOARD; whether the server says it owns it.
  bool TakeClipboard();
  // CLIPBOARD's owner, as the server says now (None for an empty clipboard).
  xcb_window_t ClipboardOwner();

  // The clipboard's targets named `targets`, asked for at once (MULTIPLE),
  // each into a property of its own: the bytes of each, or nothing for one
  // the owner could not give ("(no property)" for one it said it put, but
  // did not). Nothing at all when it refused the request.
  std::optional<std::vector<std::optional<std::string>>> ClipboardAsMultiple(const std::vector<std::string>& targets);

  struct Read {
    bool inPieces = false;  // INCR
    std::string bytes;
  };
  // The clipboard's `target`, read as a requestor does; when it comes in
  // pieces, `afterFirstPiece` is called once the first has come, and the
  // read goes on only when it says so. Throws when the owner refuses, or
  // does not go on within a bound.
  Read ReadClipboard(const std::string& target, const std::function<bool()>& afterFirstPiece = [] { return true; });

  // A window of this client's, which the server destroys as it closes the
  // connection, in the same step in which it frees the client's place: once
  // another client has seen it go, that place is free. (A window destroyed
  // by its own client's request goes before the server has even read of
  // the connection's end.)
  xcb_window_t window() const { return window_; }
  // Whether another client's `window` ended within `bound`.
  bool EndsWithin(xcb_window_t window, std::chrono::milliseconds bound);

 private:
  clipquote::x11::XDisplay display_;
  clipquote::x11::ServeAtoms atoms_{};
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace serve_test
