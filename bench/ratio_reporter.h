#pragma once
// The console report of Google Benchmark that keeps the CPU time of every
// run (the mean where runs are repeated), for programs that print ratios of
// pairs after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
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
      if (mean) t = {run.GetAdjustedCPUTime(), 1, true, run.GetAdjustedRealTime()};
      else if (!t.mean) t.sum += run.GetAdjustedCPUTime(), ++t.count, t.realSum += run.GetAdjustedRealTime();
      for (const auto& [key, counter] : run.counters) {
        double& kept = counters_[name + "/" + key];
        kept = std::max(kept, double(counter));
      }
    }
  }

  // The real time of the benchmark of that name, which a benchmark that
  // times a child process by hand (UseManualTime) sets to the child's CPU
  // time; NaN when it did not run.
  double ManualTime(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() || it->second.count == 0 ? NAN : it->second.realSum / it->second.count;
  }

  // The largest value of a counter over the runs; NaN when none.
  double Counter(const std::string& name, const std::string& key) const {
    auto it = counters_.find(name + "/" + key);
    return it == counters_.end() ? NAN : it->second;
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
    double realSum = 0.0;
  };
  std::map<std::string, Times> times_;
  std::map<std::string, double> counters_;
};

}  // namespace klux
