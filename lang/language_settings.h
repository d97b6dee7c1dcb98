// The languages installed under <program folder>/Language, the language settings file
// ULangSettings.ini, and the help pages that go with the language in force.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lang/pack_format.h"
#include "platform/dialogs.h"
#include "shell/settings_service.h"

namespace lang {

struct InstalledLanguage {
  std::string folder;    // the language's name: its folder under Language/
  std::string own_name;  // how the language calls itself ("Русский" for Russian), ANSI
  // "English [English]": the entry of the first-run dialog and the caption of the menu item.
  std::string Caption() const { return folder + " [" + own_name + "]"; }
};

// Russian first, then every folder whose <F>.txt carries the pack signature on its second
// non-comment line, in the order the file system lists them.
std::vector<InstalledLanguage> FindInstalledLanguages(const std::filesystem::path& language_folder);

struct LanguageSettings {
  std::string language = "Russian";
  std::string help_language = "English";
  bool new_version_english = true;
  // The user must be asked for the language: no settings file, no Language key, or a language
  // that is not installed (any more).
  bool first_run = false;
};

// Reads ULangSettings.ini through the settings-file service; `owner` owns its repair message.
LanguageSettings LoadLanguageSettings(shell::SettingsService& service,
                                      const std::filesystem::path& language_folder,
                                      platform::WindowRef owner);
bool SaveLanguageSettings(shell::SettingsService& service, const LanguageSettings& settings);

// Whether a language can be used: Russian, or a safe name whose <L>.txt exists.
bool IsInstalled(const std::filesystem::path& language_folder, std::string_view language);

struct HelpState {
  std::filesystem::path file;  // the help page in force; empty when there is none
  std::string help_language;   // possibly fallen back to English or Russian
  bool available = false;
  bool several_languages = false;  // more than one language has help
};

std::filesystem::path HelpPage(const std::filesystem::path& language_folder,
                               std::string_view language);
// The languages whose help page exists, in folder listing order.
std::vector<std::string> HelpLanguages(const std::filesystem::path& language_folder);
HelpState DetectHelp(const std::filesystem::path& language_folder, std::string_view language,
                     std::string_view help_language);

// The process's language state: the installed languages, the settings and the help in force.
struct LanguageState {
  std::filesystem::path language_folder;
  std::vector<InstalledLanguage> installed;
  LanguageSettings settings;
  HelpState help;
  // The translator credit of the chosen language's pack, for the About window.
  TranslatorCredit credit;
  // The language was given for this run only (a command line): the settings file keeps its own.
  bool run_only = false;
};
LanguageState& CurrentLanguageState();

}  // namespace lang
