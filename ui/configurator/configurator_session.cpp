/*
 * Carries the non-window part of a configurator run through RunShellStartUp, FirstShow and
 * Shutdown, which the host window calls. Start-up runs the shell with a one-copy hook; the named
 * mutexes it acquires are kept for the session's life, and the resulting shell state is also
 * copied to the global one. FirstShow reads the program settings once and lets the user pick among
 * the found games. Shutdown runs the shell's close and writes the settings and, when kept, the
 * configuration.
 */
#include "ui/configurator/configurator_session.h"

#include "config/configuration_commands.h"
#include "errors/guard.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/window_sockets.h"
#include "shell/autostart.h"
#include "shell/data_locations.h"
#include "shell/message_box.h"
#include "shell/one_copy_check.h"
#include "shell/program_identity.h"
#include "shell/usage_counters.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {

ConfiguratorSession::ConfiguratorSession(SessionSetup setup, std::string window_class)
    : setup_(std::move(setup)), window_class_(std::move(window_class)) {}

std::filesystem::path ConfiguratorSession::SettingsFile() const {
  return shell::ProgramSettingsFolder(setup_.paths.program_folder) / "Vornak.ini";
}

void ConfiguratorSession::RunShellStartUp(SessionHost& host) {
  shell::StartUpHooks hooks;
  hooks.one_copy_check = [this, &host] {
    shell::OneCopyEnvironment env;
    env.create_mutex = [](const std::string& name) { return platform::NamedMutex::Create(name); };
    // Another running copy is recognised by a window of the class name that the window gave the
    // session.
    env.other_window_exists = [this] { return !platform::FindWindows(window_class_).empty(); };
    env.warn_newer_version = [this, &host] {
      shell::ShowMessage(RefOf(host.session_window()),
                         shell::NewerVersionMessage(setup_.paths.program_folder),
                         std::string(shell::kProgramName) + " " +
                             std::string(shell::kProgramVersion) + " - Warning...",
                         platform::kMbSystemModal, "warning");
    };
    env.pause = std::chrono::milliseconds(setup_.probe_pause_ms);
    env.error_relaunch = shell::IsErrorRelaunch(setup_.arguments);
    // Kept in the session, so the mutexes stay held as long as it lives.
    held_mutexes_ = shell::CheckOneCopyLaunch(env).held;
  };
  hooks.unsupported_system = setup_.unsupported_system;
  shell_state_ = shell::RunShellStartUp(setup_.paths, hooks, setup_.system);
  // The global copy is what the error window's close passes to RunShellClose.
  shell::CurrentShellState() = shell_state_;
  // On an unsupported system no timer starts, and Shutdown returns without doing anything.
  if (shell_state_.system_not_supported) return;
  // Every 60 s the ticks elapsed since start-up are written, so the record is never more than
  // about a minute old.
  work_time_timer_.setInterval(60'000);
  QObject::connect(&work_time_timer_, &QTimer::timeout, &work_time_timer_, [this] {
    shell::WriteWorkTimeRecord(shell::Locations().CountersFolder(),
                               platform::TickCount() - shell_state_.start_tick);
  });
  work_time_timer_.start();
}

void ConfiguratorSession::FirstShow(SessionHost& host) {
  errors::Guarded("01.044-01", [&] {
    platform::RemoveFileQuietly(setup_.paths.program_folder / "Settings" / "UARSettings.ini");
    shell::RemoveAutostartEntries();
    host.FirstShown();
    // include_modules_ready is reset below, so the settings are read and the games offered only on
    // the first show after a start-up.
    if (shell_state_.include_modules_ready) {
      const shell::GameLookup lookup = shell::DefaultGameLookup();
      program_settings_ = shell::ProgramSettings(
          shell::ReadProgramSettings(SettingsFile(), lookup, [&host](int repairs, int reads) {
            shell::ShowSettingsRepairMessage(RefOf(host.session_window()), repairs, reads);
          }));
      OfferFoundGames(host, lookup);
      host.ProgramSettingsRead();
      shell_state_.include_modules_ready = false;
    }
    shell::RemoveAutostartEntries();
  });
}

void ConfiguratorSession::OfferFoundGames(SessionHost& host, const shell::GameLookup& lookup) {
  // Taken before the offer, so that the test below compares against the folder as read, before the
  // game folder changes.
  const std::string first_settings = program_settings_.game_settings_folder();
  const auto chosen = shell::OfferFoundGames(
      program_settings_.game_folder(), lookup, [&host](const shell::GameCandidate& game) {
        const std::string text = "Found the game:\r\n" + platform::PathToAnsi(game.game_folder) +
                                 "\r\n(" + std::string(shell::GameOriginName(game.origin)) + ", " +
                                 platform::PathToAnsi(game.source) + ")\r\n\r\nUse this copy?";
        return shell::ShowMessage(RefOf(host.session_window()), text, "Question...",
                                  platform::kMbYesNo, "quest") == platform::kIdYes;
      });
  // With no game chosen, the settings stay as read.
  if (!chosen) return;
  program_settings_.set_game_folder(platform::PathToAnsi(chosen->game_folder));
  // The settings folder goes with the chosen game when the search had given it.
  if (!chosen->settings_folder.empty() &&
      first_settings == platform::PathToAnsi(lookup.steam_and_wine.front().settings_folder)) {
    program_settings_.set_game_settings_folder(platform::PathToAnsi(chosen->settings_folder));
  }
}

void ConfiguratorSession::Shutdown(const config::OptionControls& controls) {
  // shut_down_ makes repeated calls no-ops; an unsupported system had no start-up to close.
  if (shut_down_ || shell_state_.system_not_supported) return;
  shut_down_ = true;
  errors::Guarded("01.043-01", [&] {
    work_time_timer_.stop();
    shell::RunShellClose(setup_.paths, shell_state_);
    shell::RemoveAutostartEntries();
    // The settings are written after the shell's close; the option configuration is saved only
    // when auto_config is on.
    shell::WriteProgramSettings(SettingsFile(), program_settings_.stored());
    if (program_settings_.auto_config()) {
      config::SaveAutoConfiguration(controls,
                                    shell::ProgramSettingsFolder(setup_.paths.program_folder));
    }
  });
}

}  // namespace ui
