// The scheduling of the two checks and the processing of what the checking program leaves, with a
// recorded start in place of the real program.
#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/text.h"
#include "shell/settings_service.h"
#include "tests/support/temp_folder.h"
#include "updates/component_check.h"
#include "updates/new_version_check.h"
#include "updates/parameter_line.h"

namespace updates {
namespace {

class ChecksTest : public testing::Test {
 protected:
  // Settings live in root_/Settings; the window callback does nothing. The file written under
  // Program makes the checking program present, as StatusTexts shows by pointing elsewhere, and
  // tmp is made for the markers.
  ChecksTest()
      : service_([this] { return root_ / "Settings"; }, [](platform::WindowRef, int, int) {}) {
    root_.Write("Program/Resource/DuviRoradUD2", "program");
    fs::create_directories(root_ / "tmp");
  }

  // start records the parameter line instead of running anything and returns start_succeeds_;
  // connection, clock and language read fixture fields, so a test can change them between calls.
  CheckEnvironment Environment() {
    CheckEnvironment env;
    env.program_folder = root_ / "Program";
    env.folders = {root_ / "Settings", root_ / "tmp"};
    env.server_base = "http://127.0.0.1:1";
    env.start = [this](const fs::path&, const std::vector<std::string>& words) {
      starts_.push_back(ParameterLine(words));
      return start_succeeds_;
    };
    env.connected = [this] { return connected_; };
    env.now = [this] { return now_; };
    env.interface_language = [this] { return language_; };
    return env;
  }

  testing_support::TempFolder root_;
  shell::SettingsService service_;
  std::vector<std::string> starts_;
  bool start_succeeds_ = true;
  bool connected_ = true;
  platform::LocalDateTime now_{2026, 12, 13, 12, 0, 0};
  std::string language_ = "Russian";
};

TEST_F(ChecksTest, StartsOnlyWhenDueWithTheIntervalOfTheSettings) {
  struct Case {
    const char* settings;    // UAUSettings.ini body after [Settings]
    const char* last_check;  // nullptr: none
    bool launched;
  } cases[] = {
      {"", nullptr, true},
      {"", "12.12.2026\r\n10:00:00\r\n", false},                        // 1 day, interval 5
      {"", "07.12.2026\r\n10:00:00\r\n", true},                         // 6 days, interval 5
      {"UIntervalAUCheck=6\r\n", "07.12.2026\r\n10:00:00\r\n", false},  // 30 days
      {"UIntervalAUCheck=9\r\n", "12.12.2026\r\n10:00:00\r\n", true},   // repaired to 1 day
      {"UUCheckEnabled=0\r\n", nullptr, false},                         // switched off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings + std::string("|") + (c.last_check ? c.last_check : "-"));
    // Settings are rebuilt and starts_ cleared for each case, so nothing from an earlier case
    // remains.
    fs::remove_all(root_ / "Settings");
    root_.Write("Settings/UAUSettings.ini",
                std::string("[Main]\r\nVersion=01.00\r\n[Settings]\r\n") + c.settings);
    if (c.last_check) root_.Write("Settings/VKNewVersion150_LastCheck.ini", c.last_check);
    starts_.clear();
    NewVersionCheck check(service_, Environment());
    check.LoadSettings(0);
    // Start(false) launches only when due; a launch records exactly one start and enables the
    // polling timer.
    EXPECT_EQ(check.Start(false), c.launched);
    EXPECT_EQ(starts_.size(), c.launched ? 1u : 0u);
    EXPECT_EQ(check.timer().enabled, c.launched);
    if (c.launched) {
      EXPECT_EQ(starts_[0], "Vornak.TQ VKNewVersion150 http://127.0.0.1:1/NewVersion/ - ");
      // A launch writes the current time as the last check, date and time on two CR LF lines.
      EXPECT_EQ(root_.Read("Settings/VKNewVersion150_LastCheck.ini"), "13.12.2026\r\n12:00:00\r\n");
      // status() is in the single-byte Cyrillic code page, so it is converted to UTF-8 to compare
      // with the literal.
      EXPECT_EQ(platform::Cp1251ToUtf8(check.status()),
                " Проверка наличия обновлений: Запрос данных о новых версиях...");
    }
  }
}

TEST_F(ChecksTest, FailedStartLeavesTheCheckDue) {
  start_succeeds_ = false;
  // The last check is long past, so the check is due.
  root_.Write("Settings/VKNewVersion150_LastCheck.ini", "01.11.2026\r\n10:00:00\r\n");
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_FALSE(check.Start(false));
  // A failed start leaves the last-check file untouched, so the next Start tries again.
  EXPECT_EQ(root_.Read("Settings/VKNewVersion150_LastCheck.ini"), "01.11.2026\r\n10:00:00\r\n");
  EXPECT_FALSE(check.timer().enabled);
}

TEST_F(ChecksTest, WithoutConnectionWaitsAndLaunchesOnceConnected) {
  connected_ = false;
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_FALSE(check.Start(false));
  EXPECT_TRUE(starts_.empty());
  // Without a connection the timer waits at kWaitInterval; each tick looks again, launches once
  // connected and then polls at kPollInterval.
  EXPECT_EQ(check.timer().interval, kWaitInterval);
  EXPECT_EQ(check.OnTimer(), NewVersionCheck::Tick::kNothing);
  connected_ = true;
  EXPECT_EQ(check.OnTimer(), NewVersionCheck::Tick::kLaunched);
  EXPECT_EQ(starts_.size(), 1u);
  EXPECT_EQ(check.timer().interval, kPollInterval);
}

TEST_F(ChecksTest, DescriptionFromAnEarlierRunShowsTheWindowWithoutAStart) {
  // A description from an earlier run plus a recent last check gives a result without a launch:
  // Start returns true and the first tick reports kResultReady.
  root_.Write("Settings/VKNewVersion150_CNVTrue.txt", "1.6\r\n20.12.2026\r\nhttps://x\r\n10\r\n");
  root_.Write("Settings/VKNewVersion150_LastCheck.ini", "13.12.2026\r\n10:00:00\r\n");
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_TRUE(check.Start(false));
  EXPECT_TRUE(starts_.empty());
  EXPECT_EQ(check.OnTimer(), NewVersionCheck::Tick::kResultReady);
  // The result is an empty string, which is not the same as no result.
  EXPECT_EQ(check.TakeResult(), std::optional<std::string>(""));
  EXPECT_FALSE(check.TakeResult());  // once per run
  EXPECT_EQ(platform::Cp1251ToUtf8(check.status()),
            " Проверка наличия обновлений: ВЫШЛА НОВАЯ ВЕРСИЯ ПРОГРАММЫ !!!");
}

TEST_F(ChecksTest, DescriptionInRussianOnlyIsShownToOtherLanguages) {
  // Only the Russian description exists, so an English interface still gets a result, and Ready
  // reports it without a timer tick.
  language_ = "English";
  root_.Write("Settings/VKNewVersion150_CNVTrue.txt", "1.6\r\nd\r\nhttps://x\r\n1\r\n");
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_TRUE(check.Ready());
  EXPECT_EQ(check.TakeResult(), std::optional<std::string>(""));
}

TEST_F(ChecksTest, ResultProcessingHonoursMarkers) {
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  // No newer version: the marker goes as soon as it is seen.
  root_.Write("tmp/VKNewVersion150_CNVFalse", "");
  EXPECT_FALSE(check.TakeResult());
  EXPECT_FALSE(fs::exists(root_ / "tmp/VKNewVersion150_CNVFalse"));
  // Do not remind: no window.
  root_.Write("Settings/VKNewVersion150_CNVTrue.txt", "1.6\r\nd\r\nhttps://x\r\n1\r\n");
  root_.Write("Settings/VKNewVersion150_CheckTrue", "");
  EXPECT_FALSE(check.TakeResult());
  // An empty description of the shown language is deleted.
  fs::remove(root_ / "Settings/VKNewVersion150_CheckTrue");
  language_ = "German";
  root_.Write("Settings/VKNewVersion150_CNVTrueEng.txt", "");
  EXPECT_FALSE(check.TakeResult());
  EXPECT_FALSE(fs::exists(root_ / "Settings/VKNewVersion150_CNVTrueEng.txt"));
  // Close removes the temporary markers.
  root_.Write("tmp/VKNewVersion150_CheckReady", "");
  check.Close();
  EXPECT_FALSE(fs::exists(root_ / "tmp/VKNewVersion150_CheckReady"));
}

TEST_F(ChecksTest, CheckNowForgetsTheLastCheckAndTheReminderChoice) {
  // The last check was one hour before now, so Start finds nothing due.
  root_.Write("Settings/VKNewVersion150_LastCheck.ini", "13.12.2026\r\n11:00:00\r\n");
  root_.Write("Settings/VKNewVersion150_CheckTrue", "");
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_FALSE(check.Start(false));  // not due
  // CheckNow launches even so and removes the do-not-remind marker.
  EXPECT_TRUE(check.CheckNow());
  EXPECT_EQ(starts_.size(), 1u);
  EXPECT_FALSE(fs::exists(root_ / "Settings/VKNewVersion150_CheckTrue"));
}

TEST_F(ChecksTest, StatusTexts) {
  // The lambda is called at once to build an environment whose program folder lacks the checking
  // program.
  NewVersionCheck missing(service_, [&] {
    auto env = Environment();
    env.program_folder = root_ / "Nowhere";
    return env;
  }());
  missing.LoadSettings(0);
  // Start(true) still fails while the checking program is absent, and the status then names the
  // missing module.
  EXPECT_FALSE(missing.Start(true));
  EXPECT_EQ(platform::Cp1251ToUtf8(missing.RefreshStatus(1)),
            " Проверка наличия обновлений: Отсутствует модуль проверки !!!");
  NewVersionCheck check(service_, Environment());
  check.LoadSettings(0);
  // With no last-check file the date reads as unknown; once the file exists its date is shown.
  EXPECT_EQ(platform::Cp1251ToUtf8(check.RefreshStatus(1)),
            " Проверка наличия обновлений: Новые версии отсутствуют [ Неизвестно ]");
  root_.Write("Settings/VKNewVersion150_LastCheck.ini", "10.12.2026\r\n11:00:00\r\n");
  EXPECT_EQ(platform::Cp1251ToUtf8(check.RefreshStatus(1)),
            " Проверка наличия обновлений: Новые версии отсутствуют [ 10.12.2026 ]");
  // settings() can be written; switching the check off changes the status without reloading.
  check.settings().check_enabled = false;
  EXPECT_EQ(platform::Cp1251ToUtf8(check.RefreshStatus(1)),
            " Проверка наличия обновлений: Отключено");
}

TEST(WindowSuffix, ByLanguageAndPreference) {
  // Russian never gets a suffix; English gets "Eng"; German gets it only when the second argument
  // is true; a false third argument gives none, even for English.
  EXPECT_EQ(WindowSuffix("English", false, true), "Eng");
  EXPECT_EQ(WindowSuffix("Russian", true, true), "");
  EXPECT_EQ(WindowSuffix("German", true, true), "Eng");
  EXPECT_EQ(WindowSuffix("German", false, true), "");
  EXPECT_EQ(WindowSuffix("English", true, false), "");
}

// Six lines, matching CntSize=6, so the list counts as complete.
constexpr char kList[] = "[List]\r\nCOA=1\r\nN1=A\r\nCntSize=6\r\n[A]\r\nPrnt=Add\r\n";

TEST_F(ChecksTest, ComponentListIsTakenOverByRenameOnlyWhenCompleteAndSound) {
  ComponentCheck check(service_, Environment());
  check.LoadSettings(0);
  // An earlier taken-over list that each later step must either keep or replace.
  root_.Write("Settings/VKAutoC150_UAC.ini", "[List]\r\nCOA=0\r\n");
  // Not complete yet: kept for a later look, the taken-over list untouched.
  root_.Write("Settings/VKAutoC150.ini", std::string(kList).substr(0, 30));
  EXPECT_EQ(check.TakeOverList(), ComponentCheck::TakeOver::kNone);
  EXPECT_TRUE(fs::exists(root_ / "Settings/VKAutoC150.ini"));
  // Complete: renamed into place.
  root_.Write("Settings/VKAutoC150.ini", kList);
  // The incoming file replaces the taken-over one by rename, so it no longer exists afterwards.
  EXPECT_EQ(check.TakeOverList(), ComponentCheck::TakeOver::kTaken);
  EXPECT_EQ(root_.Read("Settings/VKAutoC150_UAC.ini"), kList);
  EXPECT_FALSE(fs::exists(root_ / "Settings/VKAutoC150.ini"));
  // Complete but malformed: refused whole, the taken-over list stays.
  root_.Write("Settings/VKAutoC150.ini", "[List]\r\nCOA=2\r\nN1=A\r\n");
  EXPECT_EQ(check.TakeOverList(), ComponentCheck::TakeOver::kRefused);
  EXPECT_FALSE(fs::exists(root_ / "Settings/VKAutoC150.ini"));
  EXPECT_EQ(root_.Read("Settings/VKAutoC150_UAC.ini"), kList);
  EXPECT_EQ(platform::Cp1251ToUtf8(check.Status(false, true)),
            " Проверка наличия дополнений: Полученный список дополнений повреждён и не принят");
  // The checking program's refusal is reported the same way.
  root_.Write("tmp/VKAutoC150_CAC_Refused", "too large\r\n");
  // A refusal marker from the checking program gives kRefused too, and the marker is consumed.
  EXPECT_EQ(check.TakeOverList(), ComponentCheck::TakeOver::kRefused);
  EXPECT_FALSE(fs::exists(root_ / "tmp/VKAutoC150_CAC_Refused"));
}

TEST_F(ChecksTest, ComponentTimerWaitsForConnectionAndStopsWhenSwitchedOff) {
  connected_ = false;
  ComponentCheck check(service_, Environment());
  check.LoadSettings(0);
  EXPECT_FALSE(check.StartAtFirstPaint());
  EXPECT_EQ(check.timer().interval, kWaitInterval);
  check.settings().check_enabled = false;
  // While the check waits for a connection, switching it off makes the next tick stop the timer.
  EXPECT_EQ(check.OnTimer(false), ComponentCheck::Tick::kStopped);
  EXPECT_FALSE(check.timer().enabled);
  EXPECT_TRUE(starts_.empty());
  // Forced: started, polled until the done marker, held back while the new-version window is open.
  EXPECT_TRUE(check.Launch(true));
  EXPECT_EQ(starts_.back(), "Vornak.TQ VKAutoC150 http://127.0.0.1:1/Components/ AutoComponents ");
  EXPECT_EQ(check.OnTimer(false), ComponentCheck::Tick::kNothing);
  root_.Write("tmp/VKAutoC150_CAC_Ready", "");
  // With the ready marker present, a tick given true still yields nothing; the next tick given
  // false reports the list.
  EXPECT_EQ(check.OnTimer(true), ComponentCheck::Tick::kNothing);
  EXPECT_EQ(check.OnTimer(false), ComponentCheck::Tick::kListReady);
}

}  // namespace
}  // namespace updates
