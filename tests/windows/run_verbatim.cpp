// run_verbatim PROGRAM ARGUMENT-TEXT
//
// Starts PROGRAM with exactly ARGUMENT-TEXT after its quoted path on the
// command line, and exits with its exit status. Wine quotes every argument
// with a blank in it when it builds a command line, so this is how a script
// hands clipquote.exe an argument text such as "> " unchanged.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    return 120;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  if (argv[2][0] != L'\0') {
    commandLine += L" ";
    commandLine += argv[2];
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 121;
  }
  CloseHandle(process.hThread);
  DWORD exitCode = 122;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &exitCode)) {
    exitCode = 122;
  }
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
