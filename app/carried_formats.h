#pragma once

#include <array>
#include <cstddef>
#include <expected>

#include "app/exit_status.h"
#include "app/global_memory.h"
#include "app/privacy_markers.h"
#include "app/read_deadline.h"
#include "app/win32.h"

namespace clipquote {

// The clipboard formats that say something about the text rather than hold
// another copy of it: how to read it (CF_LOCALE), and whether clipboard
// history, cloud sync and clipboard viewers may keep it (the markers that
// password managers and private browser windows set on a copied secret).
// They go back beside the quoted text byte for byte, whatever their size,
// so a quoted secret stays as private as it was. One that was not there is
// never added.
class CarriedFormats {
 public:
  // The locale and every privacy marker.
  static constexpr std::size_t kMaxFormats = kMarkerNames.size() + 1;

  // Copies each such format on the open clipboard into a block of our own.
  static std::expected<CarriedFormats, ExitStatus> Copy(ReadDeadline& deadline) noexcept;

  // Puts every copy that is still ours on the clipboard, which the caller
  // has emptied; one that does not go stays ours, for another try. True
  // when every privacy marker is on the clipboard (AllMarkersSet): what a
  // text needs beside it, where the locale is only its language tag.
  bool SetAll() noexcept;

 private:
  // Whether every privacy marker that was copied is on the clipboard now.
  bool AllMarkersSet() const noexcept;

  struct Format {
    UINT id = 0;
    GlobalBlock block;
  };
  std::array<Format, kMaxFormats> formats_;
  std::size_t count_ = 0;
};

}  // namespace clipquote
