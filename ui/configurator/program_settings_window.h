// The program settings window TForm3: the game folder, the game's settings folder and whether the
// configuration is kept between runs.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <optional>

#include "shell/program_settings.h"
#include "ui/configurator/control_registry.h"

namespace ui {

class UpdateChecks;

class ProgramSettingsWindow : public QDialog {
  Q_OBJECT

 public:
  // Asks the user for a folder, starting at the given one; nullopt when nothing was chosen.
  using FolderChooser = std::function<std::optional<QString>(QWidget* owner, const QString& caption,
                                                             const QString& start)>;

  // The window changes `settings` as the user accepts a folder or confirms. With `update_checks`
  // it also holds the settings frame of the new-version check.
  ProgramSettingsWindow(shell::ProgramSettings& settings, QWidget* owner,
                        FolderChooser chooser = {}, UpdateChecks* update_checks = nullptr);

  // The folder choice of the two "Выбрать..." buttons.
  void ChooseGameFolder();
  void ChooseSettingsFolder();
  void Confirm();  // "Ok"
  void Cancel();   // "Отмена", and Escape

  // Escape and the system menu's close cancel as "Отмена" does.
  void reject() override;

  const ControlRegistry& controls() const { return controls_; }

 private:
  enum class Target { kGame, kSettings };
  void ChangeFolder(Target target);

  shell::ProgramSettings& settings_;
  ControlRegistry controls_;
  FolderChooser chooser_;
  UpdateChecks* update_checks_;
  QLineEdit* game_field_;
  QLineEdit* settings_field_;
  QCheckBox* auto_config_;
};

}  // namespace ui
