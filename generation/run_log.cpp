/*
 * Collects a run's progress and report under one mutex, so stages may record while the window or
 * the headless command reads copies. SetMaximum starts the gauge and its clock, Step and Finish
 * move it and pass a snapshot to the listener, and the recording calls append to lists. BeginRow
 * stores how long the written and missing lists are when a stage row starts, and rows() later cuts
 * those lists at the stored lengths.
 */
#include "generation/run_log.h"

#include <algorithm>

#include "platform/clock.h"

namespace generation {

// A new maximum also resets the position and the elapsed-time base, so calling it again mid-run
// starts the gauge afresh.
void RunLog::SetMaximum(int maximum) {
  std::lock_guard lock(mutex_);
  progress_.maximum = maximum;
  progress_.position = 0;
  start_tick_ = platform::TickCount();
}

void RunLog::Step(int n) {
  Progress now;
  {
    std::lock_guard lock(mutex_);
    // The position never passes the maximum: with maximum 100 and position 95, Step(10) leaves
    // 100.
    progress_.position = std::min(progress_.position + n, progress_.maximum);
    progress_.elapsed_ms = platform::TickCount() - start_tick_;
    now = progress_;
  }
  // The listener gets a copy taken under the lock but is called after the lock is released, so it
  // may call back into this log, for example progress(), without blocking on the same mutex.
  if (listener_) listener_(now);
}

void RunLog::Finish() {
  {
    std::lock_guard lock(mutex_);
    progress_.position = progress_.maximum;
  }
  // Step(0) moves nothing further but refreshes the elapsed time and tells the listener about the
  // full gauge.
  Step(0);
}

void RunLog::Wrote(const fs::path& file) {
  std::lock_guard lock(mutex_);
  written_.push_back(file);
}

void RunLog::MissingSource(const fs::path& source) {
  std::lock_guard lock(mutex_);
  missing_.push_back(source);
}

void RunLog::Skipped(int row, std::string why) {
  std::lock_guard lock(mutex_);
  skipped_.push_back(std::to_string(row) + ": " + std::move(why));
}

void RunLog::Problem(std::string what) {
  std::lock_guard lock(mutex_);
  problems_.push_back(std::move(what));
}

void RunLog::Warning(std::string what) {
  std::lock_guard lock(mutex_);
  warnings_.push_back(std::move(what));
}

void RunLog::Missed(const fs::path& file, std::string what) {
  std::lock_guard lock(mutex_);
  misses_.push_back({file, std::move(what)});
}

void RunLog::SetModCheck(ModCheck check) {
  std::lock_guard lock(mutex_);
  mod_check_ = std::move(check);
}

RunLog::ModCheck RunLog::mod_check() const {
  std::lock_guard lock(mutex_);
  return mod_check_;
}

void RunLog::BeginRow(int number, std::string name) {
  std::lock_guard lock(mutex_);
  row_starts_.push_back({number, std::move(name), written_.size(), missing_.size()});
}

std::vector<RunLog::Row> RunLog::rows() const {
  std::lock_guard lock(mutex_);
  std::vector<Row> rows;
  for (size_t n = 0; n < row_starts_.size(); ++n) {
    const RowStart& start = row_starts_[n];
    const bool last = n + 1 == row_starts_.size();
    const size_t written_end = last ? written_.size() : row_starts_[n + 1].written;
    const size_t missing_end = last ? missing_.size() : row_starts_[n + 1].missing;
    // A row with nothing written or missed is left out. Example: lengths stored as written 0 and
    // then 3 give the first row written entries 0 to 2, and a second row still at 3 when the log
    // ends owns none. Entries recorded before the first BeginRow belong to no row.
    if (written_end == start.written && missing_end == start.missing) continue;
    const auto slice = [](const std::vector<fs::path>& all, size_t begin, size_t end) {
      return std::vector<fs::path>(all.begin() + static_cast<std::ptrdiff_t>(begin),
                                   all.begin() + static_cast<std::ptrdiff_t>(end));
    };
    rows.push_back({start.number, start.name, slice(written_, start.written, written_end),
                    slice(missing_, start.missing, missing_end)});
  }
  return rows;
}

std::vector<RunLog::Miss> RunLog::misses() const {
  std::lock_guard lock(mutex_);
  return misses_;
}

Progress RunLog::progress() const {
  std::lock_guard lock(mutex_);
  return progress_;
}

std::vector<fs::path> RunLog::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

size_t RunLog::written_count() const {
  std::lock_guard lock(mutex_);
  return written_.size();
}

std::vector<fs::path> RunLog::written_since(size_t count) const {
  std::lock_guard lock(mutex_);
  // A count at or past the current size gives an empty list rather than an out-of-range slice.
  if (count >= written_.size()) return {};
  return {written_.begin() + static_cast<std::ptrdiff_t>(count), written_.end()};
}

std::vector<fs::path> RunLog::missing_sources() const {
  std::lock_guard lock(mutex_);
  return missing_;
}

std::vector<std::string> RunLog::skipped() const {
  std::lock_guard lock(mutex_);
  return skipped_;
}

std::vector<std::string> RunLog::problems() const {
  std::lock_guard lock(mutex_);
  return problems_;
}

std::vector<std::string> RunLog::warnings() const {
  std::lock_guard lock(mutex_);
  return warnings_;
}

}  // namespace generation
