// Times clipquote.exe from start to end on clipboard texts of 1 MiB and
// 100 MiB, beside: a do-nothing GUI program started the same way,
// clipquote.exe on an empty clipboard (start, owner window, clipboard open
// and close, nothing read), the same quoting done in this process, and the
// time it takes this process to put the text on the clipboard. Prints one
// JSON object per size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/sample_text.h"
#include "quoting/quoting.h"
#include "tests/support/run_program.h"
#include "tests/support/test_clipboard.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename F>
double TimeMs(F&& f) {
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceCounter(&start);
  f();
  QueryPerformanceCounter(&end);
  return Milliseconds(start, end);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::size_t kMiB = 1024 * 1024;
  for (const std::size_t bytes : {kMiB, 100 * kMiB}) {
    const std::u16string text = SampleText(bytes, 60);
    const std::u16string expected = quoting::PrefixLines(text, u">");
    std::vector<double> clipquote, clipquoteEmpty, noop, quoting, setText;
    for (int run = 0; run < runs; ++run) {
      setText.push_back(TimeMs([&] { testing_clipboard::SetText(text); }));
      DWORD status = 0;
      clipquote.push_back(
          TimeMs([&] { status = testing_process::RunProgram(L"clipquote.exe", L"clipquote.exe").exitCode; }));
      if (status != 0 || (run == 0 && testing_clipboard::ReadText() != expected)) {
        std::fprintf(stderr, "clipquote.exe did not quote the text (status %lu)\n", status);
        return 1;
      }
      testing_clipboard::Set({});
      clipquoteEmpty.push_back(TimeMs([&] { testing_process::RunProgram(L"clipquote.exe", L"clipquote.exe"); }));
      noop.push_back(TimeMs([&] { testing_process::RunProgram(L"noop_gui.exe", L"noop_gui.exe"); }));
      quoting.push_back(TimeMs([&] {
        const std::u16string quoted = quoting::PrefixLines(text, u">");
        if (quoted.size() != expected.size()) {
          std::abort();
        }
      }));
    }
    std::printf(
        "{\"text_bytes\": %zu, \"runs\": %d, \"clipquote_ms\": %.2f, \"clipquote_empty_clipboard_ms\": %.2f, "
        "\"noop_ms\": %.2f, "
        "\"prefix_lines_in_process_ms\": %.2f, \"set_clipboard_ms\": %.2f}\n",
        bytes, runs, Median(clipquote), Median(clipquoteEmpty), Median(noop), Median(quoting), Median(setText));
  }
  return 0;
}
