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

}  // namespace testing_process
