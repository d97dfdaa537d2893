// A GUI-subsystem program that does nothing, built like clipquote.exe: the
// floor of starting and ending a process.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) { return 0; }
