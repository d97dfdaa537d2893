#include "linux/x11/serve_targets.h"

#include <new>
#include <utility>

#include "linux/latin1_text.h"
#include "linux/password_manager_hint.h"

namespace clipquote::x11 {

namespace {

template <typename T>
std::string_view BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

// Overload resolution prefers this to the template, which would view the vector object itself
// instead of its elements.
std::string_view BytesOf(const std::vector<xcb_atom_t>& atoms) {
  return {reinterpret_cast<const char*>(atoms.data()), atoms.size() * sizeof(xcb_atom_t)};
}

}  // namespace

ServedTargets::ServedTargets(const ServeAtoms& atoms, ServedText served, xcb_timestamp_t ownedSince)
    : atoms_(atoms), served_(std::move(served)), ownedSince_(ownedSince) {
  Describe();
}

void ServedTargets::Describe() {
  // The text's own bytes under the UTF-8 targets, and TEXT, whose owner
  // chooses; STRING is Latin-1.
  std::vector<xcb_atom_t> carryingText = {atoms_.utf8String, atoms_.textPlainUtf8, XCB_ATOM_STRING, atoms_.text};
  if (served_.passwordHint) {
    carryingText.push_back(atoms_.passwordHint);
  }
  offered_ = {atoms_.targets, atoms_.timestamp, atoms_.multiple};
  offered_.insert(offered_.end(), carryingText.begin(), carryingText.end());
  toSave_.clear();
  if (!HintIsSecret(served_.passwordHint)) {
    toSave_ = std::move(carryingText);
  }
}

void ServedTargets::Remark(std::optional<std::string> hint) {
  served_.passwordHint = std::move(hint);
  Describe();
}

bool ServedTargets::CarriesText(xcb_atom_t type) const {
  return type == atoms_.utf8String || type == atoms_.textPlainUtf8 || type == XCB_ATOM_STRING;
}

std::optional<TargetAnswer> ServedTargets::AnswerFor(xcb_atom_t target) const {
  if (target == atoms_.utf8String || target == atoms_.text) {
    return TargetAnswer{atoms_.utf8String, 8, served_.text};
  }
  if (target == atoms_.textPlainUtf8) {
    return TargetAnswer{target, 8, served_.text};
  }
  if (target == XCB_ATOM_STRING) {
    const std::optional<std::string_view> latin1 = Latin1Text();
    return latin1 ? std::optional(TargetAnswer{target, 8, *latin1}) : std::nullopt;
  }
  if (target == atoms_.passwordHint && served_.passwordHint) {
    return TargetAnswer{target, 8, *served_.passwordHint};
  }
  if (target == atoms_.targets) {
    return TargetAnswer{XCB_ATOM_ATOM, 32, BytesOf(offered_)};
  }
  if (target == atoms_.timestamp) {
    return TargetAnswer{XCB_ATOM_INTEGER, 32, BytesOf(ownedSince_)};
  }
  return std::nullopt;
}

std::optional<std::string_view> ServedTargets::Latin1Text() const {
  if (latin1_) {
    return latin1_;
  }
  if (IsSameInLatin1(served_.text)) {
    return latin1_ = served_.text;
  }
  try {
    converted_ = Utf8ToLatin1(served_.text);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return latin1_ = converted_;
}

}  // namespace clipquote::x11
