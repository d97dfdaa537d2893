// The quoting of a Linux text part by part. A part that begins within a
// line (the last one ended in its midst) takes no prefix at its head: it
// goes on with that line up to its first LF, and from there on is quoted
// as a text of its own.
#include <cstring>
#include <limits>

#include "quoting/quoting.h"

namespace quoting {
namespace {

constexpr char kByteLineFeed = '\n';

// The bytes of `part` that go on with the line before it, up to and with
// its first LF; all of them when it has none.
std::size_t LineGoingOn(std::string_view part) noexcept {
  const void* lf = part.empty() ? nullptr : std::memchr(part.data(), kByteLineFeed, part.size());
  return lf == nullptr ? part.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - part.data()) + 1;
}

}  // namespace

std::optional<std::size_t> PartsQuoter::QuotedLength(std::string_view part) const noexcept {
  const std::size_t goingOn = atLineStart_ ? 0 : LineGoingOn(part);
  const std::string_view rest = part.substr(goingOn);
  if (rest.empty()) {
    return goingOn;
  }
  const std::optional<std::size_t> quoted = quoting::QuotedLength(rest, prefix_);
  if (!quoted || *quoted > std::numeric_limits<std::size_t>::max() - goingOn) {
    return std::nullopt;
  }
  return goingOn + *quoted;
}

void PartsQuoter::QuoteInPlace(char* part, std::size_t partLength, std::size_t quotedLength) noexcept {
  if (partLength == 0) {
    return;
  }
  const std::string_view bytes(part, partLength);
  // The line going on is where it belongs already; the last byte stays the
  // last.
  const std::size_t goingOn = atLineStart_ ? 0 : LineGoingOn(bytes);
  atLineStart_ = bytes.back() == kByteLineFeed;
  if (goingOn != partLength) {
    quoting::QuoteInPlace(part + goingOn, partLength - goingOn, quotedLength - goingOn, prefix_);
  }
}

}  // namespace quoting
