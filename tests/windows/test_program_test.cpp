// The test programs tell a thread still starting from one that runs, so that
// they end only once none is starting.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "tests/windows/started_threads.h"

namespace {

namespace st = started_threads;

struct Events {
  HANDLE running = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE finish = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ~Events() {
    CloseHandle(running);
    CloseHandle(finish);
  }
};

DWORD WINAPI RunUntilFinished(void* events) {
  auto* e = static_cast<Events*>(events);
  SetEvent(e->running);
  WaitForSingleObject(e->finish, INFINITE);
  return 0;
}

TEST(TestProgram, TellsAStartingThreadFromARunningOne) {
  st::WaitUntilEveryThreadHasStarted(30000);
  ASSERT_TRUE(st::EveryThreadHasStarted()) << "a thread of the test program never started";
  Events events;
  HANDLE thread = CreateThread(nullptr, 0, &RunUntilFinished, &events, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_FALSE(st::EveryThreadHasStarted()) << "a suspended new thread passed for started";
  ResumeThread(thread);
  EXPECT_EQ(WaitForSingleObject(events.running, 30000), WAIT_OBJECT_0);
  EXPECT_TRUE(st::EveryThreadHasStarted()) << "a running thread passed for starting";
  SetEvent(events.finish);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  // A thread that has ended is no longer counted once it is gone.
  st::WaitUntilEveryThreadHasStarted(30000);
  EXPECT_TRUE(st::EveryThreadHasStarted());
}

}  // namespace
