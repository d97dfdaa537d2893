/*
 * Puts exact formats and bytes on the clipboard, copies them back out, and occupies the clipboard
 * from other threads. Set, Read and OfferedFormats each work inside a Session, which keeps the
 * clipboard open under a temporary window for just that call. Put does the writing for both Set
 * and LiveOwner, and needs the clipboard open already. Holder and LiveOwner each start a thread
 * that signals an event when it is done with its setup; their constructors wait for it, so a test
 * goes on only once the clipboard is in the wanted state.
 */
#include "tests/support/test_clipboard.h"

#include <cstring>
#include <stdexcept>

namespace testing_clipboard {
namespace {

[[noreturn]] void Fail(const char* what) {
  std::string message = what;
  message += " failed, error ";
  message += std::to_string(GetLastError());
  throw std::runtime_error(message);
}

// The formats listed give a handle to a graphics object, contain one, or are drawn by their owner,
// so there are no plain bytes to copy and compare.
bool HasMemoryBlock(UINT id) {
  switch (id) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
    case CF_OWNERDISPLAY:
      return false;
    default:
      return true;
  }
}

HWND MessageWindow() {
  HWND window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window == nullptr) {
    Fail("CreateWindowExW");
  }
  return window;
}

// Opens the clipboard for `window`, trying for five seconds.
bool Open(HWND window) {
  // 500 pauses of 10 ms make up the five seconds; the 501st failed attempt gives up.
  for (int attempt = 0; !OpenClipboard(window); ++attempt) {
    if (attempt == 500) {
      return false;
    }
    Sleep(10);
  }
  return true;
}

// Replaces what the open clipboard holds with exactly these formats and bytes.
void Put(const Contents& contents) {
  // Besides freeing the old data, this makes the window that opened the clipboard its owner, so it
  // has to come before any SetClipboardData.
  if (!EmptyClipboard()) {
    Fail("EmptyClipboard");
  }
  for (const Format& format : contents) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, format.bytes.size());
    if (block == nullptr) {
      Fail("GlobalAlloc");
    }
    // A movable block of size 0 has no memory to lock, so an empty format goes up without a copy.
    if (!format.bytes.empty()) {
      void* data = GlobalLock(block);
      std::memcpy(data, format.bytes.data(), format.bytes.size());
      GlobalUnlock(block);
    }
    // Once this succeeds the system owns the block and it must not be freed here; only after a
    // failure is it still ours.
    if (SetClipboardData(format.id, block) == nullptr) {
      GlobalFree(block);
      Fail("SetClipboardData");
    }
  }
}

// Opens the clipboard with a message-only window of the calling thread, as
// the owner that SetClipboardData needs.
class Session {
 public:
  Session() : window_(MessageWindow()) {
    // A constructor that throws gets no destructor call, so the window is destroyed here.
    if (!Open(window_)) {
      DestroyWindow(window_);
      Fail("OpenClipboard");
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    CloseClipboard();
    DestroyWindow(window_);
  }
  HWND window() const { return window_; }

 private:
  HWND window_;
};

}  // namespace

std::vector<std::uint8_t> TextBlock(std::u16string_view text) {
  // One unit more than the text, left zero as the NUL: "ab" gives the 6 bytes 61 00 62 00 00 00.
  std::vector<std::uint8_t> bytes((text.size() + 1) * sizeof(char16_t), 0);
  std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
  return bytes;
}

std::vector<std::uint8_t> LocaleBlock(LCID locale) {
  std::vector<std::uint8_t> bytes(sizeof locale);
  std::memcpy(bytes.data(), &locale, sizeof locale);
  return bytes;
}

UINT HtmlFormat() { return RegisteredFormat(L"HTML Format"); }

// Registering a name that exists already returns its existing id, so the tests and the program
// they run agree on the number.
UINT RegisteredFormat(const wchar_t* name) {
  const UINT id = RegisterClipboardFormatW(name);
  if (id == 0) {
    Fail("RegisterClipboardFormatW");
  }
  return id;
}

const Contents& PrivacyMarkers() {
  // Built on the first call, because the ids are known only once the names are registered.
  static const Contents kMarkers = {
      {RegisteredFormat(L"ExcludeClipboardContentFromMonitorProcessing"), {1, 0, 0, 0}},
      {RegisteredFormat(L"CanIncludeInClipboardHistory"), {0, 0, 0, 0}},
      {RegisteredFormat(L"CanUploadToCloudClipboard"), {0, 0, 0, 0}},
      {RegisteredFormat(L"Clipboard Viewer Ignore"), {'x'}},
  };
  return kMarkers;
}

void Set(const Contents& contents) {
  Session session;
  Put(contents);
}

void SetText(std::u16string_view text) { Set({{CF_UNICODETEXT, TextBlock(text)}}); }

std::vector<UINT> OfferedFormats() {
  Session session;
  std::vector<UINT> ids;
  for (UINT id = EnumClipboardFormats(0); id != 0; id = EnumClipboardFormats(id)) {
    ids.push_back(id);
  }
  return ids;
}

Contents Read() {
  Session session;
  Contents contents;
  // Starting from 0, each id leads to the next until 0 comes back. Formats the system can derive
  // from those present, such as CF_TEXT from CF_UNICODETEXT, are listed too.
  for (UINT id = EnumClipboardFormats(0); id != 0; id = EnumClipboardFormats(id)) {
    Format format{id, {}};
    if (HasMemoryBlock(id)) {
      // Asking for the data makes an owner with delayed rendering produce it now. The block stays
      // the clipboard's, so its bytes are copied and it is not freed. If any step fails, the
      // format is still listed, without bytes.
      if (HANDLE block = GetClipboardData(id)) {
        const SIZE_T size = GlobalSize(block);
        if (const void* data = size == 0 ? nullptr : GlobalLock(block)) {
          const auto* first = static_cast<const std::uint8_t*>(data);
          format.bytes.assign(first, first + size);
          GlobalUnlock(block);
        }
      }
    }
    contents.push_back(std::move(format));
  }
  return contents;
}

std::optional<std::u16string> ReadText() {
  for (const Format& format : Read()) {
    if (format.id == CF_UNICODETEXT) {
      // An odd last byte is dropped: 5 bytes make 2 units. Without a NUL, find gives npos and
      // substr keeps the whole text.
      std::u16string text(format.bytes.size() / 2, u'\0');
      std::memcpy(text.data(), format.bytes.data(), text.size() * 2);
      return text.substr(0, text.find(u'\0'));
    }
  }
  return std::nullopt;
}

std::vector<UINT> FormatIds(const Contents& contents) {
  std::vector<UINT> ids;
  for (const Format& format : contents) {
    ids.push_back(format.id);
  }
  return ids;
}

std::map<UINT, std::vector<std::uint8_t>> ById(const Contents& contents) {
  std::map<UINT, std::vector<std::uint8_t>> formats;
  for (const Format& format : contents) {
    // If an id occurs twice, the later bytes replace the earlier ones.
    formats[format.id] = format.bytes;
  }
  return formats;
}

std::string FormatName(UINT id) {
  switch (id) {
    case CF_TEXT:
      return "CF_TEXT";
    case CF_OEMTEXT:
      return "CF_OEMTEXT";
    case CF_UNICODETEXT:
      return "CF_UNICODETEXT";
    case CF_LOCALE:
      return "CF_LOCALE";
    default:
      break;
  }
  wchar_t name[256] = {};
  const int length = GetClipboardFormatNameW(id, name, 256);
  if (length <= 0) {
    return std::to_string(id);
  }
  // Registered names are ASCII.
  return std::string(name, name + length);
}

std::string Describe(const Contents& contents) {
  std::string out;
  for (const Format& format : contents) {
    out += '[';
    out += FormatName(format.id);
    out += ": ";
    out += std::to_string(format.bytes.size());
    out += " bytes] ";
  }
  return out.empty() ? "(empty clipboard)" : out;
}

Holder::Holder(DWORD milliseconds)
    : milliseconds_(milliseconds),
      opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      letGo_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (opened_ == nullptr || letGo_ == nullptr) {
    Fail("CreateEventW");
  }
  // The thread reads the events and the time through this object, so they are set before it
  // starts.
  thread_ = CreateThread(nullptr, 0, &Holder::Hold, this, 0, nullptr);
  // Generous: on a small, busy machine a new thread's window can be slow.
  if (thread_ == nullptr || WaitForSingleObject(opened_, 60000) != WAIT_OBJECT_0) {
    Fail("holding the clipboard");
  }
}

Holder::~Holder() {
  // Without an earlier LetGo this blocks until the time is up. The events are closed only after
  // the thread that uses them has ended.
  Wait();
  CloseHandle(letGo_);
  CloseHandle(opened_);
}

void Holder::Wait() {
  if (thread_ != nullptr) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    // Makes a further call do nothing, so the destructor can follow LetGo or Wait.
    thread_ = nullptr;
  }
}

void Holder::LetGo() {
  SetEvent(letGo_);
  Wait();
}

DWORD WINAPI Holder::Hold(void* self) {
  auto* holder = static_cast<Holder*>(self);
  Session session;
  SetEvent(holder->opened_);
  // Ends at LetGo's event or when the time runs out, whichever is first. The Session closes the
  // clipboard on return, before the thread ends, which is what Wait relies on.
  WaitForSingleObject(holder->letGo_, holder->milliseconds_);
  return 0;
}

LiveOwner::LiveOwner(const Contents& contents)
    : contents_(contents), ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (ready_ == nullptr) {
    Fail("CreateEventW");
  }
  thread_ = CreateThread(nullptr, 0, &LiveOwner::Serve, this, 0, &threadId_);
  // Generous, as for the holder.
  if (thread_ == nullptr || WaitForSingleObject(ready_, 60000) != WAIT_OBJECT_0 || !owning_) {
    Stop();
    CloseHandle(ready_);
    Fail("owning the clipboard from another thread");
  }
}

LiveOwner::~LiveOwner() {
  Stop();
  CloseHandle(ready_);
}

void LiveOwner::Stop() {
  if (thread_ != nullptr) {
    // WM_QUIT makes GetMessageW return 0, which ends the loop in Serve; a thread that never became
    // owner skips that loop anyway.
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
}

DWORD WINAPI LiveOwner::Serve(void* self) {
  auto* owner = static_cast<LiveOwner*>(self);
  HWND window = nullptr;
  try {
    window = MessageWindow();
    if (Open(window)) {
      Put(owner->contents_);
      owner->owning_ = CloseClipboard() != FALSE;
    }
  } catch (const std::exception&) {
    // An exception must not leave the thread function. Put may have thrown with the clipboard
    // still open, so it is closed here; owning_ stays false and the constructor reports the
    // failure.
    CloseClipboard();
  }
  // The message queue is there before Stop() can post to it: the window made it.
  SetEvent(owner->ready_);
  MSG message;
  while (owner->owning_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  // The window lives as long as the loop, since destroying it would leave the clipboard without an
  // owner.
  if (window != nullptr) {
    DestroyWindow(window);
  }
  return 0;
}

}  // namespace testing_clipboard
