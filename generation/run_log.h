// What a generation run reports as it goes: progress of the gauge, the files it writes, sources it
// did not find, rows it skipped and problems the stages reported. The window shows the progress;
// the end message and the headless command show the rest.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace generation {

namespace fs = std::filesystem;

struct Progress {
  int position = 0;
  int maximum = 0;
  uint64_t elapsed_ms = 0;
};

class RunLog {
 public:
  using ProgressListener = std::function<void(const Progress&)>;

  explicit RunLog(ProgressListener listener = {}) : listener_(std::move(listener)) {}

  void SetMaximum(int maximum);
  // Advances the gauge by n (0, 1 or 10) and tells the listener.
  void Step(int n);
  void Finish();  // the gauge at its maximum

  // Paths are those of the finished mod (relative to the mod folder where they lie in it).
  void Wrote(const fs::path& file);
  void MissingSource(const fs::path& source);
  void Skipped(int row, std::string why);
  // The stage row the run enters: what is written and missed from here on belongs to it.
  void BeginRow(int number, std::string name);
  void Problem(std::string what);
  // Something the run did that may not be what was meant, though nothing failed.
  void Warning(std::string what);
  // An edit of a game file that found no record or no line to change, and so changed nothing.
  void Missed(const fs::path& file, std::string what);

  // What the mod check found in the finished mod before it took its place.
  struct ModCheck {
    bool ran = false;
    int errors = 0;
    int warnings = 0;
    std::string totals;              // "2 errors, 1 warning in 40 XML files"
    std::vector<std::string> lines;  // one per finding: "FILE:LINE: error: ..."
    fs::path report;                 // the report file, when it could be written
  };
  void SetModCheck(ModCheck check);
  ModCheck mod_check() const;

  Progress progress() const;
  std::vector<fs::path> written() const;
  size_t written_count() const;
  // What was written after the first `count` files.
  std::vector<fs::path> written_since(size_t count) const;
  std::vector<fs::path> missing_sources() const;
  std::vector<std::string> skipped() const;
  std::vector<std::string> problems() const;
  std::vector<std::string> warnings() const;
  struct Miss {
    fs::path file;
    std::string what;
  };
  std::vector<Miss> misses() const;
  // What each row wrote and which of its sources were missing, for the rows that did either.
  struct Row {
    int number = 0;
    std::string name;
    std::vector<fs::path> written;
    std::vector<fs::path> missing;
  };
  std::vector<Row> rows() const;

 private:
  mutable std::mutex mutex_;
  ProgressListener listener_;
  uint64_t start_tick_ = 0;
  Progress progress_;
  std::vector<fs::path> written_;
  std::vector<fs::path> missing_;
  std::vector<std::string> skipped_;
  std::vector<std::string> problems_;
  std::vector<std::string> warnings_;
  std::vector<Miss> misses_;
  ModCheck mod_check_;
  struct RowStart {
    int number;
    std::string name;
    size_t written;
    size_t missing;
  };
  std::vector<RowStart> row_starts_;
};

}  // namespace generation
