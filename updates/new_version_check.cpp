/*
 * Keeps the state of the new-version check and moves it from settings to a launched checking
 * program and a shown result. LoadSettings records whether the checking program file exists
 * (module_present_) and reads settings_ through the settings service. Start is meant to run once
 * per run: it either arms timer_ to poll for an existing description, launches the checking
 * program, or arms the longer wait interval until a connection appears. OnTimer then polls Ready
 * until it reports a result, and TakeResult chooses the description to show. RefreshStatus derives
 * the status line from module_present_, file markers and settings_, so it should follow
 * LoadSettings.
 */
#include "updates/new_version_check.h"

#include "errors/abort.h"
#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "shell/check_due.h"
#include "updates/parameter_line.h"

namespace updates {
namespace {

// The same stem and format version are passed both when opening for reading and when creating for
// writing, so the reader and the writer agree on them.
constexpr char kStem[] = "UAUSettings";
constexpr char kFormatVersion[] = "01.00";

}  // namespace

// Every text but the unknown one begins with the same head; the unknown text stands alone because
// RefreshStatus puts it into the %s of the no-new-version text.
NewVersionStatusTexts BuiltInNewVersionStatusTexts() {
  const std::string head = platform::Ansi("Проверка наличия обновлений: ");
  return {head + platform::Ansi("Отсутствует модуль проверки !!!"),
          head + platform::Ansi("Запрос данных о новых версиях..."),
          head + platform::Ansi("ВЫШЛА НОВАЯ ВЕРСИЯ ПРОГРАММЫ !!!"),
          platform::Ansi("Неизвестно"),
          head + platform::Ansi("Новые версии отсутствуют [ %s ]"),
          head + platform::Ansi("Отключено")};
}

// When the file cannot be opened, the defaults come back (check on, interval index 2, internet
// check on) and Close is not called; the interval is read with default 2 and the bounds 0 and 6.
CheckSettings ReadCheckSettings(shell::SettingsService& service, std::string_view stem,
                                std::string_view enabled_key, platform::WindowRef owner) {
  CheckSettings settings;
  if (!service.OpenForReading(stem, kFormatVersion)) return settings;
  settings.check_enabled = service.ReadBoolean("Settings", enabled_key, true);
  settings.interval_index =
      static_cast<int>(service.ReadInteger("Settings", "UIntervalAUCheck", 2, 0, 6));
  settings.check_internet = service.ReadBoolean("Settings", "UCheckInet", true);
  service.Close(owner);
  return settings;
}

void WriteCheckSettings(shell::SettingsService& service, std::string_view stem,
                        std::string_view title, std::string_view enabled_key,
                        const CheckSettings& settings) {
  if (!service.CreateForWriting(stem, kFormatVersion, title)) {
    throw errors::Abort("the settings file cannot be created");
  }
  service.WriteBoolean("Settings", enabled_key, settings.check_enabled);
  service.WriteInteger("Settings", "UIntervalAUCheck", settings.interval_index);
  service.WriteBoolean("Settings", "UCheckInet", settings.check_internet);
  service.Close(0);
}

// Example: "German" with English preferred and an English description present gives "Eng"; a
// Russian language gives "", and so does any language when no English description exists.
std::string WindowSuffix(std::string_view language, bool prefer_english, bool english_exists) {
  if (!english_exists) return "";
  if (language == "English") return "Eng";
  if (lang::IsRussian(language)) return "";
  return prefer_english ? "Eng" : "";
}

NewVersionCheck::NewVersionCheck(shell::SettingsService& service, CheckEnvironment env)
    : service_(service), env_(std::move(env)) {}

void NewVersionCheck::LoadSettings(platform::WindowRef owner) {
  errors::Guarded("UAU.002-01", [&] {
    // When the checking program is absent, settings_ keep their earlier values and only
    // module_present_ changes.
    if (!platform::IsFile(CheckingProgramPath(env_.program_folder))) {
      module_present_ = false;
      return;
    }
    module_present_ = true;
    settings_ = ReadCheckSettings(service_, kStem, "UUCheckEnabled", owner);
  });
}

void NewVersionCheck::SaveSettings() {
  errors::Guarded("UAU.003-01", [&] {
    WriteCheckSettings(service_, kStem, "UAutoUpdate Settings File", "UUCheckEnabled", settings_);
  });
}

const std::string& NewVersionCheck::RefreshStatus(int mode) {
  errors::Guarded("UAU.009-01", [&] {
    std::string text;
    // The order decides what wins: a missing module over everything, mode 0 over the file tests,
    // and a present description over both the date and the switched-off text. On failure inside
    // the guard, status_ keeps its earlier text.
    if (!module_present_) {
      text = texts_.module_missing;
    } else if (mode == 0) {
      text = texts_.requesting;
    } else if (platform::IsFile(DescriptionFile(env_.folders, ""))) {
      text = texts_.new_version;
    } else if (settings_.check_enabled) {
      std::string date = LastCheckDate(env_.folders.settings, kNewVersionCheck);
      if (date.empty()) date = texts_.unknown;
      text = platform::FormatMessage(texts_.no_new_version, {date});
    } else {
      text = texts_.switched_off;
    }
    status_ = " " + text;
  });
  return status_;
}

bool NewVersionCheck::Start(bool forced) {
  // The location code of a failure names the last step reached.
  std::string step = "01";
  bool started = false;
  try {
    started = [&] {
      // checked_this_run_ is set before any file test, so even a Start that returns false blocks
      // the next one until CheckNow clears it.
      if (!module_present_ || checked_this_run_) return false;
      step = "02";
      checked_this_run_ = true;
      if (platform::IsFile(DescriptionFile(env_.folders, ""))) {
        step = "03";
        // A description left from before is shown again only without the do-not-remind marker;
        // with it, only the status is updated.
        if (!platform::IsFile(DoNotRemindMarker(env_.folders))) {
          timer_ = {true, kPollInterval};
          return true;
        }
        RefreshStatus(1);
        return false;
      }
      step = "04";
      // A forced start skips both the due test and the connection test.
      if (!forced && !shell::IsCheckDue(env_.folders.settings, kNewVersionCheck,
                                        settings_.interval_index, env_.now())) {
        return false;
      }
      if (forced || !settings_.check_internet || env_.connected()) {
        if (!Launch(forced)) return false;
        timer_ = {true, kPollInterval};
        return true;
      }
      // Not connected while a connection is required: the wait interval is armed, and OnTimer
      // launches once a connection appears, although Start itself returns false.
      timer_ = {true, kWaitInterval};
      return false;
    }();
  } catch (...) {
    errors::ReportCurrentException("UAU.012-" + step, errno);
  }
  if (started) RefreshStatus(0);
  return started;
}

// Returns false when the check is off and not forced, or when the checking program cannot be
// started.
bool NewVersionCheck::Launch(bool forced) {
  return errors::Guarded("UAU.011-001", [&] {
    if (!settings_.check_enabled && !forced) return false;
    if (!StartCheckingProgram(env_, CheckKind::kNewVersion, kNewVersionCheck)) return false;
    RefreshStatus(0);
    return true;
  });
}

bool NewVersionCheck::Ready() const {
  return errors::Guarded("UAU.006-01", [&] {
    // The ready marker alone is enough; otherwise a description must exist and the one for the
    // interface language must be non-empty.
    if (platform::IsFile(ReadyMarker(env_.folders))) return true;
    if (!platform::IsFile(DescriptionFile(env_.folders, ""))) return false;
    const auto shown = platform::ReadFileBytes(DescriptionFile(env_.folders, ResultSuffix()));
    return shown && !shown->empty();
  });
}

std::string NewVersionCheck::ResultSuffix() const {
  // A description offered in Russian only is shown in Russian rather than never.
  if (lang::IsRussian(env_.interface_language())) return "";
  // For a non-Russian language, "Eng" is chosen only while the English description exists;
  // otherwise the Russian one is used.
  return platform::IsFile(DescriptionFile(env_.folders, "Eng")) ? "Eng" : "";
}

std::optional<std::string> NewVersionCheck::TakeResult() {
  return errors::Guarded("UAU.007-01", [&]() -> std::optional<std::string> {
    // At most one window per run; a no-new-version marker is consumed and suppresses the window
    // this time.
    if (window_shown_this_run_) return std::nullopt;
    if (platform::IsFile(NoNewVersionMarker(env_.folders))) {
      platform::RemoveFileQuietly(NoNewVersionMarker(env_.folders));
      return std::nullopt;
    }
    const std::string suffix = ResultSuffix();
    const fs::path description = DescriptionFile(env_.folders, suffix);
    if (!platform::IsFile(description) || platform::IsFile(DoNotRemindMarker(env_.folders))) {
      return std::nullopt;
    }
    const auto bytes = platform::ReadFileBytes(description);
    // An empty or unreadable description is deleted and the status is recomputed as a result, so
    // it no longer reads as a new version.
    if (!bytes || bytes->empty()) {
      platform::RemoveFileQuietly(description);
      RefreshStatus(1);
      return std::nullopt;
    }
    window_shown_this_run_ = true;
    window_open_ = true;
    return suffix;
  });
}

NewVersionCheck::Tick NewVersionCheck::OnTimer() {
  // The poll interval means a launch is waiting for its result: the timer stops at the first
  // Ready. Any other interval is the wait for a connection.
  if (timer_.interval == kPollInterval) {
    if (!Ready()) return Tick::kNothing;
    timer_.enabled = false;
    RefreshStatus(1);
    return Tick::kResultReady;
  }
  // With the check switched off, the timer is disabled and reset to the poll interval.
  if (!settings_.check_enabled) {
    timer_ = {false, kPollInterval};
    return Tick::kStopped;
  }
  if (!settings_.check_internet || env_.connected()) {
    Launch(false);
    timer_.interval = kPollInterval;
    return Tick::kLaunched;
  }
  return Tick::kNothing;
}

bool NewVersionCheck::CheckNow() {
  return errors::Guarded("AUS.004-01", [&] {
    // Deleting the last-check file and both run flags lets Start run again, and forced lets it
    // launch regardless of the interval or the connection.
    platform::RemoveFileQuietly(LastCheckFile(env_.folders.settings, kNewVersionCheck));
    platform::RemoveFileQuietly(DoNotRemindMarker(env_.folders));
    checked_this_run_ = false;
    window_shown_this_run_ = false;
    return Start(true);
  });
}

bool NewVersionCheck::SwitchOffWhileDescriptionPresent() {
  return errors::Guarded("AUS.001-01", [&] {
    if (!platform::IsFile(DescriptionFile(env_.folders, ""))) return false;
    // Only settings_ changes here; the file keeps its value until SaveSettings writes it.
    settings_.check_enabled = false;
    return true;
  });
}

void NewVersionCheck::Close() {
  errors::Guarded("UAU.001-01", [&] {
    // Both markers are removed so that a later run does not take them for a fresh result.
    platform::RemoveFileQuietly(NoNewVersionMarker(env_.folders));
    platform::RemoveFileQuietly(ReadyMarker(env_.folders));
  });
}

}  // namespace updates
