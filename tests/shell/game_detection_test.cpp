/*
 * Tests for finding the installed game in Steam libraries and Wine prefixes under a temporary home
 * folder. Helpers write manifests, library lists and registry files that mimic each layout. Each
 * case then runs SearchSteamAndWine over DefaultGameSearchPlaces and compares the found candidates
 * in order: origin, game folder, settings folder and version. The number of notes is checked too,
 * along with the fact that the searched places are always listed. A separate test covers how
 * Windows paths map into a prefix.
 */
#include "shell/game_detection.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/shell/sample_game.h"
#include "tests/support/temp_folder.h"

namespace shell {
namespace {

using testing_support::TempFolder;

constexpr char kInstallDir[] = "Sid Meier's Civilization IV Beyond the Sword";

// The libraries are numbered from 0 in the order given. Each one gets a path and an empty apps
// block.
std::string LibraryList(const std::vector<std::string>& paths) {
  std::string text = "\"libraryfolders\"\n{\n";
  for (size_t i = 0; i < paths.size(); ++i) {
    text += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + paths[i] +
            "\"\n\t\t\"apps\"\n\t\t{\n\t\t}\n\t}\n";
  }
  return text + "}\n";
}

// A Steam library (relative to the home) holding the game: manifest, game folder, and with
// `settings` a Proton prefix whose documents hold the game's settings file.
void SteamGame(const TempFolder& home, const std::string& library, bool settings = false) {
  // The manifest names app 8800 and the install folder under steamapps/common where the game files
  // are placed.
  home.Write(library + "/steamapps/appmanifest_8800.acf",
             "\"AppState\"\n{\n\t\"appid\"\t\t\"8800\"\n\t\"installdir\"\t\t\"" +
                 std::string(kInstallDir) + "\"\n}\n");
  Game(home, (library + "/steamapps/common/" + kInstallDir + "/Beyond the Sword").c_str());
  if (settings) {
    home.Write(library +
                   "/steamapps/compatdata/8800/pfx/drive_c/users/steamuser/Documents/My Games/"
                   "Beyond the Sword/CivilizationIV.ini",
               "[CONFIG]\r\n");
  }
}

// A Wine prefix where the game's installer recorded its folder in system.reg.
void WineGame(const TempFolder& home, const std::string& prefix, const std::string& key) {
  // INSTALLDIR points at C:\Games\BtS under the given key. user.reg names a localised documents
  // folder, which is where the settings file goes.
  home.Write(prefix + "/system.reg",
             "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n[" + key +
                 "] 1700000000\n\"INSTALLDIR\"=\"C:\\\\Games\\\\BtS\"\n");
  home.Write(prefix + "/user.reg",
             "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\"
             "Explorer\\\\Shell Folders] 1\n\"Personal\"=\"C:\\\\users\\\\me\\\\Мои документы\"\n");
  Game(home, (prefix + "/drive_c/Games/BtS").c_str());
  home.Write(prefix +
                 "/drive_c/users/me/Мои документы/My Games/Beyond the Sword/"
                 "CivilizationIV.ini",
             "");
}

// One expected candidate, with both paths relative to the home so each case can run in a fresh
// temporary home.
struct Expected {
  GameOrigin origin;
  std::string game;      // relative to the home
  std::string settings;  // relative to the home, or empty
};

const std::string kSteam = ".local/share/Steam";
const std::string kGameIn =
    "/steamapps/common/Sid Meier's Civilization IV Beyond the Sword/"
    "Beyond the Sword";
const std::string kProtonSettings =
    "/steamapps/compatdata/8800/pfx/drive_c/users/steamuser/Documents/My Games/Beyond the Sword";
const std::string kFiraxisKey =
    "Software\\\\Firaxis Games\\\\Sid Meier's Civilization 4 - Beyond the Sword";

TEST(SearchSteamAndWine, FindsTheGameInEveryLayoutInTheSearchOrder) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;
    std::vector<Expected> found;
    // Most cases expect no notes, so the field defaults to zero.
    size_t notes = 0;
  };
  const Case cases[] = {
      {"nothing installed", [](const TempFolder&) {}, {}},
      {"one library: Steam's own folder",
       [](const TempFolder& home) { SteamGame(home, kSteam, true); },
       {{GameOrigin::kSteam, kSteam + kGameIn, kSteam + kProtonSettings}}},
      {"two libraries, the game in the second, its prefix there too",
       [](const TempFolder& home) {
         // The first library is Steam's own folder, which holds no game here, so only the second
         // yields a candidate.
         home.Write(
             kSteam + "/steamapps/libraryfolders.vdf",
             LibraryList({(home / kSteam).string(), (home / "disk2/SteamLibrary").string()}));
         SteamGame(home, "disk2/SteamLibrary", true);
       },
       {{GameOrigin::kSteam, "disk2/SteamLibrary" + kGameIn,
         "disk2/SteamLibrary" + kProtonSettings}}},
      {"the game in two libraries: the order of libraryfolders.vdf, not the disk's",
       [](const TempFolder& home) {
         // The list names z before a, and a is created on disk first. The found order must follow
         // the list.
         home.Write(kSteam + "/steamapps/libraryfolders.vdf",
                    LibraryList({(home / "z").string(), (home / "a").string()}));
         SteamGame(home, "a");
         SteamGame(home, "z");
       },
       {{GameOrigin::kSteam, "z" + kGameIn, ""}, {GameOrigin::kSteam, "a" + kGameIn, ""}}},
      {"the Flatpak Steam",
       [](const TempFolder& home) {
         SteamGame(home, ".var/app/com.valvesoftware.Steam/.local/share/Steam", true);
       },
       {{GameOrigin::kSteam, ".var/app/com.valvesoftware.Steam/.local/share/Steam" + kGameIn,
         ".var/app/com.valvesoftware.Steam/.local/share/Steam" + kProtonSettings}}},
      {"~/.steam/steam is a link to Steam's folder: one game, not two",
       [](const TempFolder& home) {
         SteamGame(home, kSteam);
         std::filesystem::create_directories(home / ".steam");
         // The game is expected only under the .steam/steam path. The same folder reached through
         // the real Steam path must not add a second candidate.
         std::filesystem::create_directory_symlink(home / kSteam, home / ".steam/steam");
       },
       {{GameOrigin::kSteam, ".steam/steam" + kGameIn, ""}}},
      {"a Wine prefix, 64-bit registry, documents folder named by user.reg",
       [](const TempFolder& home) {
         // The key lies under Wow6432Node, where 32-bit programs register on a 64-bit prefix.
         WineGame(home, ".wine",
                  "Software\\\\Wow6432Node\\\\Firaxis Games\\\\Sid Meier's Civilization 4 - "
                  "Beyond the Sword");
       },
       {{GameOrigin::kWine, ".wine/drive_c/Games/BtS",
         ".wine/drive_c/users/me/Мои документы/My Games/Beyond the Sword"}}},
      {"Steam before Wine",
       [](const TempFolder& home) {
         // The Wine prefix is written first, yet the Steam candidate must come first in the
         // results.
         WineGame(home, ".local/share/wineprefixes/civ", kFiraxisKey);
         SteamGame(home, kSteam);
       },
       {{GameOrigin::kSteam, kSteam + kGameIn, ""},
        {GameOrigin::kWine, ".local/share/wineprefixes/civ/drive_c/Games/BtS",
         ".local/share/wineprefixes/civ/drive_c/users/me/Мои документы/My Games/"
         "Beyond the Sword"}}},
      {"malformed files are skipped with a note; the rest is still searched",
       [](const TempFolder& home) {
         // The library list breaks off inside its second entry, but entry 0 still leads to the
         // game. The test expects three notes across this list and the bad system.reg.
         home.Write(kSteam + "/steamapps/libraryfolders.vdf",
                    "\"libraryfolders\" { \"0\" { \"path\" \"" + (home / "lib").string() +
                        "\" } \"1\" { \"path\" ");
         SteamGame(home, "lib");
         home.Write(".wine/system.reg", "WINE REGISTRY Version 2\n[Software\n\"x\n");
       },
       {{GameOrigin::kSteam, "lib" + kGameIn, ""}},
       3},
      {"a manifest whose installdir leads elsewhere is refused",
       [](const TempFolder& home) {
         // The installdir climbs out of steamapps/common. A game does exist at that target, but it
         // is refused with one note.
         home.Write(kSteam + "/steamapps/appmanifest_8800.acf",
                    "\"AppState\" { \"installdir\" \"../../../elsewhere\" }");
         Game(home, "elsewhere/Beyond the Sword");
       },
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder home;
    c.make(home);
    // The second argument of DefaultGameSearchPlaces is empty in every case.
    const GameSearch search = SearchSteamAndWine(DefaultGameSearchPlaces(home.path(), ""));
    ASSERT_EQ(search.found.size(), c.found.size());
    for (size_t i = 0; i < c.found.size(); ++i) {
      EXPECT_EQ(search.found[i].origin, c.found[i].origin);
      EXPECT_EQ(search.found[i].game_folder, home / c.found[i].game);
      EXPECT_EQ(search.found[i].settings_folder,
                c.found[i].settings.empty() ? std::filesystem::path() : home / c.found[i].settings);
      // Every candidate's version is the one read from the game executable made by the helper.
      EXPECT_EQ(search.found[i].version, "3.1.9.0.(128100)");
    }
    EXPECT_EQ(search.notes.size(), c.notes);
    // Whatever was found, the user can read where the search looked.
    EXPECT_FALSE(search.searched.empty());
  }
}

// The C drive maps to drive_c, and the folder name matches without regard to case, so PROGRAM
// FILES finds Program Files. Other drive letters go through the dosdevices links. An unknown
// drive, a path that climbs out of the drive, and a path with no drive all give an empty path.
TEST(PathInWinePrefix, TakesTheDriveInsideThePrefixAndRefusesClimbing) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix / "drive_c/Program Files");
  std::filesystem::create_directories(prefix / "dosdevices");
  std::filesystem::create_directory_symlink(prefix / "mnt_d", prefix / "dosdevices/d:");
  std::filesystem::create_directories(prefix / "mnt_d");
  EXPECT_EQ(PathInWinePrefix(prefix.path(), "C:\\PROGRAM FILES\\Game"),
            prefix / "drive_c/Program Files/Game");
  EXPECT_EQ(PathInWinePrefix(prefix.path(), "d:\\Games"), prefix / "dosdevices/d:/Games");
  EXPECT_EQ(PathInWinePrefix(prefix.path(), "E:\\Games"), std::filesystem::path());
  EXPECT_EQ(PathInWinePrefix(prefix.path(), "C:\\..\\..\\etc"), std::filesystem::path());
  EXPECT_EQ(PathInWinePrefix(prefix.path(), "Games"), std::filesystem::path());
}

}  // namespace
}  // namespace shell
