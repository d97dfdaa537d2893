#include "linux/x11/window_class.h"

#include <string_view>

namespace clipquote::x11 {

namespace {

// More than any toolkit nests its windows.
constexpr int kDeepestAncestor = 64;
// The most of WM_CLASS read, in 4-byte units: far more than two names take.
constexpr std::uint32_t kLongestClass = 256;

// WM_CLASS's two names, each ended by a NUL (the last one's may be missing).
WindowClass ClassNames(std::string_view value) {
  const std::size_t end = value.find('\0');
  if (end == std::string_view::npos) {
    return {std::string(value), ""};
  }
  std::string_view rest = value.substr(end + 1);
  return {std::string(value.substr(0, end)), std::string(rest.substr(0, rest.find('\0')))};
}

}  // namespace

std::optional<WindowClass> ClassOfWindow(xcb_connection_t* connection, xcb_window_t window,
                                         Clock::time_point deadline) {
  for (int depth = 0; depth < kDeepestAncestor && window != XCB_WINDOW_NONE; ++depth) {
    // Both asked at once: the parent is needed unless the class is there.
    const auto classCookie =
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kLongestClass);
    const auto treeCookie = xcb_query_tree(connection, window);
    const auto named = AwaitUntil<xcb_get_property_reply_t>(connection, classCookie, deadline);
    const auto tree = AwaitUntil<xcb_query_tree_reply_t>(connection, treeCookie, deadline);
    if (xcb_connection_has_error(connection)) {
      return std::nullopt;
    }
    if (named && named->type == XCB_ATOM_STRING && named->format == 8 &&
        xcb_get_property_value_length(named.get()) > 0) {
      return ClassNames({static_cast<const char*>(xcb_get_property_value(named.get())),
                         static_cast<std::size_t>(xcb_get_property_value_length(named.get()))});
    }
    // A window gone meanwhile has no parent to look at.
    if (!tree || tree->root == window) {
      break;
    }
    window = tree->parent;
  }
  return WindowClass{};
}

}  // namespace clipquote::x11
