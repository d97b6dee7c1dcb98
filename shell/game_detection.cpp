/*
 * Searches the Steam roots and then the Wine prefixes for the game, and collects one candidate per
 * distinct game folder. A single Search object carries the result and the lists of folders already
 * visited, identified by their resolved paths, so roots, libraries, prefixes and games reached
 * under several names are handled once. Each Steam root leads to its libraries and to the game's
 * app manifest in each; each prefix's registry files lead to INSTALLDIR. For every candidate, the
 * settings folder is then sought in the matching Wine or Proton prefix, and Add records the
 * candidate's version.
 */
#include "shell/game_detection.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/vdf_reader.h"
#include "platform/wine_registry.h"
#include "shell/game_location.h"

namespace shell {
namespace {

// The same key in the plain view and in the Wow6432Node view. WinePrefix tries them in this order
// within each registry file.
constexpr std::string_view kGameRegistryKeys[] = {
    "Software\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword",
    "Software\\Wow6432Node\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword",
};
constexpr char kShellFoldersKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
// Documents folder names a prefix's user folder may use, besides what user.reg says.
constexpr const char* kDocumentsNames[] = {"Documents", "My Documents"};

// An empty folder is refused first, since folder / name would otherwise be just the relative name.
bool HoldsFile(const fs::path& folder, const char* name) {
  return !folder.empty() && platform::IsFile(platform::ResolveCase(folder / name));
}

// The identity of a folder however it is reached: links followed.
fs::path Identity(const fs::path& folder) {
  // Without a RealPath answer the lexically normal form is used, so a/./b and a/b still match.
  return platform::RealPath(folder).value_or(folder.lexically_normal());
}

class Search {
 public:
  GameSearch Run(const GameSearchPlaces& places) {
    for (const auto& root : places.steam_roots) SteamRoot(root);
    for (const auto& prefix : places.wine_prefixes) WinePrefix(prefix);
    return std::move(result_);
  }

 private:
  // True the first time a folder is met under any of its names.
  bool FirstVisit(std::vector<fs::path>& seen, const fs::path& folder) {
    const fs::path id = Identity(folder);
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) return false;
    seen.push_back(id);
    return true;
  }

  std::optional<platform::VdfDocument> ReadVdf(const fs::path& file) {
    const auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    platform::VdfDocument doc = platform::ParseVdf(*bytes);
    // A document with a problem is still returned, and what was read before the problem is used.
    if (!doc.problem.empty()) {
      result_.notes.push_back(file.string() + ": " + doc.problem + "; what follows is skipped");
    }
    return doc;
  }

  void SteamRoot(const fs::path& root) {
    if (!platform::IsDirectory(root)) {
      result_.searched.push_back("Steam " + root.string() + " (no such folder)");
      return;
    }
    // A missing root is listed as searched, but a second name for a root already seen is dropped
    // without an entry.
    if (!FirstVisit(seen_roots_, root)) return;
    std::vector<fs::path> libraries = {root};
    const fs::path list = root / "steamapps" / "libraryfolders.vdf";
    if (const auto doc = ReadVdf(list)) {
      if (const auto* folders = doc->root.Child("libraryfolders")) {
        for (const auto& entry : folders->children) {
          // Newer files give a block per library with its "path"; older ones a numbered text.
          std::optional<std::string> path;
          // For example "1" { "path" "/mnt/games" } in newer files versus "1" "/mnt/games" in
          // older ones. Any other plain entry with a non-numeric key is passed over without a
          // note.
          if (entry.block) {
            path = entry.Text("path");
          } else if (!entry.key.empty() &&
                     std::all_of(entry.key.begin(), entry.key.end(),
                                 [](char c) { return c >= '0' && c <= '9'; })) {
            path = entry.value;
          }
          if (!path) continue;
          // Only absolute paths are taken, so a library is never resolved relative to the working
          // folder.
          if (path->empty() || path->front() != '/') {
            result_.notes.push_back(list.string() + ": library \"" + *path +
                                    "\" is not an absolute path; skipped");
            continue;
          }
          libraries.emplace_back(*path);
        }
      } else if (doc->problem.empty()) {
        result_.notes.push_back(list.string() + ": no \"libraryfolders\" block; skipped");
      }
    }
    for (const auto& library : libraries) {
      if (FirstVisit(seen_libraries_, library)) SteamLibrary(root, library);
    }
  }

  void SteamLibrary(const fs::path& root, const fs::path& library) {
    const fs::path manifest =
        library / "steamapps" / ("appmanifest_" + std::string(kSteamAppId) + ".acf");
    // Every library is listed as searched, whether or not it has the game's manifest.
    result_.searched.push_back("Steam library " + library.string());
    if (!platform::IsFile(manifest)) return;
    const auto doc = ReadVdf(manifest);
    if (!doc) {
      result_.notes.push_back(manifest.string() + ": cannot be read; skipped");
      return;
    }
    const auto* state = doc->root.Child("AppState");
    const auto install_dir = state ? state->Text("installdir") : std::nullopt;
    // The name of one folder under steamapps/common, nothing that leads elsewhere.
    if (!install_dir || install_dir->empty() || *install_dir == "." || *install_dir == ".." ||
        install_dir->find_first_of("/\\") != std::string::npos) {
      result_.notes.push_back(manifest.string() + ": no usable \"installdir\"; skipped");
      return;
    }
    const fs::path common = platform::ResolveCase(library / "steamapps" / "common" / *install_dir);
    // The Beyond the Sword subfolder is tried before the installation folder itself. The first
    // folder that holds the executable makes the library's only candidate.
    for (const fs::path& folder : {platform::ResolveCase(common / "Beyond the Sword"), common}) {
      if (!HoldsFile(folder, kGameExecutable)) continue;
      GameCandidate candidate;
      candidate.origin = GameOrigin::kSteam;
      candidate.game_folder = folder;
      candidate.source = library;
      // Proton keeps the game's prefix in the library of the game, or else in Steam's own.
      for (const fs::path& base : {library, root}) {
        const fs::path prefix =
            base / "steamapps" / "compatdata" / std::string(kSteamAppId) / "pfx";
        // No SavedGames value is known for Proton, so the empty path makes PrefixSettingsFolder
        // skip its first step. The settings folder stays empty when neither prefix yields one.
        candidate.settings_folder = PrefixSettingsFolder(prefix, {});
        if (!candidate.settings_folder.empty()) break;
      }
      Add(std::move(candidate));
      return;
    }
    result_.notes.push_back(manifest.string() + ": no " + kGameExecutable + " under " +
                            common.string());
  }

  std::optional<platform::WineRegistry> ReadRegistry(const fs::path& file) {
    const auto bytes = platform::ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    std::vector<std::string> notes;
    platform::WineRegistry registry = platform::WineRegistry::Parse(*bytes, &notes);
    for (const auto& note : notes) {
      result_.notes.push_back(file.string() + ": " + note + "; skipped");
    }
    return registry;
  }

  // The game's settings folder in a prefix: the SavedGames value when it holds the settings
  // file, else "My Games/Beyond the Sword" in the documents folder that user.reg names, else in
  // a documents folder of any user of the prefix.
  fs::path PrefixSettingsFolder(const fs::path& prefix, const fs::path& saved_games) {
    if (HoldsFile(saved_games, kGameSettingsFile)) return saved_games;
    if (!platform::IsDirectory(prefix)) return {};
    std::vector<fs::path> documents;
    if (const auto registry = ReadRegistry(prefix / "user.reg")) {
      if (const auto personal = registry->ReadString(kShellFoldersKey, "Personal")) {
        documents.push_back(PathInWinePrefix(prefix, *personal));
      }
    }
    std::error_code ec;
    std::vector<fs::path> users;
    // A missing users folder ends the loop at once through ec. The names are sorted so that the
    // search order does not depend on the directory listing.
    for (const auto& entry : fs::directory_iterator(prefix / "drive_c" / "users", ec)) {
      users.push_back(entry.path());
    }
    std::sort(users.begin(), users.end());
    for (const auto& user : users) {
      // Each user adds Documents and then My Documents after the folder named by user.reg, for
      // example users/a/Documents, users/a/My Documents, users/b/Documents.
      for (const char* name : kDocumentsNames) documents.push_back(user / name);
    }
    for (const auto& folder : documents) {
      const fs::path settings = platform::ResolveCase(folder / "My Games" / "Beyond the Sword");
      if (HoldsFile(settings, kGameSettingsFile)) return settings;
    }
    return {};
  }

  void WinePrefix(const fs::path& prefix) {
    // Without system.reg the folder is noted as having none and is never marked as visited.
    if (!platform::IsFile(prefix / "system.reg")) {
      result_.searched.push_back("Wine prefix " + prefix.string() + " (no system.reg)");
      return;
    }
    if (!FirstVisit(seen_prefixes_, prefix)) return;
    result_.searched.push_back("Wine prefix " + prefix.string());
    // system.reg is read before user.reg, with both keys tried in each file. The first INSTALLDIR
    // that holds the executable gives the prefix's only candidate; any earlier ones that do not
    // hold it are noted.
    for (const char* file : {"system.reg", "user.reg"}) {
      const auto registry = ReadRegistry(prefix / file);
      if (!registry) continue;
      for (const auto key : kGameRegistryKeys) {
        const auto install_dir = registry->ReadString(key, "INSTALLDIR");
        if (!install_dir) continue;
        const fs::path folder = PathInWinePrefix(prefix, *install_dir);
        if (!HoldsFile(folder, kGameExecutable)) {
          result_.notes.push_back((prefix / file).string() + ": INSTALLDIR \"" + *install_dir +
                                  "\" holds no " + kGameExecutable);
          continue;
        }
        GameCandidate candidate;
        candidate.origin = GameOrigin::kWine;
        candidate.game_folder = folder;
        candidate.source = prefix;
        // A SavedGames value that is not a drive path converts to an empty path, which then skips
        // the first step of PrefixSettingsFolder.
        const auto saved = registry->ReadString(key, "SavedGames");
        candidate.settings_folder =
            PrefixSettingsFolder(prefix, saved ? PathInWinePrefix(prefix, *saved) : fs::path());
        Add(std::move(candidate));
        return;
      }
    }
  }

  void Add(GameCandidate candidate) {
    // Game folders are compared by identity. Because Run searches Steam before Wine, a game
    // reached from a Steam library and again through a prefix is kept with its Steam origin.
    if (!FirstVisit(seen_games_, candidate.game_folder)) return;
    // A missing executable gives an empty version rather than dropping the candidate.
    candidate.version =
        InstalledGameVersion(platform::PathToAnsi(candidate.game_folder)).value_or("");
    result_.found.push_back(std::move(candidate));
  }

  GameSearch result_;
  std::vector<fs::path> seen_roots_, seen_libraries_, seen_prefixes_, seen_games_;
};

}  // namespace

std::string_view GameOriginName(GameOrigin origin) {
  switch (origin) {
    case GameOrigin::kSettingsFile:
      return "settings file";
    case GameOrigin::kRegistryStore:
      return "registry store";
    case GameOrigin::kSteam:
      return "Steam";
    case GameOrigin::kWine:
      return "Wine";
    case GameOrigin::kDefaultPlace:
      return "default place";
  }
  return "";
}

GameSearchPlaces DefaultGameSearchPlaces(const fs::path& home, std::string_view wine_prefix_env) {
  GameSearchPlaces places;
  if (!home.empty()) {
    const fs::path flatpak = home / ".var" / "app" / "com.valvesoftware.Steam";
    places.steam_roots = {home / ".steam" / "steam", home / ".steam" / "root",
                          home / ".local" / "share" / "Steam",
                          flatpak / ".local" / "share" / "Steam", flatpak / "data" / "Steam"};
  }
  // $WINEPREFIX is searched first, before ~/.wine and the sorted entries of
  // ~/.local/share/wineprefixes. Without a home folder, only $WINEPREFIX remains.
  if (!wine_prefix_env.empty()) places.wine_prefixes.emplace_back(std::string(wine_prefix_env));
  if (!home.empty()) {
    places.wine_prefixes.push_back(home / ".wine");
    std::error_code ec;
    std::vector<fs::path> more;
    for (const auto& entry :
         fs::directory_iterator(home / ".local" / "share" / "wineprefixes", ec)) {
      more.push_back(entry.path());
    }
    std::sort(more.begin(), more.end());
    places.wine_prefixes.insert(places.wine_prefixes.end(), more.begin(), more.end());
  }
  return places;
}

GameSearchPlaces UserGameSearchPlaces() {
  const char* home = std::getenv("HOME");
  const char* prefix = std::getenv("WINEPREFIX");
  // An unset variable becomes an empty path or text, which DefaultGameSearchPlaces treats as
  // absent.
  return DefaultGameSearchPlaces(home ? fs::path(home) : fs::path(), prefix ? prefix : "");
}

GameSearch SearchSteamAndWine(const GameSearchPlaces& places) { return Search().Run(places); }

fs::path PathInWinePrefix(const fs::path& prefix, std::string_view windows_path) {
  if (windows_path.size() < 2 || windows_path[1] != ':') return {};
  // Setting bit 0x20 lowers an ASCII letter, so 'C' becomes 'c'. A non-letter such as '1' stays
  // outside a to z and is refused.
  const char drive = static_cast<char>(windows_path[0] | 0x20);
  if (drive < 'a' || drive > 'z') return {};
  fs::path base = prefix / "dosdevices" / (std::string(1, drive) + ":");
  // A missing dosdevices link is tolerated only for C:, which falls back to drive_c. Any other
  // drive without a link yields an empty path.
  if (!platform::IsDirectory(base)) {
    if (drive != 'c') return {};
    base = prefix / "drive_c";
  }
  fs::path out = base;
  const std::string rest = platform::ToSlashes(windows_path.substr(2));
  size_t start = 0;
  // Using <= lets the part after the final '/' be read. For "C:/Games//BTS/." the parts are "",
  // "Games", "", "BTS" and ".", and only Games and BTS are appended.
  while (start <= rest.size()) {
    const size_t end = std::min(rest.find('/', start), rest.size());
    const std::string part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // Any ".." refuses the whole path instead of climbing, so no part of the text reaches above
    // the drive folder.
    if (part == "..") return {};
    out /= part;
  }
  return platform::ResolveCase(out);
}

}  // namespace shell
