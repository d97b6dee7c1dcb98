// Where the game is: the game folder (with Civ4BeyondSword.exe and Mods), the game's settings
// folder (with CivilizationIV.ini), the model viewer, and the version of the game executable.
// The places come from the registry store, the Steam libraries and Wine prefixes, and the
// default folders; nothing here reads or writes the program settings file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_store.h"
#include "shell/game_detection.h"

namespace shell {

namespace fs = std::filesystem;

inline constexpr char kGameExecutable[] = "Civ4BeyondSword.exe";
inline constexpr char kGameSettingsFile[] = "CivilizationIV.ini";
inline constexpr char kViewerExecutable[] = "NifSkope.exe";
// Where the game's installer records its folders.
inline constexpr char kGameRegistryKey[] =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword";

// Where the default places of the game are looked for.
struct GameLookup {
  platform::RegistryData registry;
  fs::path documents;         // the "Personal" shell folder
  fs::path program_files;     // the "ProgramFilesDir" folder
  std::string path_variable;  // PATH, where a model viewer may be found
  // What the search of the Steam libraries and Wine prefixes found, in its order.
  std::vector<GameCandidate> steam_and_wine;
  std::vector<std::string> steam_and_wine_searched;  // the places that search looked at
};
// The registry store, the special folders and the Steam and Wine search of this user.
GameLookup DefaultGameLookup();

// The game's registry value ("INSTALLDIR" or "SavedGames") when it holds the game, else the first
// game (or settings folder) that the Steam and Wine search found, else the default places; empty
// when nothing is found.
std::string RegistryGameValue(std::string_view value_name, const GameLookup& lookup);

// When `game_folder` is the first game of the Steam and Wine search and that search found
// several, the user is offered each in the search order (`accept` answers for one) and the first
// accepted is returned; the first found when none is. nullopt when there was nothing to offer.
std::optional<GameCandidate> OfferFoundGames(
    std::string_view game_folder, const GameLookup& lookup,
    const std::function<bool(const GameCandidate&)>& accept);

// The program registered to open files with the extension, without its arguments and quotes.
std::string ViewerLookup(std::string_view extension, const platform::RegistryData& registry);

// The game executable's version text with blanks removed and commas turned into points.
std::string NormalizeGameVersion(std::string_view version_text);
std::string GameExecutableVersion(std::string_view game_folder);
bool GameExecutableExists(std::string_view game_folder);
// The version of the game in the folder, as the option rules compare it; nullopt when the folder
// holds no game executable.
std::optional<std::string> InstalledGameVersion(std::string_view game_folder);

// The folder chosen in the settings window, corrected when it is one level off: tried as given,
// then its "Beyond the Sword" subfolder, then its parent. nullopt when no folder of the three
// holds the marker file.
std::optional<std::string> FindMarkerFolder(std::string_view folder, std::string_view marker);

// The path text of a file in a folder text ("folder" + separator + name).
fs::path FileInFolder(std::string_view folder, std::string_view name);

// The folder text holds the file.
bool FolderHasFile(std::string_view folder, std::string_view name);

}  // namespace shell
