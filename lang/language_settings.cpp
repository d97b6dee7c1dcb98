/*
 * Finds the interface languages installed under a Language folder, reads and writes the language
 * settings through the settings-file service, and locates help pages. A language is named by its
 * folder and counts as installed when its pack file <name>/<name>.txt exists. It is listed only
 * when that file also carries the pack signature. Loading falls back to the designed language and
 * sets first_run whenever no usable language is stored; the help language falls back to English,
 * then Russian. Loading, saving and listing run inside errors::Guarded, each under its own code.
 */
#include "lang/language_settings.h"

#include <system_error>

#include "errors/guard.h"
#include "lang/pack_format.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/settings_service.h"

namespace lang {
namespace {

namespace fs = std::filesystem;

constexpr char kStem[] = "ULangSettings";
constexpr char kFormatVersion[] = "01.00";
constexpr char kTitle[] = "ULang.Proc. Settings File";
constexpr char kSection[] = "Settings";

// The folder entries of Language/, in the order the file system lists them.
std::vector<std::string> FolderEntries(const fs::path& language_folder) {
  std::vector<std::string> names;
  std::error_code error;
  // Listing stops quietly at the first error, a missing folder included, and keeps the names read
  // so far.
  for (fs::directory_iterator it(language_folder, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(platform::PathToAnsi(it->path().filename()));
  }
  return names;
}

fs::path PackFileOf(const fs::path& language_folder, const std::string& language) {
  // For "English" this is <language folder>/English/English.txt; the ANSI name is converted to a
  // path for each part.
  return language_folder / platform::PathFromAnsi(language) /
         platform::PathFromAnsi(language + ".txt");
}

}  // namespace

std::vector<InstalledLanguage> FindInstalledLanguages(const fs::path& language_folder) {
  // The designed language is listed first and needs no pack file, so the list holds at least one
  // entry even when the folder is missing.
  std::vector<InstalledLanguage> languages{{kDesignedLanguage, platform::Ansi("Русский")}};
  errors::Guarded("ULP.031-01", [&] {
    for (const std::string& folder : FolderEntries(language_folder)) {
      // The designed language's folder is skipped so it is not listed twice, and unsafe names are
      // never turned into paths.
      if (folder == kDesignedLanguage || !IsSafeLanguageName(folder)) continue;
      const std::optional<PackFile> pack = ReadPackFile(PackFileOf(language_folder, folder));
      // The first identification line is the language's own name and the second must be the
      // signature; a pack with fewer lines is skipped.
      if (!pack || pack->identification.size() < 2) continue;
      if (pack->identification[1] != kPackSignature) continue;
      languages.push_back({folder, pack->identification[0]});
    }
  });
  return languages;
}

bool IsInstalled(const fs::path& language_folder, std::string_view language) {
  // The designed language needs no pack file and is matched without case.
  if (platform::EqualsNoCase(language, kDesignedLanguage)) return true;
  return IsSafeLanguageName(language) &&
         platform::IsFile(PackFileOf(language_folder, std::string(language)));
}

LanguageSettings LoadLanguageSettings(shell::SettingsService& service,
                                      const fs::path& language_folder, platform::WindowRef owner) {
  LanguageSettings settings;
  errors::Guarded("ULP.026-01", [&] {
    // Without a settings file, the defaults stand and the user is asked.
    if (!service.OpenForReading(kStem, kFormatVersion)) {
      settings.first_run = true;
      return;
    }
    bool missing = true;
    settings.language = service.ReadText(kSection, "Language", kDesignedLanguage, missing);
    // A language that names no installed pack (removed, or not a folder name at all) is asked
    // for again; the designed texts stand meanwhile.
    if (missing || !IsInstalled(language_folder, settings.language)) {
      settings.language = kDesignedLanguage;
      settings.first_run = true;
      // Each path past a successful open closes the file, with `owner`, before leaving.
      service.Close(owner);
      return;
    }
    missing = true;
    std::string help = service.ReadText(kSection, "DefaultHelpLanguage", "English", missing);
    // A stored help language is kept only if its help page exists; otherwise English, then
    // Russian, and an empty name when neither has help.
    if (!IsSafeLanguageName(help) || !platform::IsFile(HelpPage(language_folder, help))) {
      help = platform::IsFile(HelpPage(language_folder, "English"))   ? "English"
             : platform::IsFile(HelpPage(language_folder, "Russian")) ? "Russian"
                                                                      : "";
    }
    settings.help_language = help;
    settings.new_version_english = service.ReadBoolean(kSection, "DefaultNewVersionLanguage", true);
    service.Close(owner);
  });
  return settings;
}

bool SaveLanguageSettings(shell::SettingsService& service, const LanguageSettings& settings) {
  return errors::Guarded("ULP.027-01", [&] {
    // Nothing is written when the file cannot be created, and the lambda returns false.
    if (!service.CreateForWriting(kStem, kFormatVersion, kTitle)) return false;
    service.WriteText(kSection, "Language", settings.language);
    service.WriteText(kSection, "DefaultHelpLanguage", settings.help_language);
    service.WriteBoolean(kSection, "DefaultNewVersionLanguage", settings.new_version_english);
    // The file is closed with no owner window, unlike in loading.
    service.Close(0);
    return true;
  });
}

fs::path HelpPage(const fs::path& language_folder, std::string_view language) {
  // An unsafe name yields an empty path instead of one built from it.
  if (!IsSafeLanguageName(language)) return {};
  return language_folder / platform::PathFromAnsi(language) / "Help" / "index.htm";
}

std::vector<std::string> HelpLanguages(const fs::path& language_folder) {
  std::vector<std::string> languages;
  for (const std::string& folder : FolderEntries(language_folder)) {
    if (IsSafeLanguageName(folder) && platform::IsFile(HelpPage(language_folder, folder))) {
      languages.push_back(folder);
    }
  }
  return languages;
}

HelpState DetectHelp(const fs::path& language_folder, std::string_view language,
                     std::string_view help_language) {
  HelpState help;
  help.help_language = std::string(help_language);
  const auto has_help = [&](std::string_view name) {
    return platform::IsFile(HelpPage(language_folder, name));
  };
  // fallen_back stays true unless the requested language's own help page is used.
  bool fallen_back = true;
  if (has_help(language)) {
    help.file = HelpPage(language_folder, language);
    fallen_back = false;
  } else if (has_help("English")) {
    help.file = HelpPage(language_folder, "English");
  } else if (has_help("Russian")) {
    help.file = HelpPage(language_folder, "Russian");
    help.help_language = "Russian";
  }
  help.available = !help.file.empty();
  // Computed only after a fallback. For French with help pages in English and German, the help
  // falls back to English and two languages have help, so several_languages is true.
  if (help.available && fallen_back) {
    help.several_languages = HelpLanguages(language_folder).size() > 1;
  }
  return help;
}

LanguageState& CurrentLanguageState() {
  // The function-local static is created on first use and shared by the whole process.
  static LanguageState state;
  return state;
}

}  // namespace lang
