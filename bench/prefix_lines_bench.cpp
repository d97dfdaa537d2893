#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "bench/literal_two_pass.h"
#include "bench/sample_text.h"
#include "quoting/quoting.h"

namespace {

// Texts are made once per size and line length and shared by every case, so
// that the cases compared side by side read the very same memory.
const std::u16string& Text(std::int64_t bytes, std::int64_t lineLength) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::u16string> texts;
  auto [it, made] = texts.try_emplace({bytes, lineLength});
  if (made) {
    it->second = SampleText(static_cast<std::size_t>(bytes), static_cast<std::size_t>(lineLength));
  }
  return it->second;
}

std::u16string Prefix(std::int64_t length) {
  return length == 1 ? std::u16string(u">") : std::u16string(kLongPrefix);
}

void SetCounters(benchmark::State& state, const std::u16string& text) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
  state.counters["text_bytes"] = static_cast<double>(text.size() * sizeof(char16_t));
}

// args: text bytes, line length, prefix length
void BM_PrefixLines(benchmark::State& state) {
  const std::u16string& text = Text(state.range(0), state.range(1));
  const std::u16string prefix = Prefix(state.range(2));
  for (auto _ : state) {
    std::u16string quoted = quoting::PrefixLines(text, prefix);
    benchmark::DoNotOptimize(quoted.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

// The floor: a new text of the same size, copied from the original.
void BM_Floor(benchmark::State& state) {
  const std::u16string& text = Text(state.range(0), state.range(1));
  for (auto _ : state) {
    std::u16string copy(text);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

void BM_LiteralTwoPass(benchmark::State& state) {
  const std::u16string& text = Text(state.range(0), state.range(1));
  const std::u16string prefix = Prefix(state.range(2));
  for (auto _ : state) {
    std::u16string quoted = LiteralTwoPass(text, prefix);
    benchmark::DoNotOptimize(quoted.data());
  }
  SetCounters(state, text);
}

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kSizes[] = {kKiB,         4 * kKiB,         16 * kKiB,       64 * kKiB,
                                   256 * kKiB,   kKiB * kKiB,      4 * kKiB * kKiB, 16 * kKiB * kKiB,
                                   64 * kKiB * kKiB, 128 * kKiB * kKiB};
constexpr std::int64_t kLineLengths[] = {60, 1};
constexpr std::int64_t kPrefixLengths[] = {1, 40};
// The literal algorithm takes about a minute on a megabyte of short lines.
constexpr std::int64_t kLiteralLimit = 64 * kKiB;

void Register() {
  for (const std::int64_t size : kSizes) {
    for (const std::int64_t line : kLineLengths) {
      benchmark::RegisterBenchmark("Floor", BM_Floor)->Args({size, line, 0})->Unit(benchmark::kMicrosecond)->UseRealTime();
      for (const std::int64_t prefix : kPrefixLengths) {
        benchmark::RegisterBenchmark("PrefixLines", BM_PrefixLines)
            ->Args({size, line, prefix})->Unit(benchmark::kMicrosecond)->UseRealTime();
        if (size <= kLiteralLimit) {
          benchmark::RegisterBenchmark("LiteralTwoPass", BM_LiteralTwoPass)
              ->Args({size, line, prefix})->Unit(benchmark::kMicrosecond)->UseRealTime();
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
