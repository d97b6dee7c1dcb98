/*
 * Tests for how the game is started for each origin. The origin is decided from the game folder's
 * location: a Steam library, the Flatpak Steam, a Wine prefix with system.reg, or any other place.
 * The tests then check the program, the arguments and the working folder, including the launcher
 * file that CreateGameShortcut writes for a Steam game.
 */
#include "shell/game_launch.h"

#include <gtest/gtest.h>

#include "shell/shortcut.h"
#include "tests/shell/sample_game.h"
#include "tests/support/temp_folder.h"

namespace shell {
namespace {

using testing_support::TempFolder;

// The mod argument holds quotes and a backslash, which exercises quoting on both the argument list
// and the launcher paths.
const std::string kMod = "mod=\"Mods\\Vornak\"";

TEST(GameLaunchFor, StartsTheGameTheWayItsOriginDoes) {
  TempFolder home;
  const std::string steam_game =
      Game(home, ".local/share/Steam/steamapps/common/Civ IV BtS/Beyond the Sword");
  const std::string flatpak_game = Game(home,
                                        ".var/app/com.valvesoftware.Steam/.local/share/Steam/"
                                        "steamapps/common/Civ IV BtS/Beyond the Sword");
  // A system.reg file in .wine is present so that folder counts as a Wine prefix.
  home.Write(".wine/system.reg", "WINE REGISTRY Version 2\n");
  const std::string wine_game = Game(home, ".wine/drive_c/Games/Beyond the Sword");
  const std::string plain_game = Game(home, "games/Beyond the Sword");
  struct Case {
    std::string folder;
    GameOrigin origin;
    std::string program;
    std::vector<std::string> arguments;
  };
  // Steam games are started through steam or flatpak with -applaunch 8800. Wine games run through
  // env with WINEPREFIX set. Any other folder runs the executable directly, and the mod argument
  // comes last each time.
  const Case cases[] = {
      {steam_game, GameOrigin::kSteam, "steam", {"-applaunch", "8800", kMod}},
      {flatpak_game,
       GameOrigin::kSteam,
       "flatpak",
       {"run", "com.valvesoftware.Steam", "-applaunch", "8800", kMod}},
      {wine_game,
       GameOrigin::kWine,
       "env",
       {"WINEPREFIX=" + (home / ".wine").string(), "wine", wine_game + "/Civ4BeyondSword.exe",
        kMod}},
      {plain_game, GameOrigin::kDefaultPlace, plain_game + "/Civ4BeyondSword.exe", {kMod}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const GameLaunch launch = GameLaunchFor(c.folder, {kMod});
    EXPECT_EQ(launch.origin, c.origin);
    EXPECT_EQ(launch.program, c.program);
    EXPECT_EQ(launch.arguments, c.arguments);
    EXPECT_EQ(launch.working_folder, c.folder);
  }
}

// The mod's launcher of a Steam game asks Steam to start it, in the game's folder.
TEST(CreateGameShortcut, WritesTheSteamCommandIntoTheLauncher) {
  TempFolder home;
  const std::string game =
      Game(home, ".local/share/Steam/steamapps/common/Civ IV BtS/Beyond the Sword");
  ASSERT_TRUE(CreateGameShortcut(game, home / "Desktop/Vornak.desktop", home / "Vornak.ico",
                                 {"mod=\"Mods\\Vornak\""}));
  const std::string entry = home.Read("Desktop/Vornak.desktop");
  // In the Exec value the argument is quoted, so its quote becomes \" and its backslash becomes
  // \\. The desktop file then escapes each of those backslashes once more as a string value.
  EXPECT_NE(entry.find("\nExec=steam -applaunch 8800 \"mod=\\\\\"Mods\\\\\\\\Vornak\\\\\"\"\n"),
            std::string::npos)
      << entry;
  // Path is set to the game folder so the game starts there.
  EXPECT_NE(entry.find("\nPath=" + game + "\n"), std::string::npos) << entry;
}

}  // namespace
}  // namespace shell
