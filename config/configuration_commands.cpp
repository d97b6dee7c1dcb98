/*
 * Carries out what follows the configuration file dialogs, and the automatic configuration at
 * start and exit. Each load or save first records its path as the current file in
 * CurrentConfiguration(). It then calls ReadConfiguration or WriteConfiguration. Replace, save-as
 * and load run inside errors::Guarded, each with its own code.
 */
#include "config/configuration_commands.h"

#include <cstdio>

#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/text.h"

namespace config {

fs::path ConfigurationFolder(const fs::path& program_folder) {
  const fs::path folder = program_folder / "Config";
  std::error_code error;
  // Failure to create the folder is taken through the error_code, so the path is returned whether
  // or not it exists.
  fs::create_directories(folder, error);
  return folder;
}

fs::path AutoConfigurationPath(const fs::path& settings_folder) {
  return settings_folder / "AutoConfig.vkm";
}

std::string ProposedConfigurationName(const platform::LocalDateTime& today) {
  char date[16];
  // Each field is taken modulo 100, so each prints as two digits and the text fits the 16-byte
  // buffer.
  std::snprintf(date, sizeof date, "%02d.%02d.%02d", today.month % 100, today.day % 100,
                today.year % 100);
  return std::string("Config[") + date + "]";
}

fs::path WithConfigurationExtension(const fs::path& chosen) {
  const std::string name = chosen.filename().string();
  // The extension starts at the last dot of the file name: "a.VKM" stays as it is, "a.txt" becomes
  // "a.txt.vkm", and a name with no dot gets ".vkm" appended.
  const size_t dot = name.rfind('.');
  const std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
  if (platform::EqualsNoCase(extension, kConfigurationExtension)) return chosen;
  fs::path result = chosen;
  result += std::string(kConfigurationExtension);
  return result;
}

bool ConfirmReplace(platform::Dialogs& dialogs, const fs::path& path) {
  return errors::Guarded("01.061-01", [&] {
    // No existing file means the dialog may close without asking.
    if (!fs::exists(path)) return true;
    dialogs.Beep();
    return dialogs.MessageBox(0, platform::Ansi("Файл уже существует. Заменить?"),
                              platform::Ansi("Предупреждение"),
                              platform::kMbYesNo | platform::kMbIconExclamation) ==
           platform::kIdYes;
  });
}

std::optional<fs::path> SaveConfigurationAs(const OptionControls& controls,
                                            const fs::path& chosen) {
  return errors::Guarded("01.063-01", [&]() -> std::optional<fs::path> {
    const fs::path path = WithConfigurationExtension(chosen);
    // The current file is set before writing, so it stays set even when the write fails.
    CurrentConfiguration().current_file = path;
    if (!WriteConfiguration(controls, path)) return std::nullopt;
    return path;
  });
}

bool LoadConfiguration(OptionRules& rules, const fs::path& chosen, const ReadContext& context,
                       const std::optional<std::string>& game_version) {
  return errors::Guarded("01.062-01", [&] {
    CurrentConfiguration().current_file = chosen;
    const bool read = ReadConfiguration(rules, chosen, context);
    // The version check runs whether or not the reading finished, so it also sees a partly read
    // file.
    rules.GameVersionCheck(game_version);
    return read;
  });
}

bool LoadAutoConfiguration(OptionRules& rules, const fs::path& settings_folder,
                           const ReadContext& context) {
  const fs::path path = AutoConfigurationPath(settings_folder);
  // A missing auto file returns false and leaves the current file unchanged.
  if (!platform::IsFile(path)) return false;
  CurrentConfiguration().current_file = path;
  return ReadConfiguration(rules, path, context);
}

bool SaveAutoConfiguration(const OptionControls& controls, const fs::path& settings_folder) {
  const fs::path path = AutoConfigurationPath(settings_folder);
  CurrentConfiguration().current_file = path;
  return WriteConfiguration(controls, path);
}

}  // namespace config
