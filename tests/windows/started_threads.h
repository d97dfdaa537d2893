#pragma once

// Under Wine, a program that ends while one of its threads is still starting
// can die of SIGSEGV: Wine kills the new thread in the middle of its start-up
// with a signal it cannot handle yet. GoogleTest on Windows starts such a
// thread the first time a thread keeps a per-thread value (a SCOPED_TRACE, a
// failure), often a moment before the test program ends. So the test
// programs end only once every thread of theirs is past its start-up.

namespace started_threads {

// Whether every thread of this process but the first has got through its
// start-up: the loader has told this program of it.
bool EveryThreadHasStarted();

// Waits until EveryThreadHasStarted, at most `milliseconds`.
void WaitUntilEveryThreadHasStarted(unsigned long milliseconds);

}  // namespace started_threads
