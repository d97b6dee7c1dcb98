/*
 * Records failures in a capped error log and shows the error or review window, all through one
 * process-wide processor. Report takes the mutex, optionally refreshes the configuration report,
 * writes BuildEntry's text in front of the old log, then shows the window modally. BuildLines
 * writes both the log entry and the review header; a null failure drops the failure lines. The
 * disabled_ and window_open_ flags stop a second report while one window is open. Every
 * environment callback is optional and gives an empty or zero value when unset.
 */
#include "errors/error_processor.h"

#include <cerrno>
#include <cstdio>

#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/text.h"

namespace errors {
namespace {

// The address of the run time's dispatcher is only of use to the maker; a fixed number stands for
// it.
constexpr uintptr_t kDispatcherAddress = 4'198'400;

std::string OrNotAvailable(std::string text, size_t limit) {
  // An empty value is written as "n/a"; a longer one is cut to limit bytes, so the PC name keeps
  // at most 16.
  if (text.empty()) return "n/a";
  if (text.size() > limit) text.resize(limit);
  return text;
}

bool IsMainWindowUnit(std::string_view code) {
  // Requires two digits then a point: "01.021-01" passes, while "1.02" and any review code do not.
  return code.size() >= 3 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9' &&
         code[2] == '.';
}

}  // namespace

ErrorProcessor& Processor() {
  // One function-local static shared by the whole process, built on first call.
  static ErrorProcessor processor;
  return processor;
}

std::filesystem::path ErrorProcessor::LogPath() const {
  if (!environment_.log_folder) return {};
  return environment_.log_folder() / "Error.Log";
}

std::string ErrorProcessor::BuildEntry(const Failure& failure) const {
  return BuildLines(&failure);
}

std::string ErrorProcessor::BuildReviewHeader() const { return BuildLines(nullptr); }

uint64_t ErrorProcessor::WorkedMilliseconds() const {
  const uint64_t tick = environment_.tick_count ? environment_.tick_count() : 0;
  // A tick count below the start tick gives 0 rather than wrapping to a huge duration.
  return tick >= start_tick_ ? tick - start_tick_ : 0;
}

std::string ErrorProcessor::BuildLines(const Failure* failure) const {
  const Environment& env = environment_;
  const platform::SystemInfo info = env.system_info ? env.system_info() : platform::SystemInfo{};
  const platform::LocalDateTime now = env.now ? env.now() : platform::LocalDateTime{};
  const std::string language = env.interface_language ? env.interface_language() : std::string();

  char date[64];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d [%02d:%02d:%02d]", now.day, now.month, now.year,
                now.hour, now.minute, now.second);
  char version[64];
  std::snprintf(version, sizeof version, "%d.%d.%d", info.os.major, info.os.minor, info.os.build);
  const std::string indent = "\r\n          ";

  std::string entry;
  const auto line = [&entry](std::string_view text) {
    entry += text;
    entry += "\r\n";
  };
  line(kSeparator);
  // A review header is marked by a "REVIEW" line and carries no failure lines.
  if (!failure) line("REVIEW");
  line(date);
  line("Program = " + env.program_name + " " + env.program_version + " [" + language + "]");
  line(std::string("WinVersion = ") + version);
  // The user and PC names are converted to CP1251 before truncation, so the limits count converted
  // bytes.
  line("User = " + OrNotAvailable(platform::Utf8ToCp1251(info.user), 254));
  line("PC = " + OrNotAvailable(platform::Utf8ToCp1251(info.computer), 16));
  line("PC SysInfo:" + indent + "ProcessorType: " + std::to_string(info.processor_type) + indent +
       "ProcessorLevel: " + std::to_string(info.processor_level) + indent +
       "MemoryLoad = " + std::to_string(info.memory_load) + "%" + indent +
       "TotalPhys = " + std::to_string(info.total_physical_kb) + " KB" + indent +
       "AvailPhys = " + std::to_string(info.available_physical_kb) + " KB" + "\r\n" +
       "OS worked = " + platform::DurationText(info.uptime_ms));
  line("Program worked = " + platform::DurationText(WorkedMilliseconds()));
  if (failure) {
    line("Adress = " + failure->code + "." + std::to_string(failure->error_number) + " [" +
         failure->error_class + "]");
    line("Add info = " + std::to_string(failure->address) + " / " +
         std::to_string(kDispatcherAddress));
  }
  if (!configuration_report_.empty()) {
    line(kSeparator);
    line("Dump = \"" + configuration_report_ + "\"");
  }
  // The diagnostic dump follows the separator on the same line, with no break between them.
  line(std::string(kSeparator) + (env.diagnostic_dump ? env.diagnostic_dump() : std::string()));
  return entry;
}

std::string CombineLog(const std::string& entry, std::string_view old_log) {
  std::string log = entry;
  size_t total = 0;
  // Each old line is counted with its CR LF; once the running total reaches kLogLimit the rest is
  // dropped. The new entry is not counted, so the file can exceed the limit by the entry's size.
  for (const auto& old_line : platform::SplitLines(old_log)) {
    total += old_line.size() + 2;
    if (total >= kLogLimit) break;
    log += old_line;
    log += "\r\n";
  }
  return log;
}

template <typename ShowFunction>
void ErrorProcessor::ShowWindow(ShowFunction&& show) {
  if (!window_) return;
  // The flag stays set while the modal window runs; Report and OpenReview check it and return at
  // once.
  window_open_ = true;
  {
    platform::ModalWindowScope modal;
    try {
      // Exceptions from the window are swallowed so that window_open_ is always reset.
      show(*window_);
    } catch (...) {
    }
  }
  window_open_ = false;
}

void ErrorProcessor::OpenReview() {
  std::lock_guard lock(mutex_);
  // Returns silently when reporting is disabled, a window is already open, or no window is set.
  if (disabled_ || window_open_ || !window_) return;
  if (report_builder_) {
    try {
      configuration_report_ = report_builder_();
    } catch (...) {
    }
  }
  ShowWindow([](ErrorWindow& window) { window.ShowReview(); });
}

void ErrorProcessor::Report(const Failure& failure) {
  // A review request goes to OpenReview, which takes the lock itself; it returns before Report
  // locks.
  if (failure.code == kReviewCode) {
    OpenReview();
    return;
  }
  std::lock_guard lock(mutex_);
  if (disabled_ || window_open_) return;
  // Counted before the log write, so a report whose log cannot be written is still counted.
  ++report_count_;
  // The configuration report is built before anything else, so the entry describes the settings
  // at the moment of the failure; a failure inside the builder must not stop the report.
  if (report_builder_ && IsMainWindowUnit(failure.code)) {
    try {
      configuration_report_ = report_builder_();
    } catch (...) {
    }
  }
  // The processor has no guard of its own: a log that cannot be written ends the report quietly.
  try {
    const std::filesystem::path log_path = LogPath();
    if (!log_path.empty()) {
      std::filesystem::create_directories(log_path.parent_path());
      // A missing or unreadable log is read as empty, so the new file holds only the new entry.
      const std::string old_log = platform::ReadFileBytes(log_path).value_or(std::string());
      // Written beside the log and renamed over it, so the old log survives any failure.
      platform::WriteFileAtomic(log_path, CombineLog(BuildEntry(failure), old_log));
    }
  } catch (...) {
  }
  // The code shown to the user joins the short version, the failure code and the error number,
  // e.g. " <short>-01.021-01.3".
  const std::string code_text = " " + environment_.short_version + "-" + failure.code + "." +
                                std::to_string(failure.error_number);
  // The mutex is still held while the window is open, so other threads' reports wait here.
  ShowWindow([&code_text](ErrorWindow& window) { window.Show(code_text); });
}

void ErrorProcessor::CleanUpTemporaryFiles(const std::filesystem::path& program_folder) const {
  // Both removals are quiet, so a file that is missing here is not an error.
  platform::RemoveFileQuietly(
      platform::PrivateTempFolder() /
      (environment_.program_name + " " + environment_.short_version + " Error.tmp"));
  platform::RemoveFileQuietly(program_folder / "Resource" / "test.ini");
}

}  // namespace errors
