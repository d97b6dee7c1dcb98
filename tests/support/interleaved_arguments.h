// The arguments of a benchmark program with "--benchmark_enable_random_interleaving=true" put
// first: the repetitions of all its benchmarks then run in a random order instead of each
// benchmark's back to back. The machine's speed drifts while a program runs (other work, the
// disk's writeback), and a goal stated as the ratio of two benchmarks' medians should not depend
// on which of them ran during a slow spell. The same flag on the command line still wins.
#pragma once

#include <vector>

namespace testing_support {

class InterleavedArguments {
 public:
  InterleavedArguments(int argc, char** argv) {
    arguments_.reserve(static_cast<size_t>(argc) + 2);
    for (int i = 0; i < argc; ++i) {
      arguments_.push_back(argv[i]);
      if (i == 0) arguments_.push_back(flag_);
    }
    count_ = static_cast<int>(arguments_.size());
    arguments_.push_back(nullptr);
  }
  InterleavedArguments(const InterleavedArguments&) = delete;
  InterleavedArguments& operator=(const InterleavedArguments&) = delete;

  int* argc() { return &count_; }
  char** argv() { return arguments_.data(); }

 private:
  char flag_[42] = "--benchmark_enable_random_interleaving=1";
  std::vector<char*> arguments_;
  int count_ = 0;
};

}  // namespace testing_support
