/*
 * Tests for where settings, counters and temporary files live. The choice is between the program
 * folder and the per-user folder. Each test builds a DataLocations under a temporary root, runs
 * SetUp, and then checks the chosen folders, the flags and the files copied. SetUp can take a
 * writability predicate so a read-only program folder can be simulated. One test drives the global
 * Locations() instance used by ProgramSettingsFolder and WritableProgramFolder, and restores it
 * afterwards.
 */
#include "shell/data_locations.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace shell {
namespace {

class DataLocationsTest : public ::testing::Test {
 protected:
  // The three arguments are the program folder, the per-user folder and the temporary folder, all
  // created under one fresh temporary root per test.
  DataLocations Make() const {
    return DataLocations(root_ / "Program", root_ / "AppData/Vornak.TQ", root_ / "tmp");
  }
  testing_support::TempFolder root_;
};

TEST_F(DataLocationsTest, WritableProgramFolderIsUsedAndLeftClean) {
  DataLocations locations = Make();
  locations.SetUp();
  EXPECT_FALSE(locations.use_app_data());
  EXPECT_EQ(locations.SettingsFolder(), root_ / "Program/Settings");
  EXPECT_EQ(locations.CountersFolder(), root_ / "Program/Resource");
  EXPECT_EQ(locations.DataRootItem("ErrorLog"), root_ / "Program/ErrorLog");
  // Temporary file names are built by joining a fixed prefix to the given name inside the
  // temporary folder.
  EXPECT_EQ(locations.TempFile("_CAC_Ready"), root_ / "tmp/VKAutoC150_CAC_Ready");
  EXPECT_EQ(locations.LocationLabel(), "");
  // Checking whether the program folder is writable must leave no test.ini behind in Resource.
  EXPECT_FALSE(std::filesystem::exists(root_ / "Program/Resource/test.ini"));
  // The lines are joined with CRLF, and each flag is written as 0 or 1 in quotes.
  EXPECT_EQ(locations.DiagnosticLines(), "\r\nMustSetFilesInAppData \"0\"\r\nUseAppData \"0\"");
}

TEST_F(DataLocationsTest, UpdateSettingsInThePerUserFolderSwitchToIt) {
  // An existing UAUSettings.ini in the per-user folder is enough to switch to that folder, even
  // though the program folder is writable.
  root_.Write("AppData/Vornak.TQ/UAUSettings.ini", "[Main]\r\n");
  DataLocations locations = Make();
  locations.SetUp();
  EXPECT_FALSE(locations.must_set_files_in_app_data());
  EXPECT_TRUE(locations.use_app_data());
  EXPECT_EQ(locations.SettingsFolder(), root_ / "AppData/Vornak.TQ");
  EXPECT_EQ(locations.LocationLabel(), "AppData");
}

// A program folder whose mode grants no writing is read-only even to root, whom the permissions
// do not stop: the program settings and the automatic configuration move to the per-user folder,
// where the start-up copied the Settings folder; a writable copy keeps them beside the program.
TEST_F(DataLocationsTest, ReadOnlyModeMovesTheProgramSettingsToThePerUserFolder) {
  namespace fs = std::filesystem;
  root_.Write("Program/Settings/Vornak.ini", "[Main]\r\n");
  // This assigns the global instance read by the free functions below.
  Locations() = Make();
  Locations().SetUp();
  EXPECT_EQ(ProgramSettingsFolder(root_ / "Program"), root_ / "Program/Settings");
  EXPECT_EQ(WritableProgramFolder(root_ / "Program"), root_ / "Program");

  // Removing every write bit makes SetUp find the folder read-only.
  fs::permissions(root_ / "Program",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Locations() = Make();
  Locations().SetUp();
  // Write permission is restored before the expectations run, so the temporary folder can still be
  // removed if one of them fails.
  fs::permissions(root_ / "Program", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(Locations().must_set_files_in_app_data());
  EXPECT_EQ(ProgramSettingsFolder(root_ / "Program"), root_ / "AppData/Vornak.TQ");
  EXPECT_EQ(WritableProgramFolder(root_ / "Program"), root_ / "AppData/Vornak.TQ");
  EXPECT_TRUE(fs::is_regular_file(root_ / "AppData/Vornak.TQ/Vornak.ini"));
  // Another program folder is not the one found read-only.
  EXPECT_EQ(ProgramSettingsFolder(root_ / "Other"), root_ / "Other/Settings");
  // The global instance is reset so later tests do not see this test's folders.
  Locations() = DataLocations();
}

TEST_F(DataLocationsTest, ReadOnlyProgramFolderCopiesCountersAndSettingsOnceWithoutReplacing) {
  root_.Write("Program/Resource/LCounter.ini", "h\r\n5\r\n");
  root_.Write("Program/Resource/TNCounter.ini", "not copied\r\n");
  root_.Write("Program/Settings/Vornak.ini", "[Main]\r\n");
  root_.Write("Program/Settings/Sub/ULangSettings.ini", "[Settings]\r\n");
  // This predicate reports every folder as not writable, which forces the per-user path without
  // changing any file modes.
  const auto read_only = [](const std::filesystem::path&) { return false; };

  DataLocations first = Make();
  first.SetUp(read_only);
  EXPECT_TRUE(first.must_set_files_in_app_data());
  EXPECT_TRUE(first.use_app_data());
  EXPECT_EQ(root_.Read("AppData/Vornak.TQ/LCounter.ini"), "h\r\n5\r\n");
  EXPECT_EQ(root_.Read("AppData/Vornak.TQ/Sub/ULangSettings.ini"), "[Settings]\r\n");
  // Only some files from Resource are copied: LCounter.ini is, but TNCounter.ini is not.
  EXPECT_FALSE(std::filesystem::exists(root_ / "AppData/Vornak.TQ/TNCounter.ini"));

  // A second SetUp must not overwrite a per-user file that already exists, so the count of 6
  // written here survives.
  root_.Write("AppData/Vornak.TQ/LCounter.ini", "h\r\n6\r\n");  // counted in the per-user folder
  DataLocations second = Make();
  second.SetUp(read_only);
  EXPECT_EQ(root_.Read("AppData/Vornak.TQ/LCounter.ini"), "h\r\n6\r\n");
}

}  // namespace
}  // namespace shell
