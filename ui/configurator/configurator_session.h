// One run of the configurator beyond its windows: the shell's start-up and close, the one-copy
// mutexes, the work-time record, the shell state and the program settings. The main window owns
// the session and serves it through SessionHost.
#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/option_controls.h"
#include "platform/named_mutex.h"
#include "platform/system_info.h"
#include "shell/program_settings.h"
#include "shell/start_up.h"

namespace ui {

// What a configurator is started with; tests give their own folders and system version.
struct SessionSetup {
  shell::StartUpPaths paths;
  platform::OsVersion system;
  std::vector<std::string> arguments;
  // The pause between the mutex probes of the one-copy check.
  int probe_pause_ms = 100;
  // Shows the unsupported-system window (modal); tests replace it.
  std::function<void(const shell::ShellState&)> unsupported_system;
  // A window that only serves a headless tool: no shell start-up (no counters, no registration,
  // no window socket), and the data folder as given when not empty.
  bool headless = false;
  std::filesystem::path data_folder;
};

// What the session asks of the window that shows it.
class SessionHost {
 public:
  virtual ~SessionHost() = default;
  // The owner of the session's message boxes.
  virtual QWidget* session_window() = 0;
  // The window's first show, before the settings are read.
  virtual void FirstShown() = 0;
  // The settings have been read at the first show: the window shows them and reads the kept
  // configuration.
  virtual void ProgramSettingsRead() = 0;
};

class ConfiguratorSession {
 public:
  // `window_class`: the class name other copies look for in the one-copy check.
  ConfiguratorSession(SessionSetup setup, std::string window_class);
  ConfiguratorSession(const ConfiguratorSession&) = delete;
  ConfiguratorSession& operator=(const ConfiguratorSession&) = delete;

  const SessionSetup& setup() const { return setup_; }
  const std::filesystem::path& program_folder() const { return setup_.paths.program_folder; }
  const shell::ShellState& shell_state() const { return shell_state_; }
  bool system_not_supported() const { return shell_state_.system_not_supported; }
  shell::ProgramSettings& program_settings() { return program_settings_; }
  const shell::ProgramSettings& program_settings() const { return program_settings_; }

  // The shell's start-up with the one-copy check; then the work time is recorded every minute.
  void RunShellStartUp(SessionHost& host);
  // At the window's first show: reads the program settings (once per start-up).
  void FirstShow(SessionHost& host);
  // Once, on close: the shell's close, the settings file and, when kept, the configuration.
  void Shutdown(const config::OptionControls& controls);

 private:
  // Several games found by the Steam and Wine search: the user picks one, in the search order.
  void OfferFoundGames(SessionHost& host, const shell::GameLookup& lookup);

  std::filesystem::path SettingsFile() const;

  SessionSetup setup_;
  std::string window_class_;
  shell::ShellState shell_state_;
  shell::ProgramSettings program_settings_;
  std::vector<platform::NamedMutex> held_mutexes_;
  QTimer work_time_timer_;
  bool shut_down_ = false;
};

}  // namespace ui
