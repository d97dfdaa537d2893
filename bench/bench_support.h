#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Every large block comes fresh from the system, as the program's clipboard
// block does on each run. Left to itself, glibc would raise the threshold
// after the first free and hand sizes below 32 MiB back warm, so that small
// and large texts would be measured in two different regimes. The heap's free
// pages go back to the system too: glibc serves a request from free heap
// memory before it considers the threshold.
inline void UseFreshLargeBlocks() {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  malloc_trim(0);
}

// Blocks up to 32 MiB (glibc's highest threshold) come from the heap and go
// back to it, kept there: after the first run, the output is written into
// memory the previous run wrote, so that in-cache sizes stay in the cache.
inline void UseWarmBlocks() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// The floor any quoting must at least reach: a new text of `length` units,
// one copy of the original and `fill` in the place of all the prefixes.
// Reads the text once and writes the output once.
inline std::u16string FloorCopy(const std::u16string& text, std::size_t length, char16_t fill) {
  std::u16string copy;
  copy.resize_and_overwrite(length, [&](char16_t* out, std::size_t) noexcept {
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    std::fill(out + text.size(), out + length, fill);
    return length;
  });
  return copy;
}

inline void SetCounters(benchmark::State& state, const std::u16string& text) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
  state.counters["text_bytes"] = static_cast<double>(text.size() * sizeof(char16_t));
}

// Runs the registered benchmarks with the command line's flags; the exit
// status of a benchmark program.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
