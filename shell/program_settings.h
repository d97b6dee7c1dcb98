// The program settings: the game folder, the game's settings folder, the path of the model
// viewer, the language of the model descriptions and whether the configuration is kept between
// runs. The configurator owns one ProgramSettings object and hands it to whoever reads or changes
// it; the file Settings/Vornak.ini stores its values between runs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shell/game_location.h"

namespace shell {

namespace fs = std::filesystem;

// The values as the settings file holds them. Folder texts are ANSI paths.
struct StoredProgramSettings {
  bool auto_config = true;
  int info_lang = 0;  // language of the model descriptions: 0 English, 1 Russian
  std::string game_folder;
  std::string game_settings_folder;
  std::string viewer_path;
};

// The settings of one running configurator. The game folder text always ends in a separator
// (when it is not empty), whoever sets it.
class ProgramSettings {
 public:
  ProgramSettings() = default;
  explicit ProgramSettings(const StoredProgramSettings& stored);

  // What the settings file stores.
  const StoredProgramSettings& stored() const { return values_; }

  bool auto_config() const { return values_.auto_config; }
  void set_auto_config(bool auto_config) { values_.auto_config = auto_config; }
  int info_lang() const { return values_.info_lang; }
  void set_info_lang(int info_lang) { values_.info_lang = info_lang; }
  const std::string& game_folder() const { return values_.game_folder; }
  void set_game_folder(std::string_view folder);
  const std::string& game_settings_folder() const { return values_.game_settings_folder; }
  void set_game_settings_folder(std::string_view folder) { values_.game_settings_folder = folder; }
  const std::string& viewer_path() const { return values_.viewer_path; }
  void set_viewer_path(std::string_view path) { values_.viewer_path = path; }

 private:
  StoredProgramSettings values_;
};

// Reads the file (missing: the defaults) with its repairs, then locates the game from the file,
// the registry store and the default places. `repair_notice` is shown when keys were missing.
StoredProgramSettings ReadProgramSettings(
    const fs::path& file, const GameLookup& lookup,
    const std::function<void(int repairs, int reads)>& repair_notice);

// Writes the whole file in its fixed order.
void WriteProgramSettings(const fs::path& file, const StoredProgramSettings& settings);

}  // namespace shell
