#pragma once
// Runs the registered benchmarks and prints the ratio of one to its baseline.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kavelo::bench {

// The console output, plus the mean time of every benchmark by its function name.
class CRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    double Time(const std::string& name) const { return times_.at(name); }

  private:
    std::map<std::string, double> times_;
};

// Runs every benchmark, prints "ratio <label>: <measured / baseline>" and
// returns the process exit code: 0 when the ratio meets `target`.
inline int RunAndReportRatio(const std::string& measured, const std::string& baseline, const char* label,
                             double target) {
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ratio = reporter.Time(measured) / reporter.Time(baseline);
    std::printf("ratio %s: %.3f (target <= %.1f)\n", label, ratio, target);
    return ratio <= target ? 0 : 1;
}

}  // namespace kavelo::bench
