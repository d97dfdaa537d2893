#pragma once

#include <cstdint>

namespace clipquote {

// The process exit status, of the Windows program and of the Linux one, which
// gives the same status where the meaning is the same. Every failure but
// kWriteFailed and kRestoreFailed leaves the clipboard as it was; on Linux,
// kWriteFailed does too (the original's owner keeps serving it).
enum class ExitStatus : std::uint8_t {
  kSuccess = 0,        // quoted, or nothing to quote (no text, or an empty one)
  kInternalError = 1,  // an unexpected failure inside the program
  kClipboardBusy = 2,  // another program held the clipboard for a second, or its owner did not answer a read
  kReadFailed = 3,     // the text, or a format kept beside it, could not be read, or its owner did not make it in 25 s
  kTooLarge = 4,       // the quoted text would not fit in the address space
  kOutOfMemory = 5,    // memory for the quoted text could not be had
  kWriteFailed = 6,    // writing failed; the original text is back, without the other formats
  kRestoreFailed = 7,  // writing failed, and the original text could not go back with all its markers
  kNoWindow = 8,       // the clipboard owner window could not be created
  kNotEmptied = 9,     // the clipboard could not be emptied for writing: nothing was written
  kNoClipboard = 10,   // Linux: no desktop clipboard could be reached (no X display, no Wayland data-control)
  // Linux, and clipquote-paste.exe: another program copied during the press: its copy was kept
  kNewerCopy = 11,
  kNotPasted = 12,  // clipquote-paste: the quoted text was left on the clipboard, for a paste by hand
};

}  // namespace clipquote
