/*
 * Tests StartProgram, IsChildRunning and CommandText. The program named by VORNAK_STAND_IN_VIEWER
 * writes its working folder and arguments into the file named by VORNAK_VIEWER_RECORD, and
 * WaitForViewerRecord reads them back.
 */
#include "platform/process_start.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "tests/support/temp_folder.h"
#include "tests/support/viewer_record.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(StartProgram, PassesEveryArgumentIntactAndRunsInTheFolder) {
  testing_support::TempFolder temp;
  const fs::path record = temp / "record";
  testing_support::ScopedEnv record_env("VORNAK_VIEWER_RECORD", record.c_str());
  // Names a shell command line would split, expand or end early.
  const std::vector<std::string> cases[] = {
      {"/models/My Tank-2/Model/MyTank2.nif"},
      {"/models/\xd0\xaf\xd1\x81\xd1\x82\xd1\x80\xd0\xb5\xd0\xb1/Yastreb.nif"},  // Ястреб
      {"it's \"quoted\" $HOME `true` ; rm -rf x", "two\nlines", "", "*"},
  };
  const fs::path folder = temp / "work folder";
  fs::create_directories(folder);
  for (const auto& arguments : cases) {
    // Removing the record first stops the wait from returning the previous case's words.
    fs::remove(record);
    const StartedProcess started = StartProgram(VORNAK_STAND_IN_VIEWER, arguments, folder);
    ASSERT_TRUE(started.started()) << started.error;
    const auto words = testing_support::WaitForViewerRecord(record);
    ASSERT_TRUE(words.has_value());
    // The record starts with the working folder, followed by every argument unchanged, including
    // the empty one and the one with a line break.
    std::vector<std::string> expected = {folder.string()};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(*words, expected);
  }
}

TEST(StartProgram, ReportsAProgramThatCannotRun) {
  testing_support::TempFolder temp;
  const StartedProcess missing = StartProgram(temp / "NifSkope", {"x.nif"}, temp.path());
  EXPECT_FALSE(missing.started());
  // Failures come back as errno values in StartedProcess::error: ENOENT for a missing file, EACCES
  // for a script without the execute bit.
  EXPECT_EQ(missing.error, ENOENT);
  const fs::path not_executable = temp.Write("nifskope", "#!/bin/sh\n");
  const StartedProcess refused = StartProgram(not_executable, {}, temp.path());
  EXPECT_FALSE(refused.started());
  EXPECT_EQ(refused.error, EACCES);
  const StartedProcess no_folder =
      StartProgram(VORNAK_STAND_IN_VIEWER, {}, temp / "no such folder");
  EXPECT_FALSE(no_folder.started());
}

TEST(StartProgram, TellsWhileTheChildRunsAndCollectsItAfter) {
  testing_support::TempFolder temp;
  testing_support::ScopedEnv record_env("VORNAK_VIEWER_RECORD", (temp / "record").c_str());
  // The child stays alive for about a second, so it is still running at the first check; the loop
  // waits up to 20 seconds for it to end.
  testing_support::ScopedEnv seconds("VORNAK_VIEWER_SECONDS", "1");
  const StartedProcess started = StartProgram(VORNAK_STAND_IN_VIEWER, {}, temp.path());
  ASSERT_TRUE(started.started());
  EXPECT_TRUE(IsChildRunning(started.pid));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (IsChildRunning(started.pid) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(IsChildRunning(started.pid));
  EXPECT_FALSE(IsChildRunning(0));
}

TEST(CommandText, QuotesWhatAShellWouldSplit) {
  EXPECT_EQ(CommandText("/usr/bin/nifskope", {"/m/a.nif"}), "/usr/bin/nifskope /m/a.nif");
  // Words with a space or quote go in single quotes, and an inner quote becomes '\'' (close,
  // escaped quote, reopen).
  EXPECT_EQ(CommandText("/opt/Nif Skope", {"it's here.nif"}),
            "'/opt/Nif Skope' 'it'\\''s here.nif'");
}

}  // namespace
}  // namespace platform
