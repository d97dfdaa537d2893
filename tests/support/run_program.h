#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace testing_process {

struct Outcome {
  DWORD exitCode = 0;
  DWORD milliseconds = 0;
};

// The path of a program that sits beside the running test program.
std::wstring BesideThisProgram(const wchar_t* fileName);

// Starts clipquote.exe with the given argument text after its quoted path
// (and one blank, when there is an argument text) and waits for it to end.
// A run still going after `timeout` milliseconds is killed and reported as a
// test failure by throwing.
Outcome RunClipquote(const std::wstring& argumentText, DWORD timeout = 30000);
// The same with the whole command line given.
Outcome RunCommandLine(std::wstring commandLine, DWORD timeout = 30000);
// Starts the program of that name beside this one, with the command line given.
Outcome RunProgram(const wchar_t* fileName, std::wstring commandLine, DWORD timeout = 30000);
// Starts the program at `path`, with the command line given.
Outcome RunProgramAt(const std::wstring& path, std::wstring commandLine, DWORD timeout);

// A program started and left running. It is ended when this object goes,
// and, as it runs in a job of this process's, when this process ends in any
// way, so that a failed test leaves nothing behind.
class ChildProcess {
 public:
  ChildProcess(const std::wstring& path, std::wstring commandLine);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();
  // Whether it ended within `milliseconds`.
  bool WaitForEnd(DWORD milliseconds) const;
  // Its exit status; STILL_ACTIVE while it runs.
  DWORD ExitCode() const;
  HANDLE handle() const { return process_; }
  // GetTickCount64 just before it was started.
  ULONGLONG startTick() const { return startTick_; }

 private:
  HANDLE job_;
  HANDLE process_ = nullptr;
  ULONGLONG startTick_ = 0;
};

}  // namespace testing_process
