#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "linux/wayland/data_control_globals.h"
#include "linux/wayland/reader_transfers.h"

namespace clipquote::wayland {

// Each type offered, in the order offered (readers that take the first
// text type they see get the best), with the bytes it gives.
using OfferedContent = std::vector<std::pair<std::string, std::string_view>>;

// A content this program offers as the clipboard's: each type with its
// bytes, handed to `transfers` for whoever pastes, until the compositor says
// another program has taken the clipboard.
class ClipboardSource {
 public:
  // `offered` (type: bytes) and `transfers` must live as long as this source.
  ClipboardSource(const DataControlGlobals& globals, const OfferedContent& offered, ReaderTransfers& transfers);
  ClipboardSource(const ClipboardSource&) = delete;
  ClipboardSource& operator=(const ClipboardSource&) = delete;
  ~ClipboardSource();

  wl_proxy* proxy() const { return source_; }
  const bool& cancelled() const { return cancelled_; }
  // Readers who ask from now on get nothing: their pipes close at once.
  void StopAnswering() { answering_ = false; }
  // Readers who ask for a text type from now on get watched transfers
  // (ReaderTransfers::Start).
  void WatchTextFromNow() { watchingText_ = true; }

 private:
  static void OnSend(void* data, wl_proxy*, const char* type, std::int32_t fd);
  static void OnCancelled(void* data, wl_proxy*);
  static constexpr SourceListener kListener{OnSend, OnCancelled};

  const OfferedContent& offered_;
  ReaderTransfers& transfers_;
  wl_proxy* source_;
  bool cancelled_ = false;
  bool answering_ = true;
  bool watchingText_ = false;
};

}  // namespace clipquote::wayland
