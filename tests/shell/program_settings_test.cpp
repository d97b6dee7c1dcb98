/*
 * Tests for reading and writing the program's settings file. Reading repairs missing entries and
 * reports the repairs through a callback. It takes stored folders only when they still hold the
 * game or its settings, and otherwise falls back to the registry and the default places. Writing
 * uses a fixed line order. ProgramSettings always keeps the game folder with exactly one trailing
 * separator.
 */
#include "shell/program_settings.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "tests/shell/sample_game.h"
#include "tests/support/temp_folder.h"

namespace shell {
namespace {

class ProgramSettingsTest : public ::testing::Test {
 protected:
  // The callback's two numbers are stored as one notice, so each test can see how many notices
  // were sent and their counts.
  StoredProgramSettings Read() {
    return ReadProgramSettings(
        file_, lookup_, [this](int repairs, int reads) { notices_.emplace_back(repairs, reads); });
  }
  testing_support::TempFolder root_;
  std::filesystem::path file_ = root_ / "Program/Settings/Vornak.ini";
  GameLookup lookup_;
  std::vector<std::pair<int, int>> notices_;
};

// Only the Main entries are present, so five values are repaired and five are reported as read,
// given as {5, 5}.
TEST_F(ProgramSettingsTest, AFileWithOnlyMainIsRepairedFiveTimes) {
  root_.Write("Program/Settings/Vornak.ini", "[Main]\r\nFile=<Vornak Settings File>\r\n");
  const StoredProgramSettings settings = Read();
  EXPECT_EQ(notices_, (std::vector<std::pair<int, int>>{{5, 5}}));
  EXPECT_TRUE(settings.auto_config);
  const auto ini = platform::IniFile::Load(file_);
  EXPECT_EQ(ini.Get("Main", "Version"), "01.00");
  EXPECT_EQ(ini.Get("Main", "ProgramVersion"), "1.5.0.2k.lang");
  // AutoConfig is written as 1, matching the auto_config value read back.
  EXPECT_EQ(ini.Get("Settings", "AutoConfig"), "1");
  EXPECT_FALSE(ini.Get("Settings", "PatchToGameDir"));  // missing texts are counted, not written
}

TEST_F(ProgramSettingsTest, StoredValuesAreTakenWhenTheyHoldTheGame) {
  const std::string game = Game(root_, "Games/BTS");  // stored without a final separator
  root_.Write("Docs/CivilizationIV.ini", "");
  root_.Write("Program/Settings/Vornak.ini",
              "[Settings]\r\nAutoConfig=0\r\nInfoLang=7\r\nPatchToGameDir=" + game +
                  "\r\nPatchToSettingsDir=" + (root_ / "Docs").string() + "\r\nNifSkopePatch=\r\n");
  const StoredProgramSettings settings = Read();
  // All five Settings values are present, even the empty NifSkopePatch, so no notice is sent.
  EXPECT_TRUE(notices_.empty());
  EXPECT_FALSE(settings.auto_config);
  EXPECT_EQ(settings.info_lang, 0);  // out of range, not counted as a repair
  EXPECT_EQ(settings.game_folder, game);
  EXPECT_EQ(settings.game_settings_folder, (root_ / "Docs").string());
}

// With no file at all, the registry's INSTALLDIR gives the game folder. The settings folder is
// found under the documents folder.
TEST_F(ProgramSettingsTest, AMissingFileFindsTheGameInTheRegistryOrTheDefaultPlaces) {
  const std::string game = Game(root_, "Firaxis/BTS");
  lookup_.registry.WriteString(
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword",
      "INSTALLDIR", game);
  lookup_.documents = root_ / "Documents";
  root_.Write("Documents/My Games/Beyond the Sword/CivilizationIV.ini", "");
  const StoredProgramSettings settings = Read();
  EXPECT_EQ(settings.game_folder, game);
  EXPECT_EQ(settings.game_settings_folder,
            (root_ / "Documents/My Games/Beyond the Sword").string());
  EXPECT_TRUE(notices_.empty());

  // Once the registry is cleared, the game is found under the default place in program_files.
  lookup_.registry = {};
  lookup_.program_files = root_ / "Programs";
  const std::string fallback = Game(root_, "Programs/Civilization 4/Beyond the Sword");
  EXPECT_EQ(Read().game_folder, (root_ / "Programs").string() + "/Civilization 4/Beyond the Sword");
  (void)fallback;
}

TEST_F(ProgramSettingsTest, AViewerThatIsGoneIsLookedForAgainInPath) {
  const std::filesystem::path viewer = root_.Write("bin/nifskope", "#!/bin/sh\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  lookup_.path_variable = (root_ / "bin").string();
  // No settings file at all, then one that names a viewer that is no longer there.
  EXPECT_EQ(Read().viewer_path, viewer.string());
  root_.Write("Program/Settings/Vornak.ini",
              "[Settings]\r\nNifSkopePatch=" + (root_ / "old/NifSkope.exe").string() + "\r\n");
  // A stored viewer path that no longer exists is searched for again, and the PATH result replaces
  // it.
  EXPECT_EQ(Read().viewer_path, viewer.string());
  lookup_.path_variable.clear();
  // With no viewer named and an empty PATH, the result is an empty path.
  EXPECT_EQ(Read().viewer_path, "");
}

TEST_F(ProgramSettingsTest, IsWrittenInItsFixedOrder) {
  StoredProgramSettings settings;
  settings.info_lang = 1;
  settings.game_folder = "/g/";
  WriteProgramSettings(file_, settings);
  const auto lines = platform::IniFile::Load(file_).lines();
  // Eleven lines are expected: five in Main and six in Settings.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "[Main]");
  EXPECT_EQ(lines[1], "File=<Vornak Settings File>");
  EXPECT_EQ(lines[3], "ProgramVersion=1.5.0.2k.lang");
  // Only the start of the Date line is checked.
  EXPECT_TRUE(lines[4].starts_with("Date="));
  EXPECT_EQ(lines[5], "[Settings]");
  EXPECT_EQ(lines[6], "AutoConfig=1");
  EXPECT_EQ(lines[7], "InfoLang=1");
  EXPECT_EQ(lines[8], "PatchToGameDir=/g/");
  EXPECT_EQ(lines[10], "NifSkopePatch=");
}

// A trailing backslash is replaced by a slash, and a missing separator is added. An empty folder
// stays empty.
TEST(ProgramSettings, TheGameFolderAlwaysEndsInOneSeparator) {
  const struct {
    const char* given;
    const char* kept;
  } kCases[] = {
      {"/games/BTS", "/games/BTS/"},
      {"/games/BTS/", "/games/BTS/"},
      {"/games/BTS\\", "/games/BTS/"},
      {"", ""},  // no game found stays empty
  };
  for (const auto& test : kCases) {
    ProgramSettings settings;
    settings.set_game_folder(test.given);
    EXPECT_EQ(settings.game_folder(), test.kept) << test.given;
    StoredProgramSettings stored;
    stored.game_folder = test.given;
    // Building from stored settings applies the same rule, and stored() returns the normalised
    // folder.
    EXPECT_EQ(ProgramSettings(stored).game_folder(), test.kept) << test.given;
    EXPECT_EQ(ProgramSettings(stored).stored().game_folder, test.kept) << test.given;
  }
}

}  // namespace
}  // namespace shell
