#pragma once
// Benchmarks whose figure is a ratio to a baseline measured in the same run, so that a loaded
// machine slows both alike: the usual console report, then a line per pair with the fastest
// time of each (over its repetitions) and their ratio. Use RunWithRatios as the main.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zv::bench {

struct Ratio {
  std::string benchmark;  // the function's name, such as "BM_Frame"
  std::string baseline;
  std::string goal;  // shown beside the ratio: "<= 0.1", or nothing
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, counters as name=value: as the library's own main shows them.
  explicit RatioReporter(std::vector<Ratio> ratios)
      : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None), ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration;
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (run.error_occurred || (!single && !fastest)) continue;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [at, added] = fastest_.try_emplace(run.run_name.function_name, seconds);
      if (!added && seconds < at->second) at->second = seconds;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& ratio : ratios_) {
      const auto measured = fastest_.find(ratio.benchmark);
      const auto baseline = fastest_.find(ratio.baseline);
      if (measured == fastest_.end() || baseline == fastest_.end()) continue;  // filtered out
      std::printf("%s / %s = %.3f: %.4g s against %.4g s, fastest runs%s%s\n", ratio.benchmark.c_str(),
                  ratio.baseline.c_str(), measured->second / baseline->second, measured->second, baseline->second,
                  ratio.goal.empty() ? "" : "; goal: ", ratio.goal.c_str());
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> fastest_;
};

inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zv::bench
