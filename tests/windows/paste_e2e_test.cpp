// Presses clipquote-paste.exe with a window of this program focused: an edit
// control, as the program a user pastes into, on Wine's clipboard. The text
// is read back from the window, never from the clipboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

namespace {

namespace cb = testing_clipboard;
namespace process = testing_process;
using clipquote::ExitStatus;

DWORD Status(ExitStatus status) { return static_cast<DWORD>(status); }

// What the clipboard offered when the edit control pasted: the formats the
// quoted text had beside it while the paste took it.
std::vector<UINT> formatsAtPaste;
WNDPROC editProc = nullptr;

LRESULT CALLBACK WatchPaste(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PASTE) {
    formatsAtPaste = cb::OfferedFormats();
  }
  return CallWindowProcW(editProc, window, message, wParam, lParam);
}

// A top-level window, focused, that holds an edit control (or, made with
// `takesPaste` false, only a static text, which takes no paste).
class FocusedWindow {
 public:
  explicit FocusedWindow(bool takesPaste = true) {
    top_ = CreateWindowExW(0, L"STATIC", L"paste here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    if (top_ == nullptr) {
      ADD_FAILURE() << "CreateWindowExW failed: " << GetLastError();
      return;
    }
    focus_ = top_;
    if (takesPaste) {
      focus_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 400, 300,
                               top_, nullptr, nullptr, nullptr);
      editProc =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(focus_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPaste)));
    }
    SetForegroundWindow(top_);
    SetFocus(focus_);
    Pump(100);
    EXPECT_EQ(GetForegroundWindow(), top_);
  }
  FocusedWindow(const FocusedWindow&) = delete;
  FocusedWindow& operator=(const FocusedWindow&) = delete;
  ~FocusedWindow() {
    if (top_ != nullptr) {
      DestroyWindow(top_);
    }
  }

  std::u16string Text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(focus_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(focus_, text.data(), static_cast<int>(text.size()))));
    return std::u16string(text.begin(), text.end());
  }

  // Handles this thread's messages, the paste among them, for `milliseconds`.
  static void Pump(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      DispatchWaiting();
    }
  }

  static void DispatchWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

 private:
  HWND top_ = nullptr;
  HWND focus_ = nullptr;
};

std::wstring PasteCommandLine(const std::wstring& argumentText) {
  std::wstring commandLine = L"\"" + process::BesideThisProgram(L"clipquote-paste.exe") + L"\"";
  return argumentText.empty() ? commandLine : commandLine + L" " + argumentText;
}

// Presses clipquote-paste.exe `presses` times at once and handles this
// thread's messages until every one has ended; their statuses.
std::vector<DWORD> Press(const std::wstring& argumentText = L"", int presses = 1) {
  std::vector<std::unique_ptr<process::ChildProcess>> running;
  for (int i = 0; i < presses; ++i) {
    running.push_back(std::make_unique<process::ChildProcess>(process::BesideThisProgram(L"clipquote-paste.exe"),
                                                              PasteCommandLine(argumentText)));
  }
  std::vector<DWORD> statuses;
  for (const auto& press : running) {
    // Far above what a press may take (its waits on other programs are
    // bounded by seconds), so that only a press that hangs fails here.
    const ULONGLONG end = GetTickCount64() + 120000;
    HANDLE handle = press->handle();
    while (MsgWaitForMultipleObjects(1, &handle, FALSE, 1000, QS_ALLINPUT) != WAIT_OBJECT_0 && GetTickCount64() < end) {
      FocusedWindow::DispatchWaiting();
    }
    FocusedWindow::DispatchWaiting();
    statuses.push_back(press->ExitCode());
  }
  return statuses;
}

bool Offers(const std::vector<UINT>& formats, UINT id) {
  for (const UINT format : formats) {
    if (format == id) {
      return true;
    }
  }
  return false;
}

bool IsDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

void HoldKeys(std::initializer_list<WORD> keys, bool up) {
  std::vector<INPUT> events;
  for (const WORD key : keys) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    events.push_back(event);
  }
  ASSERT_EQ(SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)), events.size());
  FocusedWindow::Pump(100);
}

cb::Contents WithLocaleAndMarkers(std::u16string_view text) {
  constexpr LCID kJapanese = 0x0411;
  cb::Contents contents = {{CF_UNICODETEXT, cb::TextBlock(text)}, {CF_LOCALE, cb::LocaleBlock(kJapanese)}};
  for (const cb::Format& marker : cb::PrivacyMarkers()) {
    contents.push_back(marker);
  }
  return contents;
}

struct PasteCase {
  const char* name;
  std::wstring argumentText;
  cb::Contents clipboard;
  std::u16string pasted;
};

TEST(Paste, PutsTheQuotedTextInTheFocusedWindowAndGivesTheOriginalBack) {
  const std::vector<PasteCase> cases = {
      {"default prefix", L"", {{CF_UNICODETEXT, cb::TextBlock(u"a\r\nb\r\n")}}, u">a\r\n>b\r\n"},
      {"several words",
       L"Alice wrote: ",
       {{CF_UNICODETEXT, cb::TextBlock(u"hi\r\nthere")}},
       u"Alice wrote: hi\r\nAlice wrote: there"},
      {"a secret with its locale", L"> ", WithLocaleAndMarkers(u"pass\r\nword"), u"> pass\r\n> word"},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FocusedWindow window;
    cb::Set(c.clipboard);
    const cb::Contents before = cb::Read();
    formatsAtPaste.clear();
    EXPECT_EQ(Press(c.argumentText), std::vector<DWORD>{Status(ExitStatus::kSuccess)});
    EXPECT_EQ(window.Text(), c.pasted);
    const cb::Contents after = cb::Read();
    EXPECT_EQ(cb::ById(after), cb::ById(before)) << cb::Describe(before) << " became " << cb::Describe(after);
    // While it was pasted, the quoted text was marked to stay out of
    // clipboard histories, whatever the original had.
    for (const cb::Format& marker : cb::PrivacyMarkers()) {
      EXPECT_TRUE(Offers(formatsAtPaste, marker.id)) << cb::FormatName(marker.id);
    }
  }
}

// A clipboard history that reads every new text, privacy markers or not,
// and keeps the clipboard open 100 ms each time (clipboard_history.exe).
class MarkerBlindHistory {
 public:
  MarkerBlindHistory() : process_(process::BesideThisProgram(L"clipboard_history.exe"), L"clipboard_history.exe 100") {
    // It is up once it holds the clipboard right after a change.
    const ULONGLONG end = GetTickCount64() + 60000;
    while (GetTickCount64() < end) {
      cb::SetText(u"is the history up?");
      for (int look = 0; look < 50; ++look) {
        if (!OpenClipboard(nullptr)) {
          return;
        }
        CloseClipboard();
        Sleep(10);
      }
    }
    ADD_FAILURE() << "clipboard_history.exe never read the clipboard";
  }

 private:
  process::ChildProcess process_;
};

TEST(Paste, AHistoryThatIgnoresThePrivacyMarkersGetsNothingAndThePasteStillComesBack) {
  const FocusedWindow window;
  const MarkerBlindHistory history;
  cb::SetText(u"a\r\nb");
  FocusedWindow::Pump(300);  // the history has read it, and let go
  EXPECT_EQ(Press(), std::vector<DWORD>{Status(ExitStatus::kSuccess)});
  EXPECT_EQ(window.Text(), u">a\r\n>b");
  EXPECT_EQ(cb::ReadText(), u"a\r\nb");
}

TEST(Paste, HeldHotkeyModifiersNeitherChangeThePasteNorStayDown) {
  const FocusedWindow window;
  cb::SetText(u"a\r\nb");
  HoldKeys({VK_LCONTROL, VK_LMENU, VK_RSHIFT}, false);  // as Ctrl+Alt+Shift+Q would leave them, Q let go
  ASSERT_TRUE(IsDown(VK_LMENU));
  EXPECT_EQ(Press(), std::vector<DWORD>{Status(ExitStatus::kSuccess)});
  EXPECT_EQ(window.Text(), u">a\r\n>b");
  for (const int key : {VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LSHIFT, VK_RSHIFT, int{'V'}}) {
    EXPECT_FALSE(IsDown(key)) << key;
  }
  EXPECT_EQ(cb::ReadText(), u"a\r\nb");
  HoldKeys({VK_LCONTROL, VK_LMENU, VK_RSHIFT}, true);  // for the next test, had the press left them down
}

TEST(Paste, AWindowThatTakesNoPasteLeavesTheQuotedTextToPasteByHand) {
  const FocusedWindow window(false);
  cb::Set({{CF_UNICODETEXT, cb::TextBlock(u"a\r\nb")}});
  EXPECT_EQ(Press(), std::vector<DWORD>{Status(ExitStatus::kNotPasted)});
  // As clipquote.exe leaves it: quoted, with no marker the original did not have.
  EXPECT_EQ(cb::ReadText(), u">a\r\n>b");
  const std::vector<UINT> offered = cb::OfferedFormats();
  for (const cb::Format& marker : cb::PrivacyMarkers()) {
    EXPECT_FALSE(Offers(offered, marker.id)) << cb::FormatName(marker.id);
  }
}

TEST(Paste, NothingToQuoteSendsNoKeyAndLeavesTheClipboard) {
  const std::vector<std::pair<const char*, cb::Contents>> cases = {
      {"empty clipboard", {}},
      {"no text, another format", {{cb::HtmlFormat(), {'<', 'p', '>', 0}}}},
  };
  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    const FocusedWindow window;
    cb::Set(contents);
    const cb::Contents before = cb::Read();
    formatsAtPaste = {0};
    EXPECT_EQ(Press(), std::vector<DWORD>{Status(ExitStatus::kSuccess)});
    EXPECT_EQ(formatsAtPaste, std::vector<UINT>{0}) << "a paste key reached the window";
    EXPECT_EQ(window.Text(), u"");
    EXPECT_EQ(cb::Read(), before);
  }
}

TEST(Paste, PressesAtOnceTakeTurnsAndEachPastesTheOriginalQuoted) {
  const FocusedWindow window;
  cb::SetText(u"a\r\nb");
  EXPECT_EQ(Press(L"", 2), (std::vector<DWORD>{Status(ExitStatus::kSuccess), Status(ExitStatus::kSuccess)}));
  EXPECT_EQ(window.Text(), u">a\r\n>b>a\r\n>b");
  EXPECT_EQ(cb::ReadText(), u"a\r\nb");
}

}  // namespace
