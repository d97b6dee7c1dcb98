// Finding the game where players on Linux have it: in the Steam libraries (the game runs there
// with Proton) and in Wine prefixes. Each place found is a candidate with where it came from, so
// that a user can see why a game is or is not found and the launcher knows how to start it.
// Nothing here throws on what it reads: a file that cannot be read or understood is skipped with
// a note.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

namespace fs = std::filesystem;

// The game's application number in Steam.
inline constexpr std::string_view kSteamAppId = "8800";

enum class GameOrigin { kSettingsFile, kRegistryStore, kSteam, kWine, kDefaultPlace };
std::string_view GameOriginName(GameOrigin origin);

struct GameCandidate {
  GameOrigin origin = GameOrigin::kDefaultPlace;
  fs::path game_folder;      // the folder that holds Civ4BeyondSword.exe
  fs::path settings_folder;  // "My Games/Beyond the Sword" holding CivilizationIV.ini, or empty
  fs::path source;           // the Steam library or the Wine prefix it was found in
  std::string version;       // the executable's version text, normalised
};

// Where the search looks, in order.
struct GameSearchPlaces {
  std::vector<fs::path> steam_roots;
  std::vector<fs::path> wine_prefixes;
};

// The usual places under a home folder: ~/.steam/steam, ~/.local/share/Steam, the Flatpak
// Steam's folder; $WINEPREFIX (when given), ~/.wine and the prefixes under
// ~/.local/share/wineprefixes.
GameSearchPlaces DefaultGameSearchPlaces(const fs::path& home, std::string_view wine_prefix_env);
// The places of this user (HOME, WINEPREFIX); none without a HOME.
GameSearchPlaces UserGameSearchPlaces();

struct GameSearch {
  std::vector<GameCandidate> found;   // in the search order, each game folder once
  std::vector<std::string> searched;  // every place looked at, as the user would read it
  std::vector<std::string> notes;     // files skipped and why
};

// Steam libraries in the order each root's libraryfolders.vdf lists them (the root itself
// first), then Wine prefixes. A folder reached by two names (a link such as ~/.steam/steam) is
// searched once.
GameSearch SearchSteamAndWine(const GameSearchPlaces& places);

// A Windows path of a Wine prefix ("C:\Program Files\...") as a path on disk: through the
// prefix's dosdevices link of the drive, else drive_c for C:. Empty when the text is no drive
// path or climbs out with "..".
fs::path PathInWinePrefix(const fs::path& prefix, std::string_view windows_path);

}  // namespace shell
