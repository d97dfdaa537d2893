#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "linux/growing_bytes.h"

namespace clipquote::wayland {

// How reading another program's output to its end went.
enum class ReadEnd {
  kEnded,         // all of it, up to its end
  kNoFirstBytes,  // nothing came, and no end, within the first bound
  kStalled,       // it began, then nothing more came within the progress bound
  kFailed,        // reading failed
  kNoMemory,      // memory for the bytes ran out
};

// Takes each part of another program's output as it comes, never empty;
// false when it has no room for it, which ends the reading (kNoMemory).
using PartTaker = std::function<bool(std::string_view part)>;

// Reads `fd` to its end, handing `take` the bytes exactly as they come,
// part by part, each part as much as the pipe held. The waits are bounds on
// the writer, never on the amount: the first bytes (or the end of an empty
// output) within `firstBytes`, then each next bytes within `progress` of
// the last.
ReadEnd ReadToEnd(int fd, const PartTaker& take, std::chrono::milliseconds firstBytes,
                  std::chrono::milliseconds progress);
// As above, all of the output into `bytes`.
ReadEnd ReadToEnd(int fd, GrowingBytes& bytes, std::chrono::milliseconds firstBytes,
                  std::chrono::milliseconds progress);

// Whether `fd`'s reads and writes now return at once, for a wait bounded
// by poll.
bool MakeNonBlocking(int fd);

}  // namespace clipquote::wayland
