#include "tests/windows/started_threads.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <atomic>

namespace started_threads {
namespace {

std::atomic<long> attached{0};
std::atomic<long> detached{0};

// The loader calls this on every new thread once it is running, and on every
// thread that ends by itself.
void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason == DLL_THREAD_ATTACH) {
    ++attached;
  } else if (reason == DLL_THREAD_DETACH) {
    ++detached;
  }
}

long ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return -1;
  }
  long count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
  }
  CloseHandle(snapshot);
  return count;
}

}  // namespace

bool EveryThreadHasStarted() {
  // Read before the list, so that a thread that starts or ends meanwhile
  // makes the answer "not yet", never a wrong "yes".
  const long running = attached - detached;
  return ThreadsOfThisProcess() - 1 == running;
}

void WaitUntilEveryThreadHasStarted(unsigned long milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  while (!EveryThreadHasStarted() && GetTickCount64() < deadline) {
    Sleep(5);
  }
}

}  // namespace started_threads

// A TLS callback: the loader's word on each thread of the program.
#ifdef _MSC_VER
// The 32-bit names, with the leading underscore of C symbols on x86.
#pragma comment(linker, "/INCLUDE:__tls_used")
#pragma comment(linker, "/INCLUDE:_started_threads_callback")
#pragma const_seg(".CRT$XLB")
extern "C" const PIMAGE_TLS_CALLBACK started_threads_callback = started_threads::OnThreadEvent;
#pragma const_seg()
#else
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK started_threads_callback =
    started_threads::OnThreadEvent;
#endif
