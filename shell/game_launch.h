// How the game is started with a mod: through Steam when it lies in a Steam library (Steam then
// runs it with Proton in the game's own prefix), through Wine with the prefix it lies in when it
// was installed with Wine, and otherwise as its executable (which a launcher hands to Wine).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/game_detection.h"

namespace shell {

namespace fs = std::filesystem;

struct GameLaunch {
  GameOrigin origin = GameOrigin::kDefaultPlace;
  fs::path program;                    // what is run
  std::vector<std::string> arguments;  // its arguments, the game's own last (UTF-8)
  fs::path working_folder;             // the game folder
};

// The command line that starts the game in `game_folder` with the game's arguments (such as
// mod="Mods\NAME"). Decided from where the folder lies: below <library>/steamapps/common/ it is a
// Steam game (the Flatpak Steam's when the library is inside its folder); below a folder with
// system.reg and drive_c, a game of that Wine prefix.
GameLaunch GameLaunchFor(const fs::path& game_folder,
                         const std::vector<std::string>& game_arguments);

}  // namespace shell
