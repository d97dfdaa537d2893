#include "linux/wayland/wl_copy.h"

#include "linux/wayland/bounded_pipe.h"
#include "linux/wayland/started_program.h"
#include "linux/wayland/tool_bounds.h"

namespace clipquote::wayland {

PressResult ServeText(std::string_view text) {
  // One text type named: wl-copy offers the text under the other usual text
  // types too (text/plain, UTF8_STRING, STRING, TEXT).
  // Its standard error is not a pipe: the wl-copy left serving keeps it, and
  // would die of a write into a pipe that nobody reads any more.
  auto copy = StartedProgram::Start({"wl-copy", "--type", "text/plain;charset=utf-8"},
                                    {.input = true, .output = false, .errors = false});
  if (!copy) {
    return Failed(ExitStatus::kWriteFailed, copy.error() + ": the clipboard left as it was");
  }
  if (!WriteAll(copy->input(), text, kOwnerProgressBound)) {
    return Failed(ExitStatus::kWriteFailed, "wl-copy did not take the quoted text: the clipboard left as it was");
  }
  copy->CloseInput();
  // wl-copy leaves a process of its own serving the text, and ends once
  // the compositor has made it the clipboard's owner.
  const std::optional<int> status = copy->WaitForExit(kToolEndBound);
  if (status != 0) {
    return Failed(ExitStatus::kWriteFailed,
                  status ? "wl-copy failed with status " + std::to_string(*status) + ": the clipboard left as it was"
                         : "wl-copy did not set the clipboard: the clipboard left as it was");
  }
  return Succeeded();
}

}  // namespace clipquote::wayland
