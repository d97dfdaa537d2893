#include "tests/support/run_program.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace testing_process {

std::wstring BesideThisProgram(const wchar_t* fileName) {
  std::vector<wchar_t> path(MAX_PATH * 4);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::wstring self(path.data(), length);
  return self.substr(0, self.find_last_of(L"\\/") + 1) + fileName;
}

Outcome RunCommandLine(std::wstring commandLine, DWORD timeout) {
  return RunProgram(L"clipquote.exe", std::move(commandLine), timeout);
}

Outcome RunProgram(const wchar_t* fileName, std::wstring commandLine, DWORD timeout) {
  return RunProgramAt(BesideThisProgram(fileName), std::move(commandLine), timeout);
}

Outcome RunProgramAt(const std::wstring& path, std::wstring commandLine, DWORD timeout) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const ULONGLONG start = GetTickCount64();
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    throw std::runtime_error("CreateProcessW failed, error " + std::to_string(GetLastError()));
  }
  CloseHandle(process.hThread);
  const DWORD waited = WaitForSingleObject(process.hProcess, timeout);
  Outcome outcome;
  outcome.milliseconds = static_cast<DWORD>(GetTickCount64() - start);
  if (waited != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hProcess);
    throw std::runtime_error("the program did not end in time");
  }
  GetExitCodeProcess(process.hProcess, &outcome.exitCode);
  CloseHandle(process.hProcess);
  return outcome;
}

Outcome RunClipquote(const std::wstring& argumentText, DWORD timeout) {
  std::wstring commandLine = L"\"" + BesideThisProgram(L"clipquote.exe") + L"\"";
  if (!argumentText.empty()) {
    commandLine += L" " + argumentText;
  }
  return RunCommandLine(commandLine, timeout);
}

}  // namespace testing_process
