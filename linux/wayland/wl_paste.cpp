/*
 * Reads the Wayland clipboard through wl-paste, one run to list the types and another to fetch the
 * text. Both runs follow the same order: start the program, read its output to the end within a
 * bound, then collect its exit status. The output has to be drained first, because a program
 * blocked on a full pipe would not exit. A failure at any step becomes a PressResult that the
 * caller can pass on.
 */
#include "linux/wayland/wl_paste.h"

#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/offered_types.h"
#include "linux/wayland/started_program.h"
#include "linux/wayland/tool_bounds.h"

namespace clipquote::wayland {
namespace {

// wl-paste's words for a clipboard that holds nothing.
constexpr std::string_view kNothingCopied = "No selection";

// Errors get a pipe here, unlike in ServeText, because their wording tells an empty clipboard from
// a failure and goes into the failure message.
std::expected<StartedProgram, PressResult> StartWlPaste(std::vector<std::string> argv) {
  auto started = StartedProgram::Start(argv, {.input = false, .output = true, .errors = true});
  if (!started) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, started.error()));
  }
  return std::move(*started);
}

// wl-paste's end once its output has ended: kReadFailed, with what it said,
// unless it succeeded.
std::expected<void, PressResult> EndOf(StartedProgram& paste, std::string_view what) {
  const std::optional<int> status = paste.WaitForExit(kToolEndBound);
  // No status means the wait ran out, so there is no exit code to report; a nonzero status is
  // reported together with wl-paste's own words.
  if (!status) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, std::string(what) + ": wl-paste did not end"));
  }
  if (*status != 0) {
    return std::unexpected(Failed(ExitStatus::kReadFailed, std::string(what) + ": wl-paste ended with status " +
                                                               std::to_string(*status) + ": " + paste.ErrorsSoFar()));
  }
  return {};
}

}  // namespace

std::expected<ClipboardListing, PressResult> ListClipboard() {
  // Taken before the program starts, so `took` covers wl-paste's start as well as the compositor's
  // answer.
  const auto started = std::chrono::steady_clock::now();
  auto paste = StartWlPaste({"wl-paste", "--list-types"});
  if (!paste) {
    return std::unexpected(paste.error());
  }
  std::string listing;
  const ReadEnd end = ReadToEnd(paste->output(), listing, kToolEndBound, kToolEndBound);
  if (end != ReadEnd::kEnded) {
    return std::unexpected(Failed(ExitStatus::kClipboardBusy,
                                  "the compositor did not list the clipboard's types: nothing quoted, the clipboard left as it was"));
  }
  // An empty clipboard is no failure, though wl-paste ends as for one.
  if (listing.empty() && paste->WaitForExit(kToolEndBound) == 1 && paste->ErrorsSoFar() == kNothingCopied) {
    // The wait comes before the comparison, so wl-paste has ended by the time its errors are read.
    // Any other status or wording goes on to EndOf, which fails unless the status is 0.
    return ClipboardListing{{}, std::chrono::steady_clock::now() - started};
  }
  if (auto ended = EndOf(*paste, "the clipboard's types could not be listed"); !ended) {
    return std::unexpected(ended.error());
  }
  return ClipboardListing{OfferedTypes(listing), std::chrono::steady_clock::now() - started};
}

std::expected<std::string, PressResult> ReadClipboardText(const std::string& type,
                                                          std::chrono::milliseconds firstBytes) {
  // Without --no-newline wl-paste may add a line end of its own, and the bytes would no longer be
  // exactly the owner's.
  auto paste = StartWlPaste({"wl-paste", "--no-newline", "--type", type});
  if (!paste) {
    return std::unexpected(paste.error());
  }
  std::string text;
  switch (ReadToEnd(paste->output(), text, firstBytes, kOwnerProgressBound)) {
    case ReadEnd::kEnded:
      break;
    case ReadEnd::kNoFirstBytes:
      return std::unexpected(Failed(ExitStatus::kClipboardBusy,
                                    "the Wayland clipboard's owner did not send its text within a second: nothing "
                                    "quoted, the clipboard left as it was"));
    case ReadEnd::kStalled:
      return std::unexpected(Failed(ExitStatus::kReadFailed,
                                    "the Wayland clipboard's owner stopped sending its text midway: nothing quoted, the "
                                    "clipboard left as it was"));
    case ReadEnd::kNoMemory:
      return std::unexpected(Failed(ExitStatus::kOutOfMemory, "no memory for the clipboard's text: nothing quoted"));
    case ReadEnd::kFailed:
      return std::unexpected(Failed(ExitStatus::kReadFailed, "the clipboard's text could not be read from wl-paste"));
  }
  // The end of the output does not prove the text whole, since a wl-paste that fails midway closes
  // its pipe as well. The text is returned only once the status is known to be 0.
  if (auto ended = EndOf(*paste, "the clipboard's text could not be read"); !ended) {
    return std::unexpected(ended.error());
  }
  return text;
}

}  // namespace clipquote::wayland
