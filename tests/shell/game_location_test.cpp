/*
 * Tests for locating the game. They cover reading and normalising the executable's version and
 * correcting a folder that is one level off. They also check the lookup order of INSTALLDIR and
 * SavedGames across the registry, the Steam and Wine candidates and the default places. Further
 * tests cover offering several found games to the user and reading a viewer's open command from
 * the registry.
 */
#include "shell/game_location.h"

#include <gtest/gtest.h>

#include "tests/shell/sample_game.h"
#include "tests/support/temp_folder.h"

namespace shell {
namespace {

// The option rules compare this text with the one version the DLL components work with.
TEST(GameVersion, IsTheExecutablesNormalisedVersionOrNothing) {
  testing_support::TempFolder root;
  // The executable's comma-separated version text becomes dot-separated with the spaces removed.
  EXPECT_EQ(InstalledGameVersion(Game(root, "ok")), "3.1.9.0.(128100)");
  // A trailing separator on the folder gives the same result.
  EXPECT_EQ(InstalledGameVersion(Game(root, "ok") + "/"), "3.1.9.0.(128100)");
  EXPECT_EQ(InstalledGameVersion(Game(root, "old", "3, 1, 7, 0, (128100)")), "3.1.7.0.(128100)");
  EXPECT_EQ(InstalledGameVersion((root / "none").string()), std::nullopt);
  // An empty folder yields no version rather than a lookup in the current folder.
  EXPECT_EQ(InstalledGameVersion(""), std::nullopt);
  EXPECT_EQ(NormalizeGameVersion("3, 1, 9, 0 , (128100)"), "3.1.9.0.(128100)");
}

TEST(FindMarkerFolder, CorrectsAFolderOneLevelOff) {
  testing_support::TempFolder root;
  const std::string game = Game(root, "Civ4/Beyond the Sword");
  EXPECT_EQ(FindMarkerFolder(game, kGameExecutable), game);
  // From one level above, the marker file is found in a subfolder.
  EXPECT_EQ(FindMarkerFolder((root / "Civ4").string(), kGameExecutable), game);  // one too high
  root.Write("Civ4/Beyond the Sword/Mods/readme.txt", "");
  // From one level below, the marker file is found in the parent.
  EXPECT_EQ(FindMarkerFolder(game + "/Mods", kGameExecutable), game);  // one too deep
  EXPECT_EQ(FindMarkerFolder((root / "elsewhere").string(), kGameExecutable), std::nullopt);
}

// The Steam and Wine search comes after the registry store and before the default places.
TEST(RegistryGameValue, TakesSteamAndWineBetweenTheRegistryAndTheDefaultPlaces) {
  testing_support::TempFolder root;
  GameLookup lookup;
  lookup.program_files = root / "Program Files";
  const std::string default_place = Game(root, "Program Files/Civilization 4/Beyond the Sword");
  const std::string steam = Game(root, "steam/Beyond the Sword");
  const std::string wine = Game(root, "wine/Beyond the Sword");
  root.Write("proton/My Games/Beyond the Sword/CivilizationIV.ini", "");
  // With no registry value and no candidates, the default place under program_files is used.
  EXPECT_EQ(RegistryGameValue("INSTALLDIR", lookup), default_place);
  // Each candidate gives its origin, game folder, settings folder, a further folder and an empty
  // version. The Steam candidate has no settings folder.
  lookup.steam_and_wine = {
      {GameOrigin::kSteam, steam, {}, root / "steam", ""},
      {GameOrigin::kWine, wine, root / "proton/My Games/Beyond the Sword", root / "wine", ""}};
  EXPECT_EQ(RegistryGameValue("INSTALLDIR", lookup), steam);
  // The first settings folder found, even from another candidate than the game's.
  EXPECT_EQ(RegistryGameValue("SavedGames", lookup),
            (root / "proton/My Games/Beyond the Sword").string());
  const std::string registered = Game(root, "registered");
  // A registry value under HKEY_LOCAL_MACHINE outranks both the candidates and the default place.
  lookup.registry.WriteString(
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the "
      "Sword",
      "INSTALLDIR", registered);
  EXPECT_EQ(RegistryGameValue("INSTALLDIR", lookup), registered);
}

// Several games from the search are offered in its order; none offered when the settings file or
// the registry named the game, or when there is only one.
TEST(OfferFoundGames, OffersEachInTheSearchOrderAndKeepsTheFirstWhenNoneIsTaken) {
  testing_support::TempFolder root;
  GameLookup lookup;
  const std::string first = Game(root, "first"), second = Game(root, "second");
  lookup.steam_and_wine = {{GameOrigin::kSteam, first, {}, {}, ""},
                           {GameOrigin::kWine, second, {}, {}, ""}};
  std::vector<std::string> offered;
  // Each answer records every game offered to it and accepts only the one whose folder equals yes.
  const auto answer = [&offered](std::string yes) {
    return [&offered, yes](const GameCandidate& game) {
      offered.push_back(game.game_folder.string());
      return game.game_folder.string() == yes;
    };
  };
  // The first candidate is offered and declined, then the second is accepted and returned.
  EXPECT_EQ(OfferFoundGames(first, lookup, answer(second))->game_folder, second);
  EXPECT_EQ(offered, (std::vector<std::string>{first, second}));
  // The current folder with a trailing separator still matches the first candidate, and when no
  // candidate is accepted that first one is kept.
  EXPECT_EQ(OfferFoundGames(first + "/", lookup, answer("none"))->game_folder, first);
  offered.clear();
  // A game folder taken from the settings is not among the candidates, so nothing is offered.
  EXPECT_EQ(OfferFoundGames(Game(root, "from settings"), lookup, answer(second)), std::nullopt);
  lookup.steam_and_wine.pop_back();
  // With one candidate left there is nothing to choose, so the answer is never called.
  EXPECT_EQ(OfferFoundGames(first, lookup, answer(second)), std::nullopt);
  EXPECT_TRUE(offered.empty());
}

TEST(ViewerLookup, TakesTheOpenCommandWithoutArgumentsOrQuotes) {
  platform::RegistryData registry;
  // The extension's default value names a class, and the class's open command is read. The quoted
  // program is kept, while the quotes and the %1 argument are dropped.
  registry.WriteString("HKEY_CLASSES_ROOT\\.nif", "", "NifFile");
  registry.WriteString("HKEY_CLASSES_ROOT\\NifFile\\shell\\open\\command", "",
                       "\"C:\\Tools\\NifSkope.exe\" \"%1\"");
  EXPECT_EQ(ViewerLookup("nif", registry), "C:\\Tools\\NifSkope.exe");
  // An open command directly under the extension takes precedence over the class. Unquoted, the
  // command is cut at its first space.
  registry.WriteString("HKEY_CLASSES_ROOT\\.nif\\shell\\open\\command", "", "viewer.exe %1");
  EXPECT_EQ(ViewerLookup("nif", registry), "viewer.exe");
  EXPECT_EQ(ViewerLookup("kfm", registry), "");
}

}  // namespace
}  // namespace shell
