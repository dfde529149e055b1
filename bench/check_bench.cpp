// Throughput of the check routines over buffers from packet size to 64 MiB, beside two
// baselines measured in the same run: XOR of the whole buffer (the limit for reading every
// byte) and memchr for an absent byte. Ends with the ratios bulk/reference and bulk/limit, where
// the limit is whichever baseline was faster at that size (at packet sizes memchr, with its
// hand-tuned entry, often beats the plain XOR loop) and the table names it.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "hj212/crc16.h"
#include "hj212/crc16_bulk.h"
#include "xor_limit.h"

namespace {

constexpr std::size_t kSizes[] = {64, 256, 1 << 10, 64 << 10, 1 << 20, 64 << 20};

// Random bytes 1 to 255, so that memchr for 0 reads the whole buffer.
const std::vector<std::uint8_t>& Buffer() {
  static const std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> bytes(kSizes[std::size(kSizes) - 1]);
    std::mt19937_64 rng(1);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(1 + rng() % 255);
    return bytes;
  }();
  return buffer;
}

template <typename Routine>
void Measure(benchmark::State& state, Routine routine) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const std::uint8_t* bytes = Buffer().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(routine(bytes, length));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * length));
}

void Reference(benchmark::State& state) {
  Measure(state, [](const std::uint8_t* b, std::size_t n) {
    return Hj212Crc16(b, static_cast<std::uint32_t>(n));
  });
}
void Bulk(benchmark::State& state) {
  Measure(state, [](const std::uint8_t* b, std::size_t n) {
    return Hj212Crc16Bulk(b, static_cast<std::uint32_t>(n));
  });
}
void XorLimitBaseline(benchmark::State& state) { Measure(state, XorLimit); }
void MemchrBaseline(benchmark::State& state) {
  Measure(state, [](const std::uint8_t* b, std::size_t n) { return std::memchr(b, 0, n); });
}

void AddAll() {
  for (auto* bench : {benchmark::RegisterBenchmark("Reference", Reference),
                      benchmark::RegisterBenchmark("Bulk", Bulk),
                      benchmark::RegisterBenchmark("XorLimit", XorLimitBaseline),
                      benchmark::RegisterBenchmark("Memchr", MemchrBaseline)}) {
    for (std::size_t size : kSizes) bench->Arg(static_cast<std::int64_t>(size));
  }
}

// Collects bytes per second by routine and size, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With --benchmark_repetitions, the median stands for the routine; other aggregates don't.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name;
      const long long size = std::stoll(run.run_name.args);
      if (median || medians_[name].count(size) == 0) {
        speed_[name][size] = run.counters.at("bytes_per_second");
      }
      if (median) medians_[name].insert(size);
    }
  }

  void PrintRatios() {
    std::printf("\nXOR limit: %s\n%10s %15s %15s %15s %8s %12s\n", XorLimitWidth(), "size",
                "bulk/reference", "bulk/xor", "memchr/xor", "limit", "bulk/limit");
    for (const auto& [n, bulk] : speed_["Bulk"]) {
      const double xor_limit = speed_["XorLimit"][n];
      const double memchr = speed_["Memchr"][n];
      const bool memchr_faster = memchr > xor_limit;
      std::printf("%10lld %15.1f %15.2f %15.2f %8s %12.2f\n", n, bulk / speed_["Reference"][n],
                  bulk / xor_limit, memchr / xor_limit, memchr_faster ? "memchr" : "xor",
                  bulk / (memchr_faster ? memchr : xor_limit));
    }
  }

 private:
  std::map<std::string, std::map<long long, double>> speed_;
  std::map<std::string, std::set<long long>> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  AddAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
