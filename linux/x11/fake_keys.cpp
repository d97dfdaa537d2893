/*
 * Turns a paste shortcut into XTest key events, working from the server's own keyboard state.
 * SendPasteKeys asks for the keyboard map, the modifier map and the keys now down, and KeyboardMap
 * turns each keysym of KeysymsOf into a keycode. Nothing is faked until every keysym has a
 * keycode, so a failed lookup leaves the keyboard as it was. Then held modifiers are released, the
 * keys pressed, and the same keys released, in that order on one connection.
 */
#include "linux/x11/fake_keys.h"

#include <xcb/xtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace clipquote::x11 {

namespace {

using Keysym = std::uint32_t;
constexpr Keysym kControlL = 0xffe3;
constexpr Keysym kShiftL = 0xffe1;
constexpr Keysym kInsert = 0xff63;
constexpr Keysym kLowerV = 0x0076;

// The keysyms to press, modifiers first, for `keys`.
std::vector<Keysym> KeysymsOf(PasteKeys keys) {
  switch (keys) {
    case PasteKeys::kCtrlV:
      return {kControlL, kLowerV};
    case PasteKeys::kCtrlShiftV:
      return {kControlL, kShiftL, kLowerV};
    case PasteKeys::kShiftInsert:
      return {kShiftL, kInsert};
  }
  return {};
}

// The keyboard's map: the keysyms of each keycode from the first.
struct KeyboardMap {
  xcb_keycode_t first = 0;
  // The table is flat: entry i belongs to keycode first + i / perKeycode, and i % perKeycode is
  // its column, 0 being the unshifted one.
  std::uint8_t perKeycode = 0;
  std::vector<Keysym> keysyms;

  // The keycode that types `keysym` unshifted where one does, else any that
  // has it.
  std::optional<xcb_keycode_t> KeycodeOf(Keysym keysym) const {
    std::optional<xcb_keycode_t> shifted;
    // A zero perKeycode ends the loop before it can divide by it. With first 8 and perKeycode 7,
    // entry 15 is keycode 10, column 1: kept as a fallback while the search for a column 0 goes
    // on.
    for (std::size_t i = 0; perKeycode != 0 && i < keysyms.size(); ++i) {
      if (keysyms[i] == keysym) {
        const auto keycode = static_cast<xcb_keycode_t>(first + i / perKeycode);
        if (i % perKeycode == 0) {
          return keycode;
        }
        shifted = shifted ? shifted : keycode;
      }
    }
    return shifted;
  }
};

void Fake(xcb_connection_t* connection, std::uint8_t type, xcb_keycode_t keycode) {
  // In a fake key event the time is a delay, and XCB_CURRENT_TIME is 0: no delay.
  xcb_test_fake_input(connection, type, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

// Whether keycode `keycode` is down in QueryKeymap's bits.
bool IsDown(std::span<const std::uint8_t, 32> keymap, xcb_keycode_t keycode) {
  // One bit per keycode, lowest first: keycode 37 is bit 5 of byte 4.
  return (keymap[keycode / 8] >> (keycode % 8) & 1) != 0;
}

}  // namespace

void PrefetchFakeKeys(xcb_connection_t* connection) { xcb_prefetch_extension_data(connection, &xcb_test_id); }

std::expected<void, std::string> SendPasteKeys(xcb_connection_t* connection, PasteKeys keys,
                                               Clock::time_point deadline) {
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
  if (xtest == nullptr || xtest->present == 0) {
    return std::unexpected("the X server has no XTest, through which the paste keys go");
  }
  const xcb_setup_t* setup = xcb_get_setup(connection);
  // All three requests go out before the first wait, so they share a round trip, and the one
  // deadline bounds the waits together.
  const auto mapCookie = xcb_get_keyboard_mapping(
      connection, setup->min_keycode, static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1));
  const auto modifiersCookie = xcb_get_modifier_mapping(connection);
  const auto heldCookie = xcb_query_keymap(connection);
  const auto map = AwaitUntil<xcb_get_keyboard_mapping_reply_t>(connection, mapCookie, deadline);
  const auto modifiers = AwaitUntil<xcb_get_modifier_mapping_reply_t>(connection, modifiersCookie, deadline);
  const auto held = AwaitUntil<xcb_query_keymap_reply_t>(connection, heldCookie, deadline);
  if (!map || !modifiers || !held) {
    return std::unexpected("the X server did not answer");
  }
  const Keysym* keysyms = xcb_get_keyboard_mapping_keysyms(map.get());
  const KeyboardMap keyboard{setup->min_keycode,
                             map->keysyms_per_keycode,
                             {keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(map.get())}};
  std::vector<xcb_keycode_t> pressed;
  for (const Keysym keysym : KeysymsOf(keys)) {
    const std::optional<xcb_keycode_t> keycode = keyboard.KeycodeOf(keysym);
    if (!keycode) {
      return std::unexpected("the keyboard's map has no key for the paste keys");
    }
    pressed.push_back(*keycode);
  }
  const std::span<const std::uint8_t, 32> keymap(held->keys);
  const xcb_keycode_t* modifierKeys = xcb_get_modifier_mapping_keycodes(modifiers.get());
  for (int i = 0; i < xcb_get_modifier_mapping_keycodes_length(modifiers.get()); ++i) {
    // Zero marks an unused slot in the modifier map, not a key.
    if (modifierKeys[i] != 0 && IsDown(keymap, modifierKeys[i])) {
      Fake(connection, XCB_KEY_RELEASE, modifierKeys[i]);
    }
  }
  for (const xcb_keycode_t keycode : pressed) {
    Fake(connection, XCB_KEY_PRESS, keycode);
  }
  // Released in reverse, so the modifiers stay down until the key they modify is up.
  for (auto keycode = pressed.rbegin(); keycode != pressed.rend(); ++keycode) {
    Fake(connection, XCB_KEY_RELEASE, *keycode);
  }
  // Handled in order: once a later request is answered, every key went.
  if (!AwaitUntil<xcb_get_input_focus_reply_t>(connection, xcb_get_input_focus(connection), deadline)) {
    return std::unexpected("the X server did not answer");
  }
  return {};
}

}  // namespace clipquote::x11
