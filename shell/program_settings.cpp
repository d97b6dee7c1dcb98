/*
 * Loads and saves the program settings file. On read, missing keys are restored and counted; the
 * game folder, the game's settings folder and the viewer path are then checked against the disk.
 * Paths that fail the check are filled again from the registry store, the search and the default
 * places. ProgramSettings wraps the stored values and keeps the game folder text ending in a
 * separator. Both file operations run inside errors::Guarded, and ReadProgramSettings returns its
 * settings object after the guarded block either way.
 */
#include "shell/program_settings.h"

#include "errors/guard.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/model_viewer.h"
#include "shell/program_identity.h"

namespace shell {
namespace {

constexpr char kMain[] = "Main";
constexpr char kSettings[] = "Settings";
constexpr char kFormatVersion[] = "01.00";

}  // namespace

ProgramSettings::ProgramSettings(const StoredProgramSettings& stored) : values_(stored) {
  // The constructor goes through the setter, so a loaded folder gets its trailing separator just
  // as a folder set later does.
  set_game_folder(stored.game_folder);
}

void ProgramSettings::set_game_folder(std::string_view folder) {
  values_.game_folder = platform::WithTrailingSeparator(folder);
}

StoredProgramSettings ReadProgramSettings(
    const fs::path& file, const GameLookup& lookup,
    const std::function<void(int repairs, int reads)>& repair_notice) {
  StoredProgramSettings settings;
  errors::Guarded("07.003-01", [&] {
    if (platform::IsFile(file)) {
      platform::IniFile ini = platform::IniFile::Load(file);
      int repairs = 0;
      // Version and ProgramVersion are restored without adding to the count. The count covers just
      // the five Settings keys, which is why the notice reports its total as 5.
      if (ini.GetString(kMain, "Version", "").empty()) ini.Set(kMain, "Version", kFormatVersion);
      if (ini.GetString(kMain, "ProgramVersion", "").empty()) {
        ini.Set(kMain, "ProgramVersion", kProgramVersion);
      }
      settings.auto_config = ini.GetBool(kSettings, "AutoConfig", true);
      if (!ini.HasKey(kSettings, "AutoConfig")) {
        ini.SetBool(kSettings, "AutoConfig", true);
        ++repairs;
      }
      const int64_t info_lang = ini.GetInt(kSettings, "InfoLang", 0);
      if (!ini.HasKey(kSettings, "InfoLang")) {
        ini.SetInt(kSettings, "InfoLang", 0);
        ++repairs;
      }
      // A stored language outside 0 and 1, such as 7, is read as 0 but left in the file as it is.
      settings.info_lang = info_lang == 0 || info_lang == 1 ? static_cast<int>(info_lang) : 0;
      const auto text = [&](const char* key) {
        auto value = ini.Get(kSettings, key);
        if (!value) ++repairs;
        return value.value_or("");
      };
      settings.game_folder = text("PatchToGameDir");
      settings.game_settings_folder = text("PatchToSettingsDir");
      settings.viewer_path = text("NifSkopePatch");
      // A file holding only the Main section gives 5 repairs, so the notice gets (5, 5).
      if (repairs > 0 && repair_notice) repair_notice(repairs, 5);
      // The file is saved even without repairs, so restored Version keys also reach the disk.
      ini.Save(file);
    }
    // A viewer that is gone is looked for again: the ".nif" association, then PATH.
    settings.viewer_path =
        FindViewer(settings.viewer_path, lookup.registry, lookup.path_variable).path;
    // Paths from the file are dropped when the game executable or the game's settings file is no
    // longer there. Dropped and missing paths are then filled by RegistryGameValue. When the
    // settings file does not exist, all paths start empty and come straight from the lookup.
    if (!GameExecutableExists(settings.game_folder)) settings.game_folder.clear();
    if (!FolderHasFile(settings.game_settings_folder, kGameSettingsFile)) {
      settings.game_settings_folder.clear();
    }
    if (settings.game_folder.empty())
      settings.game_folder = RegistryGameValue("INSTALLDIR", lookup);
    if (settings.game_settings_folder.empty()) {
      settings.game_settings_folder = RegistryGameValue("SavedGames", lookup);
    }
  });
  return settings;
}

// Builds a fresh INI instead of loading the old file, so the keys come out in this fixed order.
// The Date entry records the time of each save.
void WriteProgramSettings(const fs::path& file, const StoredProgramSettings& settings) {
  errors::Guarded("07.001-01", [&] {
    platform::IniFile ini;
    ini.Set(kMain, "File", "<Vornak Settings File>");
    ini.Set(kMain, "Version", kFormatVersion);
    ini.Set(kMain, "ProgramVersion", kProgramVersion);
    ini.SetBool(kSettings, "AutoConfig", settings.auto_config);
    ini.SetInt(kSettings, "InfoLang", settings.info_lang);
    ini.Set(kSettings, "PatchToGameDir", settings.game_folder);
    ini.Set(kSettings, "PatchToSettingsDir", settings.game_settings_folder);
    ini.Set(kSettings, "NifSkopePatch", settings.viewer_path);
    ini.Set(kMain, "Date", platform::FormatShortDate(platform::Now()));
    ini.Save(file);
  });
}

}  // namespace shell
