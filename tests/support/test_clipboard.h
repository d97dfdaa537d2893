#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_clipboard {

// One format on the clipboard and the bytes of its memory block, as far as
// GlobalSize reaches. Formats whose data is no memory block (bitmaps,
// metafiles) are listed without bytes.
struct Format {
  UINT id = 0;
  std::vector<std::uint8_t> bytes;
  bool operator==(const Format&) const = default;
};
using Contents = std::vector<Format>;

// The bytes of a CF_UNICODETEXT block holding `text` and its NUL.
std::vector<std::uint8_t> TextBlock(std::u16string_view text);
std::vector<std::uint8_t> LocaleBlock(LCID locale);
UINT HtmlFormat();
// The id of the registered format of that name.
UINT RegisteredFormat(const wchar_t* name);
// The four privacy markers, with the data a password manager or a private
// window puts there: any data for the first and last, a DWORD 0 ("no") for
// CanIncludeInClipboardHistory and CanUploadToCloudClipboard.
const Contents& PrivacyMarkers();

// Replaces the clipboard's contents with exactly these formats and bytes.
void Set(const Contents& contents);
void SetText(std::u16string_view text);
// Everything the clipboard holds now, in its own order.
Contents Read();
// The formats the clipboard offers, in its own order, read without asking
// for their data: an owner that makes its data on request is not asked.
std::vector<UINT> OfferedFormats();
// The CF_UNICODETEXT up to its NUL; nullopt when there is none.
std::optional<std::u16string> ReadText();
std::vector<UINT> FormatIds(const Contents& contents);
// Each format's bytes by its id, for comparing contents whose order may differ.
std::map<UINT, std::vector<std::uint8_t>> ById(const Contents& contents);
// CF_UNICODETEXT, CF_LOCALE, a registered format's name, or the id.
std::string FormatName(UINT id);
std::string Describe(const Contents& contents);

// Holds the clipboard open from another thread, with a window of its own as
// Wine requires to keep other programs out, until the time is up or it is
// let go.
class Holder {
 public:
  explicit Holder(DWORD milliseconds);
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder();
  // Waits until the time is up and the clipboard is closed.
  void Wait();
  // Closes the clipboard now, and waits until it is closed.
  void LetGo();

 private:
  static DWORD WINAPI Hold(void* self);
  DWORD milliseconds_;
  HANDLE opened_;
  HANDLE letGo_;
  HANDLE thread_;
};

// Puts contents on the clipboard from a window of a thread of its own, which
// stays the clipboard's owner and handles its messages until this object
// goes, as the program that copied a text does.
class LiveOwner {
 public:
  explicit LiveOwner(const Contents& contents);
  LiveOwner(const LiveOwner&) = delete;
  LiveOwner& operator=(const LiveOwner&) = delete;
  ~LiveOwner();

 private:
  static DWORD WINAPI Serve(void* self);
  void Stop();
  const Contents contents_;
  HANDLE ready_;
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
  bool owning_ = false;
};

}  // namespace testing_clipboard
