// The main of the Windows test programs: GoogleTest's, and an end that waits
// for every thread to be past its start-up (see started_threads.h).
#include <gtest/gtest.h>

#include "tests/windows/started_threads.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  // Generous: on a small, busy machine a new thread can be slow to start.
  started_threads::WaitUntilEveryThreadHasStarted(30000);
  return status;
}
