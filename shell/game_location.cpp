/*
 * Locates the game's install and settings folders and reads facts about an installation.
 * DefaultGameLookup gathers the registry store, the documents and program-files folders, PATH and
 * a Steam and Wine search in one pass. RegistryGameValue and OfferFoundGames then answer only from
 * that snapshot. Folder texts are user-style strings, which FileInFolder joins with a separator
 * and turns into paths.
 */
#include "shell/game_location.h"

#include <cstdlib>

#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/file_version.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/system_services.h"

namespace shell {
namespace {

// Drops trailing slashes, then cuts at the last remaining one: "/games/bts/" gives "/games",
// "/games" gives "/", and a text with no slash gives an empty string.
std::string ParentText(std::string_view folder) {
  std::string text = platform::ToSlashes(folder);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  const size_t cut = text.rfind('/');
  if (cut == std::string::npos) return {};
  return cut == 0 ? "/" : text.substr(0, cut);
}

}  // namespace

bool FolderHasFile(std::string_view folder, std::string_view name) {
  return !folder.empty() && platform::IsFile(FileInFolder(folder, name));
}

fs::path FileInFolder(std::string_view folder, std::string_view name) {
  return platform::PathFromUserText(platform::WithTrailingSeparator(folder) + std::string(name));
}

GameLookup DefaultGameLookup() {
  GameLookup lookup;
  lookup.registry = platform::RegistryStore(platform::RegistryStore::DefaultLocation()).Read();
  lookup.documents = platform::SpecialFolder(platform::ShellFolder::kDocuments, lookup.registry);
  lookup.program_files =
      platform::SpecialFolder(platform::ShellFolder::kProgramFiles, lookup.registry);
  if (const char* path = std::getenv("PATH")) lookup.path_variable = path;
  GameSearch search = SearchSteamAndWine(UserGameSearchPlaces());
  lookup.steam_and_wine = std::move(search.found);
  lookup.steam_and_wine_searched = std::move(search.searched);
  return lookup;
}

// Any value other than INSTALLDIR is checked against the settings file instead of the executable.
// A stored value wins only when its folder holds that marker. Next comes the first Steam or Wine
// candidate with a folder of the wanted kind, taken without a fresh check, and then the fixed
// places.
std::string RegistryGameValue(std::string_view value_name, const GameLookup& lookup) {
  return errors::Guarded("07.002-01", [&]() -> std::string {
    const bool install_dir = value_name == "INSTALLDIR";
    const std::string marker = install_dir ? kGameExecutable : kGameSettingsFile;
    if (const auto stored = lookup.registry.ReadString(kGameRegistryKey, value_name)) {
      if (FolderHasFile(*stored, marker)) return *stored;
    }
    for (const auto& candidate : lookup.steam_and_wine) {
      const fs::path& folder = install_dir ? candidate.game_folder : candidate.settings_folder;
      if (!folder.empty()) return platform::PathToAnsi(folder);
    }
    if (!install_dir) {
      const std::string documents =
          platform::PathToAnsi(lookup.documents / "My Games" / "Beyond the Sword");
      return !lookup.documents.empty() && FolderHasFile(documents, marker) ? documents : "";
    }
    const std::string program_files = platform::PathToAnsi(lookup.program_files);
    const std::string candidates[] = {
        program_files + "/Firaxis Games/Sid Meier's Civilization 4/Beyond the Sword",
        program_files + "/Sid Meier's Civilization 4/Beyond the Sword",
        program_files + "/Civilization 4/Beyond the Sword",
        "C:\\Program Files\\Firaxis Games\\Sid Meier's Civilization 4\\Beyond the Sword",
    };
    for (const auto& candidate : candidates) {
      // Paths built on an empty program-files folder are skipped, leaving only the literal C: path
      // to test.
      if (!lookup.program_files.empty() || candidate.starts_with("C:")) {
        if (FolderHasFile(candidate, marker)) return candidate;
      }
    }
    return "";
  });
}

std::optional<GameCandidate> OfferFoundGames(
    std::string_view game_folder, const GameLookup& lookup,
    const std::function<bool(const GameCandidate&)>& accept) {
  const auto& found = lookup.steam_and_wine;
  // Offers a choice only when at least two games were found and the given folder resolves to the
  // same real path as the first one. The first candidate that the callback accepts is returned, or
  // the first candidate when none is accepted.
  if (found.size() < 2 || game_folder.empty() ||
      platform::RealPath(platform::PathFromUserText(game_folder)) !=
          platform::RealPath(found.front().game_folder)) {
    return std::nullopt;
  }
  for (const auto& candidate : found) {
    if (accept(candidate)) return candidate;
  }
  return found.front();
}

std::string ViewerLookup(std::string_view extension, const platform::RegistryData& registry) {
  const std::string ext_key =
      platform::RegistryKey(platform::kHkeyClassesRoot, "." + std::string(extension));
  std::string command;
  if (registry.KeyExists(ext_key + "\\shell\\open\\command")) {
    command = registry.ReadString(ext_key + "\\shell\\open\\command", "").value_or("");
  } else if (registry.KeyExists(ext_key)) {
    const std::string class_name = registry.ReadString(ext_key, "").value_or("");
    if (!class_name.empty()) {
      command = registry
                    .ReadString(platform::RegistryKey(platform::kHkeyClassesRoot,
                                                      class_name + "\\shell\\open\\command"),
                                "")
                    .value_or("");
    }
  }
  // For the command "C:\v.exe" "%1", the cut at % leaves "C:\v.exe" " (a trailing space and
  // quote). The steps below then drop the opening quote, the final quote, and the remaining space
  // and quote, giving C:\v.exe.
  if (const size_t percent = command.find('%'); percent != std::string::npos) {
    command.resize(percent);
  }
  if (!command.empty() && command.front() == '"') command.erase(command.begin());
  if (!command.empty() && command.back() == '"') command.pop_back();
  while (!command.empty() && (command.back() == ' ' || command.back() == '"')) command.pop_back();
  return command;
}

std::string NormalizeGameVersion(std::string_view version_text) {
  std::string out;
  for (char c : version_text) {
    if (c == ' ') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

bool GameExecutableExists(std::string_view game_folder) {
  return FolderHasFile(game_folder, kGameExecutable);
}

std::string GameExecutableVersion(std::string_view game_folder) {
  if (!GameExecutableExists(game_folder)) return {};
  return NormalizeGameVersion(FileVersion(FileInFolder(game_folder, kGameExecutable)));
}

// Unlike GameExecutableVersion, this tells a missing executable (nullopt) apart from one whose
// version text is empty.
std::optional<std::string> InstalledGameVersion(std::string_view game_folder) {
  if (!GameExecutableExists(game_folder)) return std::nullopt;
  return GameExecutableVersion(game_folder);
}

// Checks the chosen folder, then its Beyond the Sword subfolder, then the parent of whichever
// folder stands after that step, with each later match replacing the earlier one. So if the marker
// sits in both chosen and chosen/Beyond the Sword, the parent step lands back on chosen.
std::optional<std::string> FindMarkerFolder(std::string_view chosen, std::string_view marker) {
  std::string folder(chosen);
  bool found = FolderHasFile(folder, marker);
  const std::string deeper = platform::WithTrailingSeparator(folder) + "Beyond the Sword";
  if (FolderHasFile(deeper, marker)) {
    folder = deeper;
    found = true;
  }
  const std::string parent = ParentText(folder);
  if (!parent.empty() && FolderHasFile(parent, marker)) {
    folder = parent;
    found = true;
  }
  if (!found) return std::nullopt;
  return folder;
}

}  // namespace shell
