#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

namespace fallorix::bench {

// Whether a run stopped with SkipWithError: Google Benchmark 1.7 says so in error_occurred,
// 1.8 and later in skipped, which also tells a plain skip from an error.
template <typename Run>
bool StoppedWithError(const Run& run) {
  if constexpr (requires { run.error_occurred; }) {
    return run.error_occurred;
  } else {
    return run.skipped == decltype(run.skipped)::SkippedWithError;
  }
}

// Reports as usual, and remembers whether any benchmark stopped with an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so a log file stays plain text.
  ErrorCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (StoppedWithError(run)) ++errors;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  int errors = 0;
};

// Runs the benchmarks named on the command line; the exit code is 1 when any of them failed, so
// a smoke run catches a benchmark that no longer measures what it should.
inline int RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.errors == 0 ? 0 : 1;
}

}  // namespace fallorix::bench
