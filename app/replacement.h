#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/carried_formats.h"
#include "app/exit_status.h"
#include "app/global_memory.h"
#include "app/read_deadline.h"

namespace clipquote {

// The clipboard's text, locked in its own block: the view points into it.
struct ClipboardText {
  std::optional<GlobalLockGuard> lock;
  std::u16string_view text;
};

// The open clipboard's text, in `source`; an empty view when there is
// nothing to quote (no text, an empty block, an empty text). Filled in
// place, as Replacement is: a program that only quotes has no copy of
// either to make.
ExitStatus ReadText(ReadDeadline& deadline, ClipboardText& source) noexcept;

// Everything the replacement needs, and everything putting the original back
// would need, so that nothing is left to allocate once the clipboard has been
// emptied (which frees the text's block).
struct Replacement {
  GlobalBlock quoted;
  std::size_t quotedLength = 0;
  // Room for the original text: it is rebuilt from the quoted one only when
  // it has to go back.
  GlobalBlock roomForOriginal;
  CarriedFormats carried;
};

// The quoted text in a block of its own, the room for the original, and
// copies of the formats that go beside the text, from the open clipboard,
// in `replacement`.
ExitStatus PrepareReplacement(std::u16string_view text, std::u16string_view prefix, ReadDeadline& deadline,
                              Replacement& replacement) noexcept;

// Rebuilds the original text from the quoted one in the room set aside for it.
bool RebuildOriginal(Replacement& replacement, std::u16string_view prefix) noexcept;

// The rebuilt original text on the open, emptied clipboard; the caller puts
// the carried formats there first.
bool SetOriginalText(Replacement& replacement) noexcept;

// The quoted text and the carried formats in place of everything the open
// clipboard held, or the original back when that fails (kWriteFailed, or
// kRestoreFailed when not even that could be done).
ExitStatus Replace(Replacement& replacement, std::u16string_view prefix) noexcept;

}  // namespace clipquote
