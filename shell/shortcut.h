// The desktop shortcut of a program (a freedesktop launcher on Linux).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace shell {

// Writes a launcher that starts `program` with `arguments` in the program's folder, with the
// description and icon given (texts in ANSI). False (and a report) on failure.
bool CreateShortcut(const std::filesystem::path& program,
                    const std::filesystem::path& shortcut_file, const std::string& description,
                    const std::filesystem::path& icon, const std::vector<std::string>& arguments);

// Writes a launcher that starts the game in `game_folder` with the game's arguments (ANSI) the way
// the game is started where it lies (Steam, a Wine prefix, or its executable). False (and a
// report) on failure.
bool CreateGameShortcut(const std::filesystem::path& game_folder,
                        const std::filesystem::path& shortcut_file,
                        const std::filesystem::path& icon,
                        const std::vector<std::string>& game_arguments);

}  // namespace shell
