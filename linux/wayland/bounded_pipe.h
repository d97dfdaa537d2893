#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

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

// Told of each part of another program's output as it comes, never empty,
// just read onto the end of the bytes read into, from `start`: it may
// change the bytes from there on (quote them over themselves). False when
// it has no room for that, which ends the reading (kNoMemory).
using PartRead = std::function<bool(std::size_t start)>;

// Reads `fd` to its end into `bytes`, exactly as they come, part by part,
// each part as much as the pipe held, and tells `read` of each part when it
// is given. The waits are bounds on the writer, never on the amount: the
// first bytes (or the end of an empty output) within `firstBytes`, then
// each next bytes within `progress` of the last.
ReadEnd ReadToEnd(int fd, GrowingBytes& bytes, std::chrono::milliseconds firstBytes, std::chrono::milliseconds progress,
                  const PartRead& read = nullptr);

// Whether `fd`'s reads and writes now return at once, for a wait bounded
// by poll.
bool MakeNonBlocking(int fd);

}  // namespace clipquote::wayland
