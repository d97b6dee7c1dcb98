/*
 * Tests for `ErrorProcessor`, which writes a failure as an entry to the error log and shows its
 * code in an `ErrorWindow`. The fixture replaces the clock, tick count, system information,
 * interface language and diagnostic dump with fixed callbacks, so each entry is exact text. It
 * sets the environment, start tick and window before any `Report` call. `RecordingWindow` captures
 * what would be shown, so the tests can check the window and the log file side by side.
 */
#include "errors/error_processor.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace errors {
namespace {

// Records each code text passed to `Show` and counts `ShowReview` calls instead of opening any
// window.
class RecordingWindow : public ErrorWindow {
 public:
  void Show(const std::string& code_text) override { shown.push_back(code_text); }
  void ShowReview() override { ++reviews; }
  std::vector<std::string> shown;
  int reviews = 0;
};

class ErrorProcessorTest : public ::testing::Test {
 protected:
  ErrorProcessorTest() {
    Environment env;
    env.log_folder = [this] { return folder_ / "ErrorLog"; };
    env.interface_language = [] { return std::string("Russian"); };
    env.diagnostic_dump = [] { return std::string("\r\nULangSettings Language \"Russian\""); };
    // The lambda returns `info_` when called, so a test may change `info_` after construction and
    // still see the change in later entries.
    env.system_info = [this] { return info_; };
    env.now = [] { return platform::LocalDateTime{2026, 12, 9, 18, 37, 2}; };
    // The tick of 75,000 minus the start tick of 10,000 set below gives 65,000 ms, which prints as
    // "Program worked = 00:01:05".
    env.tick_count = [] { return uint64_t{10'000 + 65'000}; };
    info_.user = "player";
    info_.computer = "PC-1";
    info_.os = {6, 1, 7601};
    info_.processor_type = 8664;
    info_.processor_level = 6;
    info_.memory_load = 40;
    info_.total_physical_kb = 4'000'000;
    info_.available_physical_kb = 2'400'000;
    // 90,061,000 ms is 86,400,000 (one day) plus 3,661,000 (1 h 1 min 1 s), which prints as "1
    // days, 01:01:01".
    info_.uptime_ms = 90'061'000;
    processor_.set_environment(env);
    processor_.set_start_tick(10'000);
    processor_.set_window(&window_);
  }

  // Returns an empty string when the log does not exist, so tests can compare without checking for
  // the file first.
  std::string Log() const { return platform::ReadFileBytes(processor_.LogPath()).value_or(""); }

  testing_support::TempFolder folder_;
  platform::SystemInfo info_;
  RecordingWindow window_;
  ErrorProcessor processor_;
};

const Failure kFailure{"UIF.007-01", 2, "EFOpenError", 4'235'120};

TEST_F(ErrorProcessorTest, FirstErrorWritesOneEntryInTheLogLayout) {
  processor_.Report(kFailure);
  EXPECT_EQ(Log(),
            "=================================================\r\n"
            "09/12/2026 [18:37:02]\r\n"
            "Program = Vornak.TQ 1.5.0.2k.lang [Russian]\r\n"
            "WinVersion = 6.1.7601\r\n"
            "User = player\r\n"
            "PC = PC-1\r\n"
            "PC SysInfo:\r\n"
            "          ProcessorType: 8664\r\n"
            "          ProcessorLevel: 6\r\n"
            "          MemoryLoad = 40%\r\n"
            "          TotalPhys = 4000000 KB\r\n"
            "          AvailPhys = 2400000 KB\r\n"
            "OS worked = 1 days, 01:01:01\r\n"
            "Program worked = 00:01:05\r\n"
            "Adress = UIF.007-01.2 [EFOpenError]\r\n"
            "Add info = 4235120 / 4198400\r\n"
            "=================================================\r\n"
            "ULangSettings Language \"Russian\"\r\n");
  // The window receives the processor's own code text, built from the failure's unit code and
  // number.
  EXPECT_EQ(window_.shown, std::vector<std::string>{" 1.5.0-UIF.007-01.2"});
  // Exactly one file remains in the log folder, so writing the entry leaves no extra file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "ErrorLog"), {}), 1);
}

TEST_F(ErrorProcessorTest, MainWindowCodesCarryAFreshConfigurationReport) {
  int built = 0;
  // Each call to the builder numbers its report, which shows how many times it ran.
  processor_.set_report_builder([&] { return "[Main]\r\nN=" + std::to_string(++built); });
  processor_.Report({"UIF.001-01", 0, "E", 0});  // a shell unit: no report is built
  EXPECT_EQ(Log().find("Dump ="), std::string::npos);
  // Unlike the "UIF." unit above, this code builds the report once. The report is quoted under
  // "Dump =" between separators.
  processor_.Report({"01.042-01", 0, "E", 0});
  const std::string log = Log();
  EXPECT_NE(log.find("=================================================\r\n"
                     "Dump = \"[Main]\r\nN=1\"\r\n"
                     "================================================="),
            std::string::npos);
  EXPECT_EQ(built, 1);
}

TEST_F(ErrorProcessorTest, OldLinesAreKeptOnlyBelowTheLimit) {
  std::string old_log;
  // 600 lines of 98 letters plus CRLF are 100 bytes each, 60,000 in all. Line i is filled with the
  // letter 'a' + i % 26.
  for (int i = 0; i < 600; ++i) old_log += std::string(98, 'a' + i % 26) + "\r\n";  // 60,000
  platform::WriteFileAtomic(processor_.LogPath(), old_log);
  processor_.Report(kFailure);
  const auto lines = platform::SplitLines(Log());
  const auto entry_lines = platform::SplitLines(processor_.BuildEntry(kFailure)).size();
  // 511 lines of 100 characters stay below 51,200; the 512th would reach it.
  ASSERT_EQ(lines.size(), entry_lines + 511);
  EXPECT_EQ(lines.back(), std::string(98, 'a' + 510 % 26));
}

TEST_F(ErrorProcessorTest, NothingIsLoggedWhileTheWindowIsOpenOrWhenDisabled) {
  struct NestingWindow : ErrorWindow {
    ErrorProcessor* processor = nullptr;
    int shown = 0;
    void Show(const std::string&) override {
      ++shown;
      // This nested report arrives while `Show` is still running and must be dropped.
      processor->Report({"UAU.001-01", 0, "E", 0});  // a timer fails while the window is open
    }
  } nesting;
  nesting.processor = &processor_;
  processor_.set_window(&nesting);
  processor_.Report(kFailure);
  EXPECT_EQ(nesting.shown, 1);
  EXPECT_EQ(Log().find("UAU.001-01"), std::string::npos);

  ErrorProcessor disabled;
  // The disabled processor shares the fixture's environment, so it would write into the same
  // folder if it wrote at all.
  disabled.set_environment(processor_.environment());
  disabled.set_disabled(true);
  std::filesystem::remove_all(folder_ / "ErrorLog");
  disabled.Report(kFailure);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ErrorLog"));
}

TEST_F(ErrorProcessorTest, TheReviewCodeOpensTheReviewPageAndLogsNothing) {
  int built = 0;
  processor_.set_report_builder([&built] { return "report " + std::to_string(++built); });
  processor_.Report({std::string(kReviewCode), 0, "", 0});
  processor_.OpenReview();
  // One review page comes from `Report` with `kReviewCode` and one from `OpenReview`, and neither
  // goes through `Show`.
  EXPECT_EQ(window_.reviews, 2);
  EXPECT_TRUE(window_.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(processor_.LogPath()));
  // The review's header: the entry's lines, "REVIEW" after the first separator, the fresh
  // configuration report, and no failure lines.
  const std::string header = processor_.BuildReviewHeader();
  EXPECT_EQ(header.rfind("=================================================\r\nREVIEW\r\n"
                         "09/12/2026 [18:37:02]\r\nProgram = ",
                         0),
            0u);
  EXPECT_NE(header.find("Program worked = "), std::string::npos);
  // The builder runs again for the header, so it shows "report 2", after the one call made for the
  // review code.
  EXPECT_NE(header.find("Dump = \"report 2\""), std::string::npos);
  EXPECT_EQ(header.find("Adress = "), std::string::npos);
}

TEST_F(ErrorProcessorTest, LongOrMissingNamesAreCutOrMarked) {
  info_.user = std::string(300, 'u');
  info_.computer = "";
  const std::string entry = processor_.BuildEntry(kFailure);
  // 300 characters are cut to 254, and an empty computer name is written as "n/a".
  EXPECT_NE(entry.find("User = " + std::string(254, 'u') + "\r\n"), std::string::npos);
  EXPECT_NE(entry.find("PC = n/a\r\n"), std::string::npos);
}

TEST_F(ErrorProcessorTest, AnUnwritableLogEndsTheReportQuietly) {
  // A file in place of the log folder makes the write fail, but the window is still shown.
  folder_.Write("ErrorLog", "a file where the folder should be");
  processor_.Report(kFailure);
  EXPECT_EQ(window_.shown.size(), 1u);  // the user still sees the error
}

TEST_F(ErrorProcessorTest, ALogTheUserMadeReadOnlyIsLeftAsItIs) {
  const auto log = folder_.Write("ErrorLog/Error.Log", "kept\r\n");
  std::filesystem::permissions(log, std::filesystem::perms::owner_read);
  processor_.Report(kFailure);
  EXPECT_EQ(window_.shown.size(), 1u);
  EXPECT_EQ(Log(), "kept\r\n");
  // The read-only log keeps its text and its permissions, and no second file appears beside it.
  EXPECT_EQ(std::filesystem::status(log).permissions(), std::filesystem::perms::owner_read);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "ErrorLog"), {}), 1);
}

}  // namespace
}  // namespace errors
