// The generation host over the main window: its data folder and option controls, with the program
// settings its creator gives it.
#pragma once

#include "generation/generation_host.h"
#include "ui/configurator/main_window.h"

namespace ui {

class WindowGenerationHost : public generation::GenerationHost {
 public:
  WindowGenerationHost(MainWindow& window, shell::ProgramSettings& settings)
      : window_(window), settings_(settings) {}

  std::filesystem::path DataFolder() const override { return window_.data_folder(); }
  config::OptionSnapshot Snapshot() const override { return window_.TakeSnapshot(); }
  config::OptionControls& OptionControls() override { return window_.option_controls(); }
  std::string ConfigurationText() const override;
  shell::ProgramSettings& Settings() override { return settings_; }

 private:
  MainWindow& window_;
  shell::ProgramSettings& settings_;
};

}  // namespace ui
