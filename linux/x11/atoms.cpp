/*
 * Asks the X server for the number of each atom in a table that pairs a name with the field it
 * fills. The requests all go out before the first reply is awaited, so the wait does not grow with
 * each name.
 */
#include "linux/x11/atoms.h"

#include <array>
#include <string_view>

#include "linux/x11/xcb_owned.h"

namespace clipquote::x11 {
namespace {

// A new atom needs a field in Atoms and a row in the table below; the loops and the cookie array
// take their size from the table.
struct NamedAtom {
  std::string_view name;
  xcb_atom_t Atoms::*member;
};

constexpr std::array kNamedAtoms{
    NamedAtom{"CLIPBOARD", &Atoms::clipboard},
    NamedAtom{"TARGETS", &Atoms::targets},
    NamedAtom{"TIMESTAMP", &Atoms::timestamp},
    NamedAtom{"MULTIPLE", &Atoms::multiple},
    NamedAtom{"INCR", &Atoms::incr},
    NamedAtom{"UTF8_STRING", &Atoms::utf8String},
    NamedAtom{"text/plain;charset=utf-8", &Atoms::textPlainUtf8},
    NamedAtom{"TEXT", &Atoms::text},
    NamedAtom{"x-kde-passwordManagerHint", &Atoms::passwordHint},
    NamedAtom{"CLIPBOARD_MANAGER", &Atoms::clipboardManager},
    NamedAtom{"SAVE_TARGETS", &Atoms::saveTargets},
    NamedAtom{"CLIPQUOTE_TRANSFER", &Atoms::transfer},
};

}  // namespace

std::expected<Atoms, PressResult> InternAtoms(xcb_connection_t* connection) {
  std::array<xcb_intern_atom_cookie_t, kNamedAtoms.size()> cookies{};
  for (std::size_t i = 0; i < kNamedAtoms.size(); ++i) {
    // The 0 has the server create a name it does not know yet, so a name no program has used still
    // gets an atom.
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kNamedAtoms[i].name.size()),
                                 kNamedAtoms[i].name.data());
  }
  Atoms atoms;
  bool allInterned = true;
  for (std::size_t i = 0; i < kNamedAtoms.size(); ++i) {
    // Every reply is taken, so none is left queued in the connection.
    const XcbOwned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    if (reply) {
      atoms.*kNamedAtoms[i].member = reply->atom;
    } else {
      allInterned = false;
    }
  }
  // One missing reply fails the whole set, so a caller never receives Atoms with a listed field
  // still at XCB_ATOM_NONE.
  if (!allInterned) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, "the X server did not name the clipboard's atoms"));
  }
  return atoms;
}

}  // namespace clipquote::x11
