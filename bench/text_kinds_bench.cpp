// PrefixLines beside its floor on texts of different kinds: fixed lines of 60
// letters, lines of 0 to 120 letters, mail and Japanese prose. Each case runs
// with fresh blocks for large outputs, as the program gets them, and at
// 1 MiB also with warm ones, where the output stays in the cache and the
// loop's own cost shows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "bench/bench_support.h"
#include "bench/sample_text.h"
#include "bench/text_kinds.h"
#include "quoting/quoting.h"

namespace {

struct Kind {
  const char* name;
  std::u16string (*make)(std::size_t bytes);
};

constexpr Kind kKinds[] = {
    {"fixed", [](std::size_t bytes) { return SampleText(bytes, 60); }},
    {"uneven", text_kinds::Uneven},
    {"mail", text_kinds::Mail},
    {"cjk", text_kinds::Cjk},
};

// Made once and shared, so that the floor and the quoting read the same memory.
const std::u16string& Text(const Kind& kind, std::int64_t bytes) {
  static std::map<std::pair<const Kind*, std::int64_t>, std::u16string> texts;
  auto [it, made] = texts.try_emplace({&kind, bytes});
  if (made) {
    it->second = kind.make(static_cast<std::size_t>(bytes));
  }
  return it->second;
}

std::u16string Prefix(std::int64_t length) { return length == 1 ? std::u16string(u">") : std::u16string(kLongPrefix); }

enum Blocks : std::int64_t { kFresh = 0, kWarm = 1 };

void UseBlocks(std::int64_t blocks) { blocks == kWarm ? UseWarmBlocks() : UseFreshLargeBlocks(); }

// args: text bytes, prefix length, blocks
void BM_Floor(benchmark::State& state, const Kind& kind) {
  const std::u16string& text = Text(kind, state.range(0));
  const std::u16string prefix = Prefix(state.range(1));
  const std::size_t length = quoting::QuotedLength(text, prefix).value();
  UseBlocks(state.range(2));
  for (auto _ : state) {
    std::u16string copy = FloorCopy(text, length, prefix.front());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

void BM_PrefixLines(benchmark::State& state, const Kind& kind) {
  const std::u16string& text = Text(kind, state.range(0));
  const std::u16string prefix = Prefix(state.range(1));
  UseBlocks(state.range(2));
  for (auto _ : state) {
    std::u16string quoted = quoting::PrefixLines(text, prefix);
    benchmark::DoNotOptimize(quoted.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kMiB = kKiB * kKiB;
constexpr std::int64_t kSizes[] = {kKiB, 64 * kKiB, kMiB, 124 * kMiB};
// Below 128 KiB every block is warm already; above 32 MiB none can be.
constexpr std::int64_t kWarmSize = kMiB;
constexpr std::int64_t kPrefixLengths[] = {1, 40};

using Benchmark = void (*)(benchmark::State&, const Kind&);
constexpr std::pair<const char*, Benchmark> kBenchmarks[] = {{"Floor/", BM_Floor}, {"PrefixLines/", BM_PrefixLines}};

void Register() {
  for (const Kind& kind : kKinds) {
    for (const std::int64_t size : kSizes) {
      for (const std::int64_t prefix : kPrefixLengths) {
        for (const std::int64_t blocks : {kFresh, kWarm}) {
          if (blocks == kWarm && size != kWarmSize) {
            continue;
          }
          for (const auto& [name, function] : kBenchmarks) {
            benchmark::RegisterBenchmark((name + std::string(kind.name)).c_str(), function, kind)
                ->Args({size, prefix, blocks})
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
          }
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  return RunBenchmarks(argc, argv);
}
