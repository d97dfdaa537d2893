// run_verbatim PROGRAM ARGUMENT-TEXT
//
// Starts PROGRAM with exactly ARGUMENT-TEXT after its quoted path on the
// command line, and exits with its exit status. Wine quotes every argument
// with a blank in it when it builds a command line, so this is how a script
// hands clipquote.exe an argument text such as "> " unchanged.
#include <exception>
#include <string>

#include "tests/support/run_program.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    return 120;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  if (argv[2][0] != L'\0') {
    commandLine += L" ";
    commandLine += argv[2];
  }
  try {
    return static_cast<int>(testing_process::RunProgramAt(argv[1], commandLine, INFINITE).exitCode);
  } catch (const std::exception&) {
    return 121;
  }
}
