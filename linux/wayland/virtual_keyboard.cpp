#include "linux/wayland/virtual_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <ranges>

#include "linux/wayland/owned_fd.h"
#include "linux/wayland/paste_keymap.h"
#include "linux/wayland/virtual_keyboard_protocol.h"

namespace clipquote::wayland {
namespace {

// The keymap in a file of its own in memory, with the NUL that ends it, as
// the compositor maps it; none when it could not be made.
OwnedFd KeymapFile(std::string_view keymap) {
  OwnedFd file(::memfd_create("clipquote-paste-keymap", MFD_CLOEXEC));
  if (!file) {
    return file;
  }
  const std::string_view whole(keymap.data(), keymap.size() + 1);
  std::size_t written = 0;
  while (written < whole.size()) {
    const ssize_t put = ::write(file.get(), whole.data() + written, whole.size() - written);
    if (put <= 0) {
      return OwnedFd();
    }
    written += static_cast<std::size_t>(put);
  }
  return file;
}

// A key's time, in milliseconds of an arbitrary base, as a keyboard's are.
std::uint32_t Now() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::Make(wl_proxy* manager, wl_seat* seat) {
  const std::string_view keymap = PasteKeymap();
  const OwnedFd file = KeymapFile(keymap);
  if (!file) {
    wl_proxy_destroy(manager);
    return nullptr;
  }
  auto* keyboard = wl_proxy_marshal_flags(manager, kCreateVirtualKeyboard, kVirtualKeyboard.keyboard,
                                          wl_proxy_get_version(manager), 0, seat, nullptr);
  // The manager has no request that destroys it; its proxy here goes.
  wl_proxy_destroy(manager);
  if (keyboard == nullptr) {
    return nullptr;
  }
  // libwayland sends a duplicate of the file: this one closes here.
  wl_proxy_marshal_flags(keyboard, kKeymap, nullptr, wl_proxy_get_version(keyboard), 0, kKeymapFormatXkbV1, file.get(),
                         static_cast<std::uint32_t>(keymap.size() + 1));
  return std::unique_ptr<VirtualKeyboard>(new VirtualKeyboard(keyboard));
}

VirtualKeyboard::~VirtualKeyboard() {
  wl_proxy_marshal_flags(keyboard_, kDestroyKeyboard, nullptr, wl_proxy_get_version(keyboard_),
                         WL_MARSHAL_FLAG_DESTROY);
}

void VirtualKeyboard::Key(std::uint32_t code, std::uint32_t state) {
  wl_proxy_marshal_flags(keyboard_, kKey, nullptr, wl_proxy_get_version(keyboard_), 0, Now(), code, state);
}

void VirtualKeyboard::Modifiers(std::uint32_t depressed) {
  wl_proxy_marshal_flags(keyboard_, kModifiers, nullptr, wl_proxy_get_version(keyboard_), 0, depressed, 0U, 0U, 0U);
}

// The modifiers said outright beside each modifier key: a compositor that
// keeps a keyboard's modifiers by its keys alone, and one that takes them
// from the modifiers request alone, see the same.
void VirtualKeyboard::Type(PasteKeys keys) {
  const std::span<const PasteKey> sequence = PasteKeySequence(keys);
  std::uint32_t held = 0;
  Modifiers(held);
  for (const PasteKey& key : sequence) {
    Key(key.code, kKeyPressed);
    if (key.modifier != 0) {
      Modifiers(held |= key.modifier);
    }
  }
  for (const PasteKey& key : std::views::reverse(sequence)) {
    Key(key.code, kKeyReleased);
    if (key.modifier != 0) {
      Modifiers(held &= ~key.modifier);
    }
  }
}

}  // namespace clipquote::wayland
