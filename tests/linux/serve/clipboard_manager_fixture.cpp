// clipboard_manager_fixture saves|refuses|asks-then-refuses|pretends: a
// clipboard manager as
// desktops run one. It owns CLIPBOARD_MANAGER ("ready"); asked to save
// targets (SAVE_TARGETS) it converts each of them from the clipboard, one by
// one, then takes the clipboard and serves what it got, and says it saved
// them ("saved" and the number of targets). Told "refuses", it answers every
// such request with a refusal ("refused") instead; told "asks-then-refuses",
// it converts every target as one that saves does, then refuses all the same
// ("asked, refused"), as a manager that could not keep them. Told "pretends", it
// answers that it saved them, having taken none ("pretended"), as the X
// window manager of wlroots desktops (sway) does on their Xwayland.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "linux/x11/serve_atoms.h"
#include "linux/x11/serve_connection.h"
#include "linux/x11/serve_notify.h"
#include "linux/x11/serve_window.h"

namespace {

using namespace clipquote::x11;

// Bounds each single wait for the server or the clipboard's owner, not a whole save.
constexpr auto kBound = std::chrono::seconds(10);

// One converted value, with the type and the bits per item (8, 16 or 32) its owner gave it, so
// that it can be served again unchanged.
struct Kept {
  xcb_atom_t type;
  std::uint8_t format;
  std::string bytes;
};

// Standard output is a pipe when a test reads it, and so fully buffered: without the flush the
// line would not arrive while the fixture runs on.
void Say(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
}

class Manager {
 public:
  Manager(XDisplay display, const ServeAtoms& atoms, xcb_atom_t landing)
      : display_(std::move(display)),
        connection_(display_.connection.get()),
        atoms_(atoms),
        landing_(landing),
        window_(connection_, display_.root) {}

  // The server ignores a request whose time is older than the selection's last change, and sends
  // no error for it. So the owner is read back, and only this window's id counts as success.
  bool Own(xcb_atom_t selection) {
    const auto time = window_.ServerTime(atoms_.timestampProperty, Clock::now() + kBound);
    xcb_set_selection_owner(connection_, window_.id(), selection, time.value_or(XCB_CURRENT_TIME));
    const auto owner = AwaitUntil<xcb_get_selection_owner_reply_t>(
        connection_, xcb_get_selection_owner(connection_, selection), Clock::now() + kBound);
    return owner && owner->owner == window_.id();
  }

  enum class Mode { kSaves, kRefuses, kAsksThenRefuses, kPretends };

  void Run(Mode mode) {
    while (const auto event = NextEventUntil(connection_, Clock::now() + std::chrono::hours(1))) {
      if (EventKind(*event) != XCB_SELECTION_REQUEST) {
        continue;
      }
      const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(*event);
      if (request.selection == atoms_.clipboardManager && request.target == atoms_.saveTargets) {
        if (mode == Mode::kPretends) {
          Notify(request, request.property);
          Say("pretended");
          continue;
        }
        if (mode == Mode::kAsksThenRefuses) {
          const bool asked = Save(ListedTargets(request), request.time);
          Notify(request, XCB_ATOM_NONE);
          Say(asked ? "asked, refused" : "could not ask");
          continue;
        }
        const bool saved = mode == Mode::kSaves && Save(ListedTargets(request), request.time) && Own(atoms_.clipboard);
        Notify(request, saved ? request.property : xcb_atom_t{XCB_ATOM_NONE});
        Say(saved ? "saved " + std::to_string(kept_.size()) : "refused");
      } else if (request.selection == atoms_.clipboard) {
        Notify(request, Answer(request) ? request.property : xcb_atom_t{XCB_ATOM_NONE});
      } else {
        Notify(request, XCB_ATOM_NONE);
      }
    }
  }

 private:
  std::vector<xcb_atom_t> ListedTargets(const xcb_selection_request_event_t& request) {
    // The requestor left the atoms it wants saved in its own property. The length limit counts
    // 32-bit units, so at most 1024 atoms are read.
    const auto list = AwaitUntil<xcb_get_property_reply_t>(
        connection_, xcb_get_property(connection_, 0, request.requestor, request.property, XCB_ATOM_ATOM, 0, 1024),
        Clock::now() + kBound);
    if (!list || list->format != 32) {
      return {};
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    // The value's length is in bytes: 12 bytes are 3 atoms.
    return {atoms, atoms + xcb_get_property_value_length(list.get()) / 4};
  }

  // All or nothing: one target that fails makes the whole save fail, and an empty list counts as a
  // failure too.
  bool Save(const std::vector<xcb_atom_t>& targets, xcb_timestamp_t time) {
    for (const xcb_atom_t target : targets) {
      std::optional<Kept> kept = Convert(target, time);
      if (!kept) {
        return false;
      }
      kept_[target] = std::move(*kept);
    }
    return !targets.empty();
  }

  // One target of the clipboard, converted into the landing property (no
  // INCR: the test's texts are small).
  std::optional<Kept> Convert(xcb_atom_t target, xcb_timestamp_t time) {
    xcb_convert_selection(connection_, window_.id(), atoms_.clipboard, target, landing_, time);
    while (const auto event = NextEventUntil(connection_, Clock::now() + kBound)) {
      if (EventKind(*event) != XCB_SELECTION_NOTIFY) {
        continue;
      }
      const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
      if (notify.target != target || notify.property == XCB_ATOM_NONE) {
        return std::nullopt;
      }
      // The 1 deletes the property once it is read whole, which leaves the landing place free for
      // the next target. The limit is in 4-byte units, so 1 << 24 allows 64 MiB.
      const auto value = AwaitUntil<xcb_get_property_reply_t>(
          connection_, xcb_get_property(connection_, 1, window_.id(), landing_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
          Clock::now() + kBound);
      if (!value || value->type == atoms_.incr) {
        return std::nullopt;
      }
      const auto* bytes = static_cast<const char*>(xcb_get_property_value(value.get()));
      return Kept{value->type, value->format,
                  std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(value.get())))};
    }
    return std::nullopt;
  }

  bool Answer(const xcb_selection_request_event_t& request) {
    if (request.target == atoms_.targets) {
      std::vector<xcb_atom_t> targets = {atoms_.targets};
      for (const auto& [target, kept] : kept_) {
        targets.push_back(target);
      }
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                          static_cast<std::uint32_t>(targets.size()), targets.data());
      return true;
    }
    const auto kept = kept_.find(request.target);
    if (kept == kept_.end()) {
      return false;
    }
    xcb_change_property(
        connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, kept->second.type, kept->second.format,
        static_cast<std::uint32_t>(kept->second.bytes.size() / (kept->second.format / 8)), kept->second.bytes.data());
    return true;
  }

  // Answers, and waits until the server has sent the answer on, so that
  // what the test does after hearing of it comes after it.
  void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    NotifyRequestor(connection_, request, property);
    // The server handles a connection's requests in order, so the reply to this otherwise unneeded
    // one shows that the notification was processed.
    AwaitUntil<xcb_get_input_focus_reply_t>(connection_, xcb_get_input_focus(connection_), Clock::now() + kBound);
  }

  // Declared first, as members are built in this order and destroyed in reverse: the window is
  // made after the connection is there and goes before it closes.
  XDisplay display_;
  xcb_connection_t* connection_;
  ServeAtoms atoms_;
  xcb_atom_t landing_;
  OwnWindow window_;
  // Keyed by target, so a target listed twice is kept, and counted in "saved", once.
  std::map<xcb_atom_t, Kept> kept_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "saves" && mode != "refuses" && mode != "asks-then-refuses" && mode != "pretends") {
    return 1;
  }
  std::expected<XDisplay, std::string> display = ConnectToDisplay(Clock::now() + kBound);
  if (!display) {
    return 1;
  }
  xcb_connection_t* connection = display->connection.get();
  const std::optional<ServeAtoms> atoms = InternServeAtoms(connection, Clock::now() + kBound);
  const std::optional<xcb_atom_t> landing = InternAtom(connection, "CLIPBOARD_MANAGER_FIXTURE", Clock::now() + kBound);
  if (!atoms || !landing) {
    return 1;
  }
  Manager manager(std::move(*display), *atoms, *landing);
  if (!manager.Own(atoms->clipboardManager)) {
    return 1;
  }
  Say("ready");
  manager.Run(mode == "saves"               ? Manager::Mode::kSaves
              : mode == "refuses"           ? Manager::Mode::kRefuses
              : mode == "asks-then-refuses" ? Manager::Mode::kAsksThenRefuses
                                            : Manager::Mode::kPretends);
}
