#include <gtest/gtest.h>

#include "quoting/avx2_loops.h"

namespace {

#if QUOTING_HAVE_AVX2
// The AVX2 loops run exactly where the CPU and its OS run AVX2 code: from the
// first text on, and on every one after it, whose answer is the one kept.
TEST(CpuChoice, Avx2LoopsRunWhereTheCpuRunsAvx2) {
  const bool cpuRunsAvx2 = __builtin_cpu_supports("avx2") != 0;
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(quoting::detail::UseAvx2(), cpuRunsAvx2) << "asked " << ask + 1 << " times";
  }
}
#endif

}  // namespace
