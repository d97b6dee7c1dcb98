// A console reporter that keeps each benchmark's median and minimum over its repetitions (the
// minimum is the time a run takes when nothing else disturbs it), so that a benchmark program can
// print the ratios its goals are stated in after the runs. Benchmarks are named with their
// arguments ("BM_FirstShow/100"); with repetitions they need
// ComputeStatistics("min", testing_support::Minimum).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

inline double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double time = run.GetAdjustedRealTime() * ToMicroseconds(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") median_[name] = time;
        if (run.aggregate_name == "min") minimum_[name] = time;
      } else if (run.repetitions <= 1) {
        // A run without repetitions is its own median and minimum.
        median_[name] = minimum_[name] = time;
      }
    }
  }

  // A benchmark's median or minimum time in microseconds; 0 when it did not run.
  double MedianTime(const std::string& name) const { return Get(median_, name); }
  double MinimumTime(const std::string& name) const { return Get(minimum_, name); }

  // Prints a / b from the medians and from the minima, against the goal when it is above 0. Prints
  // nothing and gives false when a time is missing; false too when either ratio is above the goal.
  bool PrintRatio(const char* what, const std::string& a, const std::string& b, double goal) const {
    const double ma = Get(median_, a), mb = Get(median_, b);
    const double na = Get(minimum_, a), nb = Get(minimum_, b);
    if (ma <= 0 || mb <= 0 || na <= 0 || nb <= 0) return false;  // a benchmark filtered out
    std::printf("%-40s median %5.2f (%.0f / %.0f us)   min %5.2f", what, ma / mb, ma, mb, na / nb);
    if (goal <= 0) {
      std::printf("\n");
      return true;
    }
    const bool met = ma / mb <= goal && na / nb <= goal;
    std::printf("   goal <= %.1f: %s\n", goal, met ? "met" : "NOT MET");
    return met;
  }

 private:
  static double Get(const std::map<std::string, double>& times, const std::string& name) {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  }
  static double ToMicroseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1e-3;
      case benchmark::kMicrosecond:
        return 1.0;
      case benchmark::kMillisecond:
        return 1e3;
      case benchmark::kSecond:
        return 1e6;
    }
    return 1.0;
  }

  std::map<std::string, double> median_;
  std::map<std::string, double> minimum_;
};

}  // namespace testing_support
