// The component check: its settings (UACSettings), the scheduling of the checking program, the
// takeover of a complete delivered list and the status line of the component window. Everything
// runs on the interface thread; the user interface runs `timer()` as a QTimer (TimerUCAC).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "shell/settings_service.h"
#include "updates/check_environment.h"
#include "updates/component_list.h"
#include "updates/new_version_check.h"

namespace updates {

struct ComponentStatusTexts {
  std::string module_missing;
  std::string requesting;
  std::string last_update;  // a format with %s for the date of the last check
  std::string unknown;
  std::string switched_off;
  std::string refused;  // a delivered list that was refused
};
ComponentStatusTexts BuiltInComponentStatusTexts();

class ComponentCheck {
 public:
  ComponentCheck(shell::SettingsService& service, CheckEnvironment env);

  void LoadSettings(platform::WindowRef owner);  // LoadParametrsUAC
  void SaveSettings();

  // Start at first paint: returns whether the delivered list should be taken over now (the
  // caller then runs TakeOverList and announces, then calls LaunchIfDue).
  bool StartAtFirstPaint();
  // LaunchCheckUAC: starts the checking program when forced or due.
  bool Launch(bool forced);

  enum class TakeOver { kNone, kTaken, kRefused };
  // The first half of CheckNewFile: a complete delivered list replaces the taken-over one by a
  // rename; a complete list that is malformed is deleted and refused whole.
  TakeOver TakeOverList();

  enum class Tick { kNothing, kListReady, kLaunched, kStopped };
  // One tick of TimerUCAC; `new_version_window_open` holds back the polling.
  Tick OnTimer(bool new_version_window_open);

  // The status line of the component window; `check_box_ticked` is CheckBox7's state.
  std::string Status(bool requesting, bool check_box_ticked) const;

  // The taken-over list, or nullopt when there is none (or it cannot be read).
  std::optional<ComponentList> ReadTakenOverList() const;

  bool module_present() const { return module_present_; }
  CheckSettings& settings() { return settings_; }
  const CheckEnvironment& environment() const { return env_; }
  CheckTimer& timer() { return timer_; }
  ComponentStatusTexts& texts() { return texts_; }
  bool refused_last() const { return refused_last_; }
  bool window_open() const { return window_open_; }
  void set_window_open(bool open) { window_open_ = open; }

 private:
  shell::SettingsService& service_;
  CheckEnvironment env_;
  CheckSettings settings_;
  ComponentStatusTexts texts_ = BuiltInComponentStatusTexts();
  CheckTimer timer_;
  bool module_present_ = false;
  bool refused_last_ = false;
  bool window_open_ = false;
};

}  // namespace updates
