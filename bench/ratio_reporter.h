#pragma once
// The console report of Google Benchmark that keeps the CPU time of every
// run (the mean where runs are repeated), for programs that print ratios of
// pairs after the runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace klux {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type == Run::RT_Aggregate && !mean) continue;
      const std::string name = run.run_name.function_name;
      Times& t = times_[name];
      if (mean) t = {run.GetAdjustedCPUTime(), 1, true};
      else if (!t.mean) t.sum += run.GetAdjustedCPUTime(), ++t.count;
    }
  }

  // The CPU time of the benchmark of that name; NaN when it did not run.
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() || it->second.count == 0 ? NAN : it->second.sum / it->second.count;
  }

 private:
  struct Times {
    double sum = 0.0;
    int count = 0;
    bool mean = false;
  };
  std::map<std::string, Times> times_;
};

}  // namespace klux
