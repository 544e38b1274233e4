#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

namespace fallorix::bench {

// Reports as usual, and remembers whether any benchmark stopped with an error.
class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so a log file stays plain text.
  ErrorCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors;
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
