/*
 * Turns the main window's current option controls into configuration text for the generation host.
 */
#include "ui/configurator/window_generation_host.h"

#include "config/configuration_file.h"

namespace ui {

std::string WindowGenerationHost::ConfigurationText() const {
  return config::ConfigurationText(window_.option_controls());
}

}  // namespace ui
