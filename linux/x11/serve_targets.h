#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linux/x11/serve_atoms.h"
#include "linux/x11/served_text.h"

namespace clipquote::x11 {

// A target's answer: the bytes to put in the requestor's property, of that
// type and format (8 or 32), viewed in what ServedTargets holds.
struct TargetAnswer {
  xcb_atom_t type;
  std::uint8_t format;
  std::string_view bytes;
};

// What the serving process offers: the text under each text target, the
// password manager's hint when the press was given one, and the targets
// that describe the selection (TARGETS, TIMESTAMP, MULTIPLE).
class ServedTargets {
 public:
  ServedTargets(const ServeAtoms& atoms, ServedText served, xcb_timestamp_t ownedSince);

  // The answer for `target`; nothing for a target not offered, and for
  // MULTIPLE, which names several (the transfer answers it). Its bytes stay
  // as long as this does.
  std::optional<TargetAnswer> AnswerFor(xcb_atom_t target) const;

  // What a clipboard manager is asked to keep: every target that carries
  // data of the text's own; nothing for a password manager's secret, which
  // a manager would keep beyond the secret's lifetime.
  const std::vector<xcb_atom_t>& ToSave() const { return toSave_; }

  // The text served with `hint` beside it from now on, in place of the
  // hint it had (none for none), and saved as a text with it is.
  void Remark(std::optional<std::string> hint);

  // Whether `type` is one the text goes as.
  bool CarriesText(xcb_atom_t type) const;

 private:
  ServeAtoms atoms_;
  ServedText served_;
  std::uint32_t ownedSince_;
  std::vector<xcb_atom_t> toSave_;
  std::vector<xcb_atom_t> offered_;
  // The text as STRING, made when first asked for: most readers never ask,
  // and a large text would be converted, and held twice, for nothing. An
  // ASCII text is its own.
  mutable std::optional<std::string_view> latin1_;
  mutable std::string converted_;

  // The targets offered and saved, after the hint.
  void Describe();

  // Nothing when there is no memory to convert it: STRING is then refused,
  // and the rest is served as before.
  std::optional<std::string_view> Latin1Text() const;
};

}  // namespace clipquote::x11
