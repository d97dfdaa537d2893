// The quoting of Linux texts (bytes, LF breaks) beside its floor, one copy of
// the text into a block of the quoted size: the ratio is what quoting costs
// over moving the bytes at all.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "quoting/quoting.h"

namespace {

// Lines of `lineLength` letters, each ended by LF, filling `bytes` bytes.
const std::string& Text(std::int64_t bytes, std::int64_t lineLength) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::string> texts;
  auto [it, made] = texts.try_emplace({bytes, lineLength});
  if (made) {
    std::string& text = it->second;
    std::size_t letter = 0;
    while (text.size() < static_cast<std::size_t>(bytes)) {
      for (std::int64_t i = 0; i < lineLength && text.size() < static_cast<std::size_t>(bytes); ++i) {
        text += static_cast<char>('a' + letter++ % 26);
      }
      text += '\n';
    }
    text.resize(static_cast<std::size_t>(bytes));
  }
  return it->second;
}

void SetCounters(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// args: text bytes, line length
void BM_WriteQuotedBytes(benchmark::State& state) {
  const std::string& text = Text(state.range(0), state.range(1));
  const std::size_t length = quoting::QuotedLength(text, ">").value();
  const std::unique_ptr<char[]> out(new char[length]);
  for (auto _ : state) {
    quoting::WriteQuoted(text, ">", out.get());
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

void BM_FloorBytes(benchmark::State& state) {
  const std::string& text = Text(state.range(0), state.range(1));
  const std::size_t length = quoting::QuotedLength(text, ">").value();
  const std::unique_ptr<char[]> out(new char[length]);
  for (auto _ : state) {
    std::memcpy(out.get(), text.data(), text.size());
    benchmark::DoNotOptimize(out.get());
    benchmark::ClobberMemory();
  }
  SetCounters(state, text);
}

constexpr std::int64_t kMiB = 1024 * 1024;

}  // namespace

BENCHMARK(BM_FloorBytes)->ArgsProduct({{kMiB / 16, 10 * kMiB}, {60, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteQuotedBytes)
    ->ArgsProduct({{kMiB / 16, 10 * kMiB}, {60, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

BENCHMARK_MAIN();
