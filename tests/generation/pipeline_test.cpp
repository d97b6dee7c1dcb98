/*
 * Exercises whole generation runs end to end inside the fixture's temporary root_. Each test
 * builds inputs from an option snapshot, usually OneFlag() with extra options, and calls
 * RunGeneration with a RunLog. It then checks the files under root_/Game/Mods, the desktop
 * shortcut, and what the log recorded: progress, skipped rows, written files and the mod check.
 * Golden files under GENERATION_TEST_DATA pin exact bytes for some outputs. Tree and Entries
 * snapshots taken before and after a run show whether failed, refused and dry runs left the disk
 * as it was.
 */
#include "generation/pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/option_keys.h"
#include "generation/metadata_stages.h"
#include "generation/mod_folders.h"
#include "platform/file_io.h"
#include "tests/generation/generation_fixture.h"

namespace generation {
namespace {

using config::OptionSnapshot;
namespace fs = std::filesystem;

class PipelineTest : public GenerationFixture {};

TEST_F(PipelineTest, AMinimalRunWritesTheModsOwnFiles) {
  std::vector<Progress> progress;
  // The callback keeps every Progress report, so the test can check that the last one shows a full
  // bar.
  RunLog log([&](const Progress& p) { progress.push_back(p); });
  const RunResult result = RunGeneration(Inputs(OneFlag()), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  const fs::path mod = root_ / "Game/Mods/My Mod";
  EXPECT_EQ(result.mod_folder, mod);
  const fs::path goldens = GENERATION_TEST_DATA;
  // Compared byte for byte with the goldens, so line endings and header lines must match exactly.
  EXPECT_EQ(platform::ReadFileBytes(mod / "My Mod.ini"),
            platform::ReadFileBytes(goldens / "description.ini"));
  EXPECT_EQ(platform::ReadFileBytes(mod / "Assets/XML/GlobalDefinesAlt.xml"),
            platform::ReadFileBytes(goldens / "global_defines_standard.xml"));
  EXPECT_TRUE(platform::IsFile(mod / "Assets/XML/Units/CIV4SpecialUnitInfos.xml"));
  EXPECT_TRUE(platform::IsFile(mod / "Assets/XML/Units/CIV4UnitInfos.xml"));  // the fallback
  EXPECT_TRUE(platform::IsFile(mod / "Assets/XML/Text/VK_CIV4GameTextInfos_2.xml"));
  for (const char* icon : {"Vornak.ico", "Vornak1.ico", "Vornak6.ico"}) {
    EXPECT_TRUE(platform::IsFile(mod / icon)) << icon;
  }
  // Expects "\r\n" line ends in the generated config pointer file.
  EXPECT_EQ(*platform::ReadFileBytes(mod / "AutoConfig.vkm"),
            "[Main]\r\nFile=<Vornak Config File>\r\n");
  // value_or("") turns a missing shortcut into an empty string, so the find checks below fail
  // rather than throw.
  const std::string shortcut =
      platform::ReadFileBytes(root_ / "Desktop/My Mod.desktop").value_or("");
  // The launcher's Exec key: the game with the argument mod="Mods\My Mod", escaped twice.
  EXPECT_NE(shortcut.find("Civ4BeyondSword.exe \"mod=\\\\\"Mods\\\\\\\\My Mod\\\\\"\""),
            std::string::npos)
      << shortcut;
  EXPECT_NE(shortcut.find("Icon=" + (mod / "Vornak2.ico").string()), std::string::npos);
  ASSERT_FALSE(progress.empty());
  // The final report must have position equal to maximum, meaning the run reported itself
  // finished.
  EXPECT_EQ(progress.back().maximum, 102);
  EXPECT_EQ(progress.back().position, 102);
  EXPECT_TRUE(log.skipped().empty());  // no row this run turns on waits for anything
  // Nothing is left beside the mod but the run lock's file.
  EXPECT_EQ(Entries(root_ / "Game/Mods"),
            (std::set<std::string>{"My Mod", std::string(kRunLockFileName)}));
}

// Every run ends with the mod check of the new mod, before the swap: on a game that lacks what the
// mod names the mod goes in all the same, with the check's errors in the log and the result; on
// the sample game the same mod checks clean.
TEST_F(PipelineTest, EveryRunEndsWithTheModCheck) {
  RunLog bare_log;
  const RunResult bare = RunGeneration(Inputs(OneFlag()), bare_log);
  ASSERT_TRUE(bare.succeeded) << bare.failure;
  EXPECT_TRUE(platform::IsFile(root_ / "Game/Mods/My Mod/My Mod.ini"));
  // On the bare game the check runs and finds errors, yet the run still succeeds and installs the
  // mod.
  const RunLog::ModCheck check = bare_log.mod_check();
  EXPECT_TRUE(check.ran);
  EXPECT_GT(check.errors, 0);
  EXPECT_EQ(bare.check_errors, check.errors);
  // Each listed line is one error or one warning, so the line count equals their sum.
  EXPECT_EQ(static_cast<int>(check.lines.size()), check.errors + check.warnings);
  EXPECT_NE(std::find(check.lines.begin(), check.lines.end(),
                      "Assets/XML/Units/CIV4UnitInfos.xml:23: error: UnitInfo UNIT_FIGHTER: "
                      "<PrereqTech> names the technology TECH_FLIGHT, which neither the mod nor "
                      "the game defines"),
            check.lines.end());

  // Copying the sample game over the bare one gives the mod's references something to resolve
  // against. overwrite_existing lets it replace files that are already there.
  fs::copy(VORNAK_SAMPLE_GAME, root_ / "Game",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  RunLog log;
  const RunResult result = RunGeneration(Inputs(OneFlag()), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  EXPECT_EQ(result.check_errors, 0);
  // Comparing with an empty vector prints any stray lines on failure, which EXPECT_TRUE(empty())
  // would not.
  EXPECT_EQ(log.mod_check().lines, std::vector<std::string>{});
  EXPECT_EQ(log.mod_check().totals, "0 errors, 0 warnings in 11 XML files");

  // A dry run writes nothing, so it checks nothing.
  GenerationInputs dry = Inputs(OneFlag());
  dry.dry_run = true;
  RunLog dry_log;
  ASSERT_TRUE(RunGeneration(dry, dry_log).succeeded);
  EXPECT_FALSE(dry_log.mod_check().ran);
}

// Jungle chopping, domination and growth edit the game's files whether the DLL component is on or
// off (with it on, on the component's own files); none of the rows waits.
TEST_F(PipelineTest, RuleRowsWithADllBranchRunWithTheComponentOnOrOff) {
  namespace keys = config::option_keys;
  // Both iterations use the same root, so the second run replaces the mod that the first one made.
  for (const bool dll : {false, true}) {
    SCOPED_TRACE(dll ? "DLL component on" : "DLL component off");
    auto options = OneFlag();
    options.Option(keys::kJungleChoppingYieldsHammers, 1)
        .Option(keys::kDominationPopulationPercent, 30)
        .Option(keys::kJungleGrowth, 20)
        .Option(keys::kDllComponent, dll ? 1 : 0);
    RunLog log;
    const RunResult result = RunGeneration(Inputs(options), log);
    ASSERT_TRUE(result.succeeded) << result.failure;
    const fs::path xml = root_ / "Game/Mods/My Mod/Assets/XML";
    EXPECT_NE(platform::ReadFileBytes(xml / "Units/CIV4BuildInfos.xml")
                  .value_or("")
                  .find("<iProduction>30</iProduction>"),
              std::string::npos);
    EXPECT_NE(platform::ReadFileBytes(xml / "GameInfo/CIV4VictoryInfo.xml")
                  .value_or("")
                  .find("<iPopulationPercentLead>30</iPopulationPercentLead>"),
              std::string::npos);
    EXPECT_NE(platform::ReadFileBytes(xml / "Terrain/CIV4FeatureInfos.xml")
                  .value_or("")
                  .find("<iGrowth>20</iGrowth>"),
              std::string::npos);
    // Skipped entries begin with a row number and ": ". No entry for the rows named here may
    // appear with the component on or off.
    for (const std::string& row : log.skipped()) {
      EXPECT_FALSE(row.starts_with("17: ") || row.starts_with("18: ") || row.starts_with("19: "))
          << row;
    }
  }
}

TEST_F(PipelineTest, TwoIdenticalRunsGiveIdenticalTrees) {
  RunLog first_log;
  ASSERT_TRUE(RunGeneration(Inputs(OneFlag()), first_log).succeeded);
  // The second identical run must reproduce this snapshot exactly. Any content that varies between
  // runs would break the equality.
  const auto first = Tree(root_ / "Game/Mods/My Mod");
  RunLog second_log;
  ASSERT_TRUE(RunGeneration(Inputs(OneFlag()), second_log).succeeded);
  EXPECT_EQ(Tree(root_ / "Game/Mods/My Mod"), first);
}

TEST_F(PipelineTest, AFailedRunLeavesThePreviousModUntouched) {
  RunLog log;
  ASSERT_TRUE(RunGeneration(Inputs(OneFlag()), log).succeeded);
  // A file the user added inside the mod must survive a run that fails, because the old mod is
  // only replaced after the new one is complete.
  root_.Write("Game/Mods/My Mod/mine.txt", "the user's own file");
  const auto before = Tree(root_ / "Game/Mods");
  // Slow healing needs an insert file the data folder lacks: the run stops in the middle.
  std::filesystem::remove(root_ / "DATA/XML/Slow Heals/GlobalDefinesAlt.ini");
  auto builder = OneFlag();
  builder.Option(110, 1);
  RunLog failing;
  const RunResult result = RunGeneration(Inputs(builder), failing);
  EXPECT_FALSE(result.succeeded);
  EXPECT_EQ(Tree(root_ / "Game/Mods"), before);
  // Even a failed run drives progress to its maximum, so the bar ends full.
  EXPECT_EQ(failing.progress().position, failing.progress().maximum);
}

TEST_F(PipelineTest, RefusedFolderNamesChangeNothing) {
  root_.Write("Game/Mods/keep/file.txt", "x");
  const auto before = Tree(root_.path());
  for (const char* name :
       {"", ".", "..", "a/b", "..\\up", "C:x", "trailing.", "trailing ", "Mods", "mods"}) {
    RunLog log;
    const RunResult result = RunGeneration(Inputs(OneFlag(), name), log);
    EXPECT_FALSE(result.succeeded) << name;
    EXPECT_FALSE(result.failure.empty()) << name;
  }
  EXPECT_EQ(Tree(root_.path()), before);
}

TEST_F(PipelineTest, ReplacesBothOldCopiesOnlyOnceTheNewModIsComplete) {
  root_.Write("Settings/Mods/My Mod/Assets/old.xml", "old");
  root_.Write("Game/Mods/My Mod/stale.txt", "stale");
  // Before any run, LocateModFolders already reports two old copies, one under Settings and one
  // under Game.
  const ModFolders folders = LocateModFolders(Inputs(OneFlag()));
  EXPECT_TRUE(folders.exists);
  EXPECT_EQ(folders.replaced.size(), 2u);
  RunLog log;
  ASSERT_TRUE(RunGeneration(Inputs(OneFlag()), log).succeeded);
  // After success both old copies are gone, including the stale file inside the game's copy.
  EXPECT_FALSE(fs::exists(root_ / "Settings/Mods/My Mod"));
  EXPECT_FALSE(fs::exists(root_ / "Game/Mods/My Mod/stale.txt"));
  EXPECT_TRUE(fs::exists(root_ / "Game/Mods/My Mod/My Mod.ini"));
}

TEST_F(PipelineTest, ADryRunTouchesNothing) {
  const auto before = Tree(root_.path());
  GenerationInputs inputs = Inputs(OneFlag());
  inputs.dry_run = true;
  RunLog log;
  ASSERT_TRUE(RunGeneration(inputs, log).succeeded);
  EXPECT_EQ(Tree(root_.path()), before);
  // A dry run still lists what it would have written, even though nothing reaches the disk.
  EXPECT_FALSE(log.written().empty());
}

}  // namespace
}  // namespace generation
