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

void PartsQuoter::Quote(std::string_view part, char* out) noexcept {
  if (part.empty()) {
    return;
  }
  const std::size_t goingOn = atLineStart_ ? 0 : LineGoingOn(part);
  if (goingOn != 0) {
    std::memcpy(out, part.data(), goingOn);
  }
  const std::string_view rest = part.substr(goingOn);
  if (!rest.empty()) {
    WriteQuoted(rest, prefix_, out + goingOn);
  }
  atLineStart_ = part.back() == kByteLineFeed;
}

}  // namespace quoting
