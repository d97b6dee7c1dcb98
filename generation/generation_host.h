// What a generation needs from the configurator that holds the options: the data folder, the
// option state (as a snapshot, as controls to prepare, as a configuration text) and the program
// settings with the game's folders. The configurator implements it over its main window; the
// settings are the caller's, so a host holds them by reference and never looks them up.
#pragma once

#include <filesystem>
#include <string>

#include "config/option_controls.h"
#include "config/option_snapshot.h"
#include "shell/program_settings.h"

namespace generation {

class GenerationHost {
 public:
  virtual ~GenerationHost() = default;

  virtual std::filesystem::path DataFolder() const = 0;
  virtual config::OptionSnapshot Snapshot() const = 0;
  // The controls a run prepares and whose standard-values buttons tell which pages are standard.
  virtual config::OptionControls& OptionControls() = 0;
  // The configuration file text of the options as they stand (its copy goes into the mod).
  virtual std::string ConfigurationText() const = 0;
  // The checks write the game folders they found back into these.
  virtual shell::ProgramSettings& Settings() = 0;
};

}  // namespace generation
