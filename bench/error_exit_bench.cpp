// A benchmark that always stops with an error: the smoke run holds RunBenchmarks to exit code 1
// for it, whichever way the installed Google Benchmark reports the error.
#include "run_benchmarks.h"

namespace {

void BM_StopsWithError(benchmark::State& state) {
  state.SkipWithError("stopped on purpose");
  for (auto _ : state) {
  }
}
BENCHMARK(BM_StopsWithError);

}  // namespace

int main(int argc, char** argv) { return fallorix::bench::RunBenchmarks(argc, argv); }
