/*
 * Runs programs for the tests and reports how they ended. The one-shot calls narrow down step by
 * step to RunProgramAt, which starts the program, waits, and reads the exit code; those before it
 * only settle the command line and the path. ChildProcess uses the same Start but leaves the
 * program running inside a job object that ends it once the job's handle is closed.
 */
#include "tests/support/run_program.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace testing_process {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + " failed, error " + std::to_string(GetLastError()));
}

// The command line is a non-const reference because CreateProcessW may write into the buffer it
// gets. Both handles in the result are the caller's to close.
PROCESS_INFORMATION Start(const std::wstring& path, std::wstring& commandLine, DWORD flags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                      &process)) {
    Fail("CreateProcessW");
  }
  return process;
}

}  // namespace

std::wstring BesideThisProgram(const wchar_t* fileName) {
  std::vector<wchar_t> path(MAX_PATH * 4);
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::wstring self(path.data(), length);
  // Keeps the directory with its separator: in C:\t\tests.exe the last one is at index 4, so the
  // first 5 characters stay. With no separator, npos + 1 wraps to 0 and the file name stands
  // alone.
  return self.substr(0, self.find_last_of(L"\\/") + 1) + fileName;
}

Outcome RunCommandLine(std::wstring commandLine, DWORD timeout) {
  return RunProgram(L"clipquote.exe", std::move(commandLine), timeout);
}

Outcome RunProgram(const wchar_t* fileName, std::wstring commandLine, DWORD timeout) {
  return RunProgramAt(BesideThisProgram(fileName), std::move(commandLine), timeout);
}

Outcome RunProgramAt(const std::wstring& path, std::wstring commandLine, DWORD timeout) {
  const ULONGLONG start = GetTickCount64();
  const PROCESS_INFORMATION process = Start(path, commandLine, 0);
  CloseHandle(process.hThread);
  const DWORD waited = WaitForSingleObject(process.hProcess, timeout);
  Outcome outcome;
  outcome.milliseconds = static_cast<DWORD>(GetTickCount64() - start);
  // A failed wait ends here as well as a timeout; exit status 99 marks a program killed from this
  // side.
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
  // The argument text is appended raw, without quoting or escaping, so that a test decides every
  // character the program finds after its path.
  std::wstring commandLine = L"\"" + BesideThisProgram(L"clipquote.exe") + L"\"";
  if (!argumentText.empty()) {
    commandLine += L" " + argumentText;
  }
  return RunCommandLine(commandLine, timeout);
}

ChildProcess::ChildProcess(const std::wstring& path, std::wstring commandLine)
    : job_(CreateJobObjectW(nullptr, nullptr)) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // Closing the last handle to the job ends what runs in it; the system also closes that handle
  // when the test program itself dies.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job_ == nullptr || !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    Fail("making a job");
  }
  startTick_ = GetTickCount64();
  // Suspended until it is in the job, so that nothing it does escapes it.
  const PROCESS_INFORMATION process = Start(path, commandLine, CREATE_SUSPENDED);
  process_ = process.hProcess;
  if (!AssignProcessToJobObject(job_, process_)) {
    TerminateProcess(process_, 99);
    CloseHandle(process.hThread);
    CloseHandle(process_);
    CloseHandle(job_);
    Fail("AssignProcessToJobObject");
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
}

ChildProcess::~ChildProcess() {
  if (process_ != nullptr) {
    // TerminateProcess only begins the end, so the wait makes sure the program is gone before the
    // next test starts. If it has already ended, the call changes nothing.
    TerminateProcess(process_, 99);
    WaitForEnd(INFINITE);
    CloseHandle(process_);
  }
  CloseHandle(job_);
}

bool ChildProcess::WaitForEnd(DWORD milliseconds) const {
  return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

}  // namespace testing_process
