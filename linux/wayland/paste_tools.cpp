#include "linux/wayland/paste_tools.h"

namespace clipquote::wayland {

std::unique_ptr<PasteTools> PasteTools::Prepare(const ClipboardConnection& connection, Deadline deadline) {
  WaylandDisplay& display = *connection.display;
  std::unique_ptr<PasteTools> tools(new PasteTools(display));
  tools->globals_ = PasteGlobals::List(display, deadline);
  if (!tools->globals_) {
    tools->whyNot_ = "the Wayland compositor did not list its globals";
    return tools;
  }
  wl_proxy* toplevels = tools->globals_->BindToplevelManager();
  if (toplevels == nullptr) {
    tools->whyNot_ = "the Wayland compositor tells no program which window has the focus (no foreign-toplevel)";
    return tools;
  }
  tools->toplevels_ = std::make_unique<ToplevelList>(toplevels);
  wl_proxy* keyboards = tools->globals_->BindKeyboardManager();
  if (keyboards == nullptr) {
    tools->whyNot_ = "the Wayland compositor lets no program type into a window (no virtual keyboard)";
    return tools;
  }
  tools->keyboard_ = VirtualKeyboard::Make(keyboards, connection.globals->seat());
  if (!tools->keyboard_) {
    tools->whyNot_ = "no keymap could be made for the paste keys";
    return tools;
  }
  // Every window is named, with its state, before this answer.
  if (!display.RoundTrip(deadline)) {
    tools->whyNot_ = "the Wayland compositor did not name its windows";
    return tools;
  }
  tools->focused_ = tools->toplevels_->Activated();
  if (tools->focused_ == nullptr) {
    tools->whyNot_ = "no window has the focus";
  }
  return tools;
}

PasteTools::~PasteTools() {
  if (keysAhead_ != nullptr) {
    wl_callback_destroy(keysAhead_);
  }
}

const std::string& PasteTools::focusedAppId() const {
  static const std::string kNone;
  return focused_ != nullptr ? focused_->appId() : kNone;
}

bool PasteTools::StillFocused() const { return focused_ != nullptr && toplevels_->Activated() == focused_; }

void PasteTools::OnKeysAhead(void* data, wl_callback*, std::uint32_t) {
  static_cast<ClipboardSource*>(data)->WatchTextFromNow();
}

// The compositor answers the sync just ahead of the keys, then takes the
// keys, as one run through this client's requests of one flush, with no
// other client's between: a transfer asked for after that answer was asked
// for after the keys, and one asked for before it was not the paste (a
// reader asks only once the keys have reached it).
bool PasteTools::SendKeys(PasteKeys keys, ClipboardSource& source, Deadline deadline) {
  keysAhead_ = wl_display_sync(display_.get());
  if (keysAhead_ == nullptr) {
    return false;
  }
  wl_callback_add_listener(keysAhead_, &kKeysAhead, &source);
  keyboard_->Type(keys);
  return display_.Flush(deadline);
}

void PasteTools::Release(Deadline deadline) {
  if (toplevels_) {
    static_cast<void>(toplevels_->Stop(display_, deadline));
  }
  focused_ = nullptr;
  toplevels_.reset();
  keyboard_.reset();
  if (keysAhead_ != nullptr) {
    wl_callback_destroy(keysAhead_);
    keysAhead_ = nullptr;
  }
  globals_.reset();
}

}  // namespace clipquote::wayland
