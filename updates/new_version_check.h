// The new-version check: its settings (UAUSettings), the scheduling of the checking program, the
// status line and the processing of what the checking program left. Everything runs on the
// interface thread; the user interface runs `timer()` as a QTimer and shows the window when
// TakeResult says so.
#pragma once

#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "shell/settings_service.h"
#include "updates/check_environment.h"

namespace updates {

// The six texts of the status line (captions of the labels StatusAU1 to StatusAU6), ANSI.
struct NewVersionStatusTexts {
  std::string module_missing;  // StatusAU1
  std::string requesting;      // StatusAU2
  std::string new_version;     // StatusAU3
  std::string unknown;         // StatusAU4
  std::string no_new_version;  // StatusAU5, a format with %s for the date of the last check
  std::string switched_off;    // StatusAU6
};
NewVersionStatusTexts BuiltInNewVersionStatusTexts();

struct CheckSettings {
  bool check_enabled = true;   // UUCheckEnabled / UCCheckEnabled
  int interval_index = 2;      // UIntervalAUCheck
  bool check_internet = true;  // UCheckInet: start only while connected
};

class NewVersionCheck {
 public:
  NewVersionCheck(shell::SettingsService& service, CheckEnvironment env);

  void LoadSettings(platform::WindowRef owner);
  void SaveSettings();

  // Mode 0: requesting; mode 1: the result. Also becomes the current status.
  const std::string& RefreshStatus(int mode);
  const std::string& status() const { return status_; }

  // Kind 1: returns whether a check is under way (a launch or a window to come).
  bool Start(bool forced);
  // Starts the checking program when the check is on or forced; false when nothing started.
  bool Launch(bool forced);
  // The checking program finished, or the description of the interface language is there.
  bool Ready() const;

  // Result processing (kinds 0, 2, 3): deletes the no-new-version marker when present; returns
  // the suffix of the description the window should show ("" Russian, "Eng" English) and marks
  // the window shown, or nullopt. The caller shows the window and then calls WindowClosed().
  std::optional<std::string> TakeResult();
  void WindowClosed() { window_open_ = false; }
  bool window_open() const { return window_open_; }

  enum class Tick { kNothing, kResultReady, kLaunched, kStopped };
  // One tick of TimerUCNV.
  Tick OnTimer();

  // "Проверить сейчас": forgets the last check and the do-not-remind marker and starts forced.
  bool CheckNow();
  // While a description is there, the check at start is switched off (and saved so).
  bool SwitchOffWhileDescriptionPresent();

  // At close: deletes the two markers of the temporary folder.
  void Close();

  bool module_present() const { return module_present_; }
  CheckSettings& settings() { return settings_; }
  const CheckEnvironment& environment() const { return env_; }
  const CheckTimer& timer() const { return timer_; }
  NewVersionStatusTexts& texts() { return texts_; }
  // DefaultNewVersionLanguage: the English description is preferred for other languages.
  bool prefer_english() const { return prefer_english_; }
  void set_prefer_english(bool value) { prefer_english_ = value; }

 private:
  std::string ResultSuffix() const;

  shell::SettingsService& service_;
  CheckEnvironment env_;
  CheckSettings settings_;
  NewVersionStatusTexts texts_ = BuiltInNewVersionStatusTexts();
  CheckTimer timer_;
  std::string status_;
  bool module_present_ = false;
  bool checked_this_run_ = false;
  bool window_shown_this_run_ = false;
  bool window_open_ = false;
  bool prefer_english_ = true;
};

// The suffix of the description the window shows: "Eng" for English, "" for Russian, for any
// other language "Eng" when English is preferred; always "" without the English description.
std::string WindowSuffix(std::string_view language, bool prefer_english, bool english_exists);

// Reads the settings of a check from its settings file, with the repairs of the settings service;
// defaults when the file cannot be opened.
CheckSettings ReadCheckSettings(shell::SettingsService& service, std::string_view stem,
                                std::string_view enabled_key, platform::WindowRef owner);
void WriteCheckSettings(shell::SettingsService& service, std::string_view stem,
                        std::string_view title, std::string_view enabled_key,
                        const CheckSettings& settings);

}  // namespace updates
