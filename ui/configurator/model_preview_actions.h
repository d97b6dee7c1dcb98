// The main window's 3D preview and unit information: the preview buttons of the pages "Change"
// and "New" start the outside model viewer on the chosen model's NIF file, the menu item
// "Указать путь к программе для просмотра 3D моделей "NifSkope"..." lets the user pick the viewer,
// and "Информация о юните..." opens the unit information window.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "shell/program_settings.h"
#include "ui/configurator/control_registry.h"

namespace ui {

class DescriptionBox;

class ModelPreviewActions : public QObject {
  Q_OBJECT

 public:
  // Asks the user for a file (caption, start folder, filter); nullopt when nothing was chosen.
  using FileChooser = std::function<std::optional<QString>(
      QWidget* owner, const QString& caption, const QString& start, const QString& filter)>;

  // Connects the buttons and the menu item that `controls` holds ("ButtonPreviewChange",
  // "ButtonPreviewNew", "ButtonInfoNew", "MenuViewerPath"). `viewer_chosen` runs after the user
  // named a viewer (the window shows its information page).
  ModelPreviewActions(ControlRegistry& controls, shell::ProgramSettings& settings,
                      std::filesystem::path data_folder, QWidget* window,
                      std::function<void()> viewer_chosen);

  // The preview of the model that `box` shows; `code` is the handler's location code.
  void Preview(const DescriptionBox* box, const char* code);
  void ChooseViewer();
  // Opens the unit information window for the unit that `box` shows.
  void ShowUnitInfo(const DescriptionBox* box);

  void set_file_chooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  // The viewer this window started last, 0 when none.
  int viewer_pid() const { return viewer_pid_; }

 private:
  void Warn(const char* label_name, const QString& detail = {});

  ControlRegistry& controls_;
  shell::ProgramSettings& settings_;
  std::filesystem::path data_folder_;
  QWidget* window_;
  std::function<void()> viewer_chosen_;
  FileChooser chooser_;
  int viewer_pid_ = 0;
  // Collects the viewer once it has been closed, so that it does not linger as a zombie until the
  // next preview.
  QTimer viewer_watch_;
};

}  // namespace ui
