/*
 * Builds the command that starts the game from where its folder lies. It checks for a Steam
 * library first, then for an enclosing Wine prefix, and otherwise runs the executable directly.
 * The game's own arguments always come last.
 */
#include "shell/game_launch.h"

#include "platform/file_io.h"
#include "shell/game_location.h"

namespace shell {
namespace {

constexpr char kFlatpakSteam[] = "com.valvesoftware.Steam";

// Walks the path's parts in pairs: steamapps followed by common marks a Steam library, and app
// followed by the Flatpak Steam id marks Flatpak. For example,
// ~/.var/app/com.valvesoftware.Steam/data/Steam/steamapps/common/X sets both.
bool InSteamLibrary(const fs::path& folder, bool& flatpak) {
  bool steam = false;
  flatpak = false;
  fs::path previous;
  for (const auto& part : folder) {
    if (part == "common" && previous == "steamapps") steam = true;
    if (part == kFlatpakSteam && previous == "app") flatpak = true;
    previous = part;
  }
  return steam;
}

// The nearest folder above `folder` that is a Wine prefix, or empty.
fs::path WinePrefixAbove(const fs::path& folder) {
  // Starts at the parent and stops at the root, where parent_path returns the same path, so the
  // game folder itself is never taken as the prefix.
  for (fs::path up = folder.parent_path(); !up.empty() && up != up.parent_path();
       up = up.parent_path()) {
    if (platform::IsFile(up / "system.reg") && platform::IsDirectory(up / "drive_c")) return up;
  }
  return {};
}

}  // namespace

GameLaunch GameLaunchFor(const fs::path& game_folder,
                         const std::vector<std::string>& game_arguments) {
  GameLaunch launch;
  launch.working_folder = game_folder;
  // Detection uses the normalised form, while the working folder and the executable keep the path
  // as given.
  const fs::path folder = game_folder.lexically_normal();
  const fs::path executable = game_folder / kGameExecutable;
  bool flatpak = false;
  if (InSteamLibrary(folder, flatpak)) {
    launch.origin = GameOrigin::kSteam;
    if (flatpak) {
      launch.program = "flatpak";
      launch.arguments = {"run", kFlatpakSteam};
    } else {
      launch.program = "steam";
    }
    launch.arguments.insert(launch.arguments.end(), {"-applaunch", std::string(kSteamAppId)});
  } else if (const fs::path prefix = WinePrefixAbove(folder); !prefix.empty()) {
    launch.origin = GameOrigin::kWine;
    launch.program = "env";
    launch.arguments = {"WINEPREFIX=" + prefix.string(), "wine", executable.string()};
  } else {
    launch.program = executable;
  }
  launch.arguments.insert(launch.arguments.end(), game_arguments.begin(), game_arguments.end());
  return launch;
}

}  // namespace shell
