#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "bench/bench_support.h"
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

std::u16string Prefix(std::int64_t length) { return length == 1 ? std::u16string(u">") : std::u16string(kLongPrefix); }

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

// The floor: a new text of the quoted text's size, made of one copy of the
// original, and the prefix's first unit in the place of all the prefixes.
void BM_Floor(benchmark::State& state) {
  const std::u16string& text = Text(state.range(0), state.range(1));
  const std::u16string prefix = Prefix(state.range(2));
  const std::size_t length = quoting::QuotedLength(text, prefix).value();
  for (auto _ : state) {
    std::u16string copy = FloorCopy(text, length, prefix.front());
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

// A 20,000-line paste of 60-character lines (2.5 MB): arg 0 quotes it with
// PrefixLines, arg 1 with the literal algorithm, which takes minutes and runs
// only when CLIPQUOTE_BENCH_LITERAL_20000 is set.
void BM_TwentyThousandLines(benchmark::State& state) {
  static const std::u16string text = SampleText(20000 * 62 * sizeof(char16_t), 60);
  const std::u16string prefix = u">";
  for (auto _ : state) {
    std::u16string quoted = state.range(0) == 0 ? quoting::PrefixLines(text, prefix) : LiteralTwoPass(text, prefix);
    benchmark::DoNotOptimize(quoted.data());
  }
  SetCounters(state, text);
}

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kSizes[] = {kKiB,       4 * kKiB,       16 * kKiB,       64 * kKiB,       256 * kKiB,
                                   kKiB* kKiB, 4 * kKiB* kKiB, 16 * kKiB* kKiB, 64 * kKiB* kKiB, 128 * kKiB* kKiB};
constexpr std::int64_t kLineLengths[] = {60, 1};
constexpr std::int64_t kPrefixLengths[] = {1, 40};
// The literal algorithm takes about a minute on a megabyte of short lines.
constexpr std::int64_t kLiteralLimit = 64 * kKiB;

void Register() {
  auto* twentyThousand = benchmark::RegisterBenchmark("TwentyThousandLines", BM_TwentyThousandLines)
                             ->Arg(0)
                             ->Unit(benchmark::kMillisecond)
                             ->UseRealTime();
  if (std::getenv("CLIPQUOTE_BENCH_LITERAL_20000") != nullptr) {
    twentyThousand->Arg(1)->Iterations(1);
  }
  for (const std::int64_t size : kSizes) {
    for (const std::int64_t line : kLineLengths) {
      for (const std::int64_t prefix : kPrefixLengths) {
        benchmark::RegisterBenchmark("Floor", BM_Floor)
            ->Args({size, line, prefix})
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("PrefixLines", BM_PrefixLines)
            ->Args({size, line, prefix})
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        if (size <= kLiteralLimit) {
          benchmark::RegisterBenchmark("LiteralTwoPass", BM_LiteralTwoPass)
              ->Args({size, line, prefix})
              ->Unit(benchmark::kMicrosecond)
              ->UseRealTime();
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  UseFreshLargeBlocks();
  Register();
  return RunBenchmarks(argc, argv);
}
