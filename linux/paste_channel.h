#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "linux/paste_bound.h"
#include "linux/press_result.h"

namespace clipquote {

// What the press of clipquote-paste and its serving process tell each other
// once the serving process owns the clipboard: the press, that it sent the
// paste keys or why it sent none; the serving process, that the focused
// program is still taking the text, and at last whether it took it. One end
// of a socket pair each, closed with this object.
class PasteChannel {
 public:
  // Both ends, or none when no socket could be made.
  static std::optional<PasteChannel> Make();
  PasteChannel(PasteChannel&& other) noexcept;
  PasteChannel& operator=(PasteChannel&&) = delete;
  PasteChannel(const PasteChannel&) = delete;
  ~PasteChannel();

  // The serving process's end, which it is started with; the press closes
  // its own copy (CloseServingEnd) once it is. In the serving process,
  // which has no other, ServingSide forgets the press's end (closed with
  // the press's descriptors) without closing what may be another's now.
  int servingEnd() const { return servingEnd_; }
  void CloseServingEnd();
  void ServingSide() { pressEnd_ = -1; }

  // The press's words.
  void KeysSent();
  void NoKeys(std::string_view why);

  // The serving process's wait for them, until `deadline`: nothing when the
  // keys went, else why none went (also when the press said nothing in
  // time, or ended).
  std::optional<std::string> AwaitKeys(std::chrono::steady_clock::time_point deadline);

  // The serving process's words: the focused program took another part of
  // the text; and its result, after which it says nothing more.
  void StillTaking();
  void Taken();
  void NotTaken(ExitStatus status, std::string_view why);

  // The press's wait for the result: each word of the serving process's
  // gives it `bound` more, so that a large text is waited for as long as it
  // is taken. The serving process gone without a result, or silent for
  // `bound`, is a result too: kNotPasted.
  PressResult AwaitResult(std::chrono::milliseconds bound);

 private:
  PasteChannel(int pressEnd, int servingEnd) : pressEnd_(pressEnd), servingEnd_(servingEnd) {}

  int pressEnd_;
  int servingEnd_;
};

}  // namespace clipquote
