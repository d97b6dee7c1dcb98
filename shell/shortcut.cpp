/*
 * Writes desktop launchers through platform::WriteDesktopShortcut, first converting the cp1251
 * texts it is given to UTF-8. A program launcher runs the program from the program's own folder. A
 * game launcher takes its program, arguments and working folder from GameLaunchFor. Both run under
 * errors::Guarded with the same code and return its result.
 */
#include "shell/shortcut.h"

#include "errors/guard.h"
#include "platform/desktop_shortcut.h"
#include "platform/text.h"
#include "shell/game_launch.h"

namespace shell {

bool CreateShortcut(const std::filesystem::path& program,
                    const std::filesystem::path& shortcut_file, const std::string& description,
                    const std::filesystem::path& icon, const std::vector<std::string>& arguments) {
  return errors::Guarded("UP.008-05", [&] {
    platform::DesktopShortcut shortcut;
    shortcut.program = program;
    for (const auto& argument : arguments) {
      shortcut.arguments.push_back(platform::Cp1251ToUtf8(argument));
    }
    // The launcher's name is the shortcut file name without its extension: "Game.desktop" gives
    // "Game".
    shortcut.name = shortcut_file.stem().string();
    shortcut.description = platform::Cp1251ToUtf8(description);
    shortcut.working_folder = program.parent_path();
    shortcut.icon = icon;
    platform::WriteDesktopShortcut(shortcut_file, shortcut);
    return true;
  });
}

bool CreateGameShortcut(const std::filesystem::path& game_folder,
                        const std::filesystem::path& shortcut_file,
                        const std::filesystem::path& icon,
                        const std::vector<std::string>& game_arguments) {
  return errors::Guarded("UP.008-05", [&] {
    std::vector<std::string> arguments;
    // Arguments are converted before GameLaunchFor sees them, so the launch it builds already
    // holds UTF-8 text.
    for (const auto& argument : game_arguments) {
      arguments.push_back(platform::Cp1251ToUtf8(argument));
    }
    const GameLaunch launch = GameLaunchFor(game_folder, arguments);
    platform::DesktopShortcut shortcut;
    shortcut.program = launch.program;
    // The game launcher gets no description. Its whole command comes from the launch, which may
    // wrap the executable depending on where the game lies.
    shortcut.arguments = launch.arguments;
    shortcut.name = shortcut_file.stem().string();
    shortcut.working_folder = launch.working_folder;
    shortcut.icon = icon;
    platform::WriteDesktopShortcut(shortcut_file, shortcut);
    return true;
  });
}

}  // namespace shell
