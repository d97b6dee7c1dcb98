// The interface page: art and interface options, and the loading screens of the data folder with
// their preview and the button that deletes the selected one.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/option_rules.h"
#include "ui/configurator/control_registry.h"
#include "ui/configurator/pages/page.h"

namespace ui {

class InterfacePage : public Page {
  Q_OBJECT

 public:
  // `screens_deleted` runs after a loading screen has been deleted (the statistics count them).
  InterfacePage(ControlRegistry& controls, config::OptionRules& rules,
                std::filesystem::path data_folder, std::function<void()> screens_deleted,
                QWidget* parent);
  QListWidget* screens() const { return screens_; }
  QLabel* preview() const { return preview_; }
  QPushButton* delete_button() const { return delete_button_; }

  // Lists the loading screens of the data folder; none is selected.
  void FillLoadingScreens();
  int loading_screen_count() const { return static_cast<int>(loading_screens_.size()); }
  // Selects the screen and shows its preview (the rules' choice or the user's).
  void LoadingScreenSelected(int index);
  // The delete button: asks with the window's hidden label MSG3, then deletes.
  void AskToDeleteLoadingScreen();
  // "Удалить выбранное изображение", after the question was answered.
  void DeleteSelectedLoadingScreen();

 private:
  ControlRegistry& controls_;
  config::OptionRules& rules_;
  std::filesystem::path data_folder_;
  std::function<void()> screens_deleted_;
  QListWidget* screens_;
  QLabel* preview_;
  QPushButton* delete_button_;
  std::vector<std::string> loading_screens_;
  int selected_loading_screen_ = -1;
};

}  // namespace ui
