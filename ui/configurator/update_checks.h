// The run's two update checks on the main window: the timers TimerUCNV and TimerUCAC, the
// first-paint start, the windows they open and the close. Everything runs on the interface
// thread: the checking program works in its own process, and the timers only look for its files.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "ui/configurator/components_window.h"
#include "ui/configurator/update_hosts.h"
#include "ui/configurator/update_settings_frame.h"
#include "ui/configurator/update_status_frame.h"
#include "updates/check_environment.h"

namespace ui {

class UpdateChecks : public QObject, public UpdateCheckHost {
  Q_OBJECT

 public:
  // `environment` replaces the run's default (tests); it is otherwise made when the settings are
  // loaded, after the start-up has decided the data locations.
  UpdateChecks(QWidget* main_window, std::filesystem::path program_folder,
               std::optional<updates::CheckEnvironment> environment = std::nullopt);
  ~UpdateChecks() override;

  // At the main window's first show: both checks read their settings.
  void LoadSettings();
  // At its first paint: the result of an earlier run, then the new-version check, then the
  // component check.
  void StartAtFirstPaint();
  // At close: the markers go, the new-version settings are saved.
  void Close();
  // The main menu's "Проверка наличия дополнений...".
  void OpenComponentWindow();

  // The program settings window: its frame, and what "Ok" and "Отмена" do with the settings.
  UpdateSettingsFrame* CreateSettingsFrame(QWidget* parent);
  void SettingsConfirmed();
  void SettingsCancelled();

  // The holder frame of the status texts, and what follows its translation: the texts go into
  // the check and a shown settings frame gets the rebuilt status line.
  UpdateStatusFrame& status_frame() { return *status_frame_; }
  void StatusTextsChanged();

  QTimer& new_version_timer() { return new_version_timer_; }
  QTimer& component_timer() { return component_timer_; }
  ComponentsWindow* component_window() const { return component_window_; }

  // UpdateCheckHost
  updates::NewVersionCheck& new_version_check() override {
    EnsureChecks();
    return *new_version_;
  }
  updates::ComponentCheck& component_check() override {
    EnsureChecks();
    return *components_;
  }
  bool CheckNewVersionNow() override;
  void CheckComponentsNow() override;
  bool ComponentCheckRunning() const override;
  bool TakeOverComponentList() override;

 private:
  void EnsureChecks();
  void SyncTimers();
  void ProcessNewVersionResult();
  void OnNewVersionTimer();
  void OnComponentTimer();

  QWidget* main_window_;
  std::filesystem::path program_folder_;
  std::optional<updates::CheckEnvironment> environment_;
  std::unique_ptr<updates::NewVersionCheck> new_version_;
  std::unique_ptr<updates::ComponentCheck> components_;
  QTimer new_version_timer_;
  QTimer component_timer_;
  std::unique_ptr<UpdateStatusFrame> status_frame_;
  QPointer<UpdateSettingsFrame> settings_frame_;
  QPointer<ComponentsWindow> component_window_;
};

}  // namespace ui
