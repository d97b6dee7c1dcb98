/*
 * These tests cover how configuration files are named, when replacing one is confirmed, and how
 * saving and loading move option states between controls and files. Saving writes the controls and
 * makes the written file current. Loading feeds the rules and withdraws DLL options the game
 * version does not allow. The automatic configuration must carry every control's state over to a
 * fresh set of controls.
 */
#include "config/configuration_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/config/rules_fixture.h"
#include "tests/support/temp_folder.h"

namespace config_test {
namespace {

using config::CurrentConfiguration;
using testing_support::TempFolder;

// Any chosen name not already ending in .vkm, compared without case, gets .vkm appended; for
// example "Config.txt" becomes "Config.txt.vkm".
TEST(ConfigurationNamesTest, ExtensionRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"Config", "Config.vkm"},
      {"Config.vkm", "Config.vkm"},
      {"Config.VKM", "Config.VKM"},
      {"Config.Vkm", "Config.Vkm"},
      {"Config.txt", "Config.txt.vkm"},
      {"my.settings", "my.settings.vkm"},
      {"Config[05.17.26]", "Config[05.17.26].vkm"},  // the points of the date are no extension
      {"dir.d/Config", "dir.d/Config.vkm"},
  };
  for (const auto& [chosen, expected] : cases) {
    EXPECT_EQ(config::WithConfigurationExtension(chosen).string(), expected) << chosen;
  }
}

TEST(ConfigurationNamesTest, ProposedNameAndFolders) {
  // The proposed name is month.day.two-digit-year in brackets; the time of day is ignored, so 17
  // May 2026 gives "Config[05.17.26]".
  EXPECT_EQ(config::ProposedConfigurationName({2026, 5, 17, 9, 30, 0}), "Config[05.17.26]");
  EXPECT_EQ(config::ProposedConfigurationName({2009, 12, 1, 0, 0, 0}), "Config[12.01.09]");
  TempFolder program;
  EXPECT_EQ(config::ConfigurationFolder(program.path()), program / "Config");
  // Asking for the folder also creates it.
  EXPECT_TRUE(platform::IsDirectory(program / "Config"));
  EXPECT_EQ(config::AutoConfigurationPath(program / "Settings"),
            program.path() / "Settings" / "AutoConfig.vkm");
}

TEST(ConfigurationNamesTest, ReplacingAnExistingFileIsAsked) {
  TempFolder folder;
  platform::ScriptedDialogs dialogs;
  // A file that does not exist is replaced without showing any dialog.
  EXPECT_TRUE(config::ConfirmReplace(dialogs, folder / "New.vkm"));
  EXPECT_TRUE(dialogs.shown().empty());

  folder.Write("Old.vkm", "");
  // The queued answer is returned by the next dialog shown, here a Yes/No warning with an
  // exclamation icon.
  dialogs.QueueAnswer(platform::kIdNo);
  EXPECT_FALSE(config::ConfirmReplace(dialogs, folder / "Old.vkm"));
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].text, platform::Ansi("Файл уже существует. Заменить?"));
  EXPECT_EQ(dialogs.shown()[0].caption, platform::Ansi("Предупреждение"));
  EXPECT_EQ(dialogs.shown()[0].flags, platform::kMbYesNo | platform::kMbIconExclamation);
  dialogs.QueueAnswer(platform::kIdYes);
  EXPECT_TRUE(config::ConfirmReplace(dialogs, folder / "Old.vkm"));
}

// program_ is declared before context_ so that it is built first; context_'s acceptor is made from
// a path under it.
class ConfigurationCommandsTest : public RulesFixture {
 public:
  TempFolder program_;
  config::ReadContext context_{config::FolderAcceptor(program_ / "DATA"), {}};
};

TEST_F(ConfigurationCommandsTest, SaveAsAppendsTheExtensionAndMakesTheFileCurrent) {
  // Checking option 6 first lets the written file be tested for the line "6=1".
  Click(6, true);
  const auto written = config::SaveConfigurationAs(controls_, program_ / "Config" / "Mine");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, program_ / "Config" / "Mine.vkm");
  EXPECT_EQ(CurrentConfiguration().current_file, *written);
  EXPECT_NE(program_.Read("Config/Mine.vkm").find("6=1\r\n"), std::string::npos);
}

TEST_F(ConfigurationCommandsTest, LoadingWithdrawsADllComponentTheGameDoesNotAllow) {
  const auto path =
      program_.Write("Config/Dll.vkm", "[Settings other options]\r\n58=1\r\n70=1\r\n");
  EXPECT_TRUE(config::LoadConfiguration(rules_, path, context_, "3.1.7.0.(128100)"));
  EXPECT_EQ(CurrentConfiguration().current_file, path);
  EXPECT_FALSE(On(58));
  EXPECT_FALSE(Enabled(58));
  EXPECT_TRUE(On(70));
  EXPECT_EQ(controls_.PageIndex(config::kDllPages), config::kWrongGameVersionPage);

  // Both the rules and the load are given the newer version; then the same file turns 58 on and
  // the DLL mod page is shown.
  rules_.GameVersionCheck("3.1.9.0.(128100)");
  EXPECT_TRUE(config::LoadConfiguration(rules_, path, context_, "3.1.9.0.(128100)"));
  EXPECT_TRUE(On(58));
  EXPECT_EQ(controls_.PageIndex(config::kDllPages), config::kDllModPage);
}

TEST_F(ConfigurationCommandsTest, AutomaticConfigurationKeepsTheOptionsBetweenRuns) {
  // On a first run there is no AutoConfig.vkm yet, so loading reports failure.
  EXPECT_FALSE(
      config::LoadAutoConfiguration(rules_, program_ / "Settings", context_));  // first run

  Click(42, true);
  Type(50, "3");
  ASSERT_TRUE(config::SaveAutoConfiguration(controls_, program_ / "Settings"));
  EXPECT_EQ(CurrentConfiguration().current_file, program_ / "Settings" / "AutoConfig.vkm");

  // A fresh, initialised set of controls and rules stands in for the next run. Equal dumps show
  // that every control survived the round trip, not only 42 and 50.
  FakeControls next_controls = MainWindowControls();
  config::OptionRules next_rules(next_controls);
  next_rules.InitialiseControls();
  ASSERT_TRUE(config::LoadAutoConfiguration(next_rules, program_ / "Settings", context_));
  EXPECT_EQ(next_controls.Dump(), controls_.Dump());
}

}  // namespace
}  // namespace config_test
