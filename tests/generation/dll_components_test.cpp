// The DLL components, maps, scenarios and image packs: what each option state copies, in order;
// the variant base files a run leaves for the later edits; the files written into the game
// settings folder only once the new mod is in place, and never over a file the question did not
// name.
#include "generation/dll_components.h"

#include <gtest/gtest.h>

#include "config/option_keys.h"
#include "generation/mod_folders.h"
#include "generation/patch_files.h"
#include "generation/pipeline.h"
#include "generation/settings_folder_files.h"
#include "platform/file_io.h"
#include "tests/generation/generation_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
namespace keys = config::option_keys;
using Builder = config::OptionSnapshot::Builder;
using Lines = std::vector<std::string>;

// A plan as one line per step.
Lines Render(const CopyPlan& plan) {
  Lines lines;
  for (const CopyStep& step : plan) {
    // Each step kind gets its own shape so a plan compares as text: a copy, optionally renamed; a
    // copy only when the target is absent; a folder's contents; a patch on a mod file; and a
    // folder copied into the settings folder.
    switch (step.kind) {
      case CopyKind::kFile:
        lines.push_back(step.source + " > " + step.target +
                        (step.name.empty() ? "" : " as " + step.name));
        break;
      case CopyKind::kFileIfAbsent:
        lines.push_back(step.source + " > " + step.target + " if absent");
        break;
      case CopyKind::kFolder:
        lines.push_back(step.source + "\\* > " + step.target);
        break;
      case CopyKind::kPatch:
        lines.push_back(step.source + " on " + step.target);
        break;
      case CopyKind::kSettingsFolder:
        // The base names what is left out of the settings copy; an empty base adds nothing.
        lines.push_back(step.source + "\\* > settings" +
                        (step.base.empty() ? "" : " without " + step.base));
        break;
    }
  }
  return lines;
}

// A negative variant leaves the DLL component off; otherwise it turns the component on and picks
// the variant by index. The grid row keeps the baseline from being an empty choice.
Builder Options(int variant, bool russian = false) {
  auto builder = Builder::InitialState();
  builder.GridRow("ValueListEditor5", "RUSSIA", "Imperial")
      .Language(russian ? "Russian" : "English");
  if (variant >= 0) builder.Option(keys::kDllComponent, 1).Option(keys::kDllVariantList, variant);
  return builder;
}
// Indexes into the DLL variant list, plus kOff for no component at all.
constexpr int kOff = -1;
constexpr int kEoW = 0;
constexpr int kRevDcm = 1;

struct PlanCase {
  const char* name;
  Builder options;
  // Any plan builder; each builder reads only the option snapshot.
  CopyPlan (*plan)(const config::OptionSnapshot&);
  Lines expected;
};

// Each case renders one plan builder's result for one option set and compares it line by line, so
// the order of steps is part of the expectation.
TEST(DllComponentPlansTest, EachOptionStateCopiesItsFilesInOrder) {
  // Prefixes shared by the expected lines, written with backslashes as the plans spell them.
  const std::string sizes = "Components\\Additional sizes\\";
  const std::string maps = "Components\\Additional maps\\";
  const std::string terrain = "XML\\EoW\\Strom CreateFeature\\Assets\\XML\\Terrain\\";
  const std::string commander = "XML\\EoW\\Commander\\Assets\\";
  const std::string revdcm = "DLL Components\\RevolutionDCM\\";
  const std::vector<PlanCase> cases = {
      {"EoW base files, sea borders",
       Options(kEoW).Option(keys::kSeaBorders, 1),
       DllBaseFilesPlan,
       {"XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechInfos.xml > "
        "Assets\\XML\\Technologies\\CIV4TechInfos.xml if absent"}},
      {"EoW base files, no sea borders",
       Options(kEoW),
       DllBaseFilesPlan,
       {"XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechInfos_0.xml > "
        "Assets\\XML\\Technologies\\CIV4TechInfos.xml if absent"}},
      {"RevDCM base files",
       Options(kRevDcm),
       DllBaseFilesPlan,
       {"XML\\RevolutionDCM\\CIV4BuildingInfos.xml > Assets\\XML\\Buildings\\CIV4BuildingInfos.xml "
        "if absent",
        "XML\\RevolutionDCM\\CIV4TechInfos.xml > Assets\\XML\\Technologies\\CIV4TechInfos.xml "
        "if absent"}},
      {"no component, no base files",
       Options(kOff).Option(keys::kSeaBorders, 1),
       DllBaseFilesPlan,
       {}},
      {"EoW build actions with planting",
       Options(kEoW).Option(keys::kForestPlanting, 1),
       DllBuildFilesPlan,
       {"XML\\EoW\\Strom CreateFeature\\Assets\\XML\\Units\\CIV4BuildInfos.xml > "
        "Assets\\XML\\Units"}},
      {"EoW build actions without planting", Options(kEoW), DllBuildFilesPlan, {}},
      {"RevDCM build actions",
       Options(kRevDcm),
       DllBuildFilesPlan,
       {"XML\\RevolutionDCM\\CIV4BuildInfos.xml > Assets\\XML\\Units"}},
      {"jungle chopping takes the build file",
       Options(kRevDcm).Option(47, 1),
       DllBuildFilesPlan,
       {}},
      {"RevDCM standard victory",
       Options(kRevDcm),
       DllVictoryFilePlan,
       {"XML\\RevolutionDCM\\CIV4VictoryInfo.xml > Assets\\XML\\GameInfo"}},
      {"RevDCM changed victory",
       Options(kRevDcm).Option(keys::kDominationLandPercent, 60),
       DllVictoryFilePlan,
       {}},
      {"EoW standard victory", Options(kEoW), DllVictoryFilePlan, {}},
      {"RevDCM standard growth",
       Options(kRevDcm),
       DllFeatureFilePlan,
       {"XML\\RevolutionDCM\\CIV4FeatureInfos.xml > Assets\\XML\\Terrain"}},
      {"RevDCM changed growth",
       Options(kRevDcm).Option(keys::kForestGrowth, 9),
       DllFeatureFilePlan,
       {}},
      {"every image pack",
       Options(kOff)
           .Option(keys::kStaticLeaders, 1)
           .Option(keys::kStaticReligionImages, 1)
           .Option(keys::kStaticWonderImages, 1)
           .Option(keys::kMainMenuMusic, 1),
       ImagePacksPlan,
       {"Components\\Static Leaders 1.0\\DATA\\* > Assets",
        "XML\\Other\\CIV4ArtDefines_Leaderhead.xml > Assets\\XML\\Art",
        "Components\\Static Religions 1.0\\DATA\\* > Assets",
        "Components\\Static Wonders 1.0\\DATA\\* > Assets",
        "Components\\Music Main Menu 1.0\\DATA\\* > Assets"}},
      {"music only",
       Options(kOff).Option(keys::kMainMenuMusic, 1),
       ImagePacksPlan,
       {"Components\\Music Main Menu 1.0\\DATA\\* > Assets"}},
      {"maps, RevDCM, added civilizations, English",
       Options(kRevDcm)
           .Option(keys::kMapsAndScenarios, 1)
           .Option(keys::kAdditionalCivilizations, 1),
       MapsAndScenariosPlan,
       {maps + "Common\\Common\\* > PrivateMaps", maps + "Common\\Eng\\* > PrivateMaps",
        maps + "Standart\\Common\\* > PrivateMaps", maps + "Standart\\Eng\\* > PrivateMaps",
        maps + "Scenarios\\Eng\\RevDCM\\* > PrivateMaps",
        maps + "Scenarios\\Eng\\RevDCM Add civs\\* > PrivateMaps"}},
      {"maps, EoW, larger sizes, Russian",
       Options(kEoW, true).Option(keys::kMapsAndScenarios, 1).Option(keys::kLargeMapSizes, 1),
       MapsAndScenariosPlan,
       {maps + "Common\\Common\\* > PrivateMaps", maps + "Common\\Rus\\* > PrivateMaps",
        maps + "Add sizes\\Common\\* > PrivateMaps", maps + "Add sizes\\Rus\\* > PrivateMaps",
        maps + "Scenarios\\Rus\\EoW\\* > PrivateMaps"}},
      {"maps without a component, Russian: English standard scenarios",
       Options(kOff, true).Option(keys::kMapsAndScenarios, 1),
       MapsAndScenariosPlan,
       {maps + "Common\\Common\\* > PrivateMaps", maps + "Common\\Rus\\* > PrivateMaps",
        maps + "Standart\\Common\\* > PrivateMaps", maps + "Standart\\Rus\\* > PrivateMaps",
        maps + "Scenarios\\Eng\\Standart\\* > PrivateMaps"}},
      {"no maps",
       Options(kEoW).Option(keys::kMapsAndScenarios, 0).Option(keys::kLargeMapSizes, 1),
       MapsAndScenariosPlan,
       {}},
      {"EoW with everything, Russian",
       Options(kEoW, true)
           .Option(keys::kCommanders, 1)
           .Option(keys::kStorms, 1)
           .Option(keys::kForestPlanting, 1)
           .Option(keys::kOnHarbourBuilt, 1),
       DllComponentFilesPlan,
       {"DLL Components\\Evolution of War\\Common\\Assets\\* > Assets",
        "DLL Components\\Evolution of War\\Rus\\Assets\\* > Assets",
        commander + "XML\\Units\\CIV4PromotionInfos.xml > Assets\\XML\\Units",
        commander + "XML\\BasicInfos\\CIV4UnitCombatInfos.xml > Assets\\XML\\BasicInfos",
        commander + "XML\\GameInfo\\* > Assets\\XML\\GameInfo",
        commander + "Python\\* > Assets\\Python", commander + "Art\\* > Assets\\Art",
        "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechnologiesSchema.xml > "
        "Assets\\XML\\Technologies",
        "XML\\EoW\\Strom CreateFeature\\Assets\\XML\\Art\\CIV4ArtDefines_Feature.xml > "
        "Assets\\XML\\Art",
        "XML\\EoW\\Strom CreateFeature\\Assets\\Art\\* > Assets\\Art",
        terrain + "CIV4FeatureInfos1.xml > Assets\\XML\\Terrain as CIV4FeatureInfos.xml",
        terrain + "CIV4TerrainSchema1.xml > Assets\\XML\\Terrain as CIV4TerrainSchema.xml",
        "XML\\EoW\\Ferriage\\CIV4BuildingsSchema.xml > Assets\\XML\\Buildings",
        "XML\\EoW\\Ferriage\\CIV4BuildingInfos.ini on "
        "Assets\\XML\\Buildings\\CIV4BuildingInfos.xml"}},
      {"EoW, planting only",
       Options(kEoW).Option(keys::kForestPlanting, 1),
       DllComponentFilesPlan,
       {"DLL Components\\Evolution of War\\Common\\Assets\\* > Assets",
        "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechnologiesSchema.xml > "
        "Assets\\XML\\Technologies",
        terrain + "CIV4FeatureInfos0.xml > Assets\\XML\\Terrain as CIV4FeatureInfos.xml",
        terrain + "CIV4TerrainSchema0.xml > Assets\\XML\\Terrain as CIV4TerrainSchema.xml"}},
      {"EoW, storms only",
       Options(kEoW).Option(keys::kStorms, 1),
       DllComponentFilesPlan,
       {"DLL Components\\Evolution of War\\Common\\Assets\\* > Assets",
        "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechnologiesSchema.xml > "
        "Assets\\XML\\Technologies",
        "XML\\EoW\\Strom CreateFeature\\Assets\\XML\\Art\\CIV4ArtDefines_Feature.xml > "
        "Assets\\XML\\Art",
        "XML\\EoW\\Strom CreateFeature\\Assets\\Art\\* > Assets\\Art",
        terrain + "CIV4FeatureInfos2.xml > Assets\\XML\\Terrain as CIV4FeatureInfos.xml",
        terrain + "CIV4TerrainSchema2.xml > Assets\\XML\\Terrain as CIV4TerrainSchema.xml"}},
      {"EoW, neither storms nor planting: no terrain files",
       Options(kEoW),
       DllComponentFilesPlan,
       {"DLL Components\\Evolution of War\\Common\\Assets\\* > Assets",
        "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\CIV4TechnologiesSchema.xml > "
        "Assets\\XML\\Technologies"}},
      {"RevDCM, Russian, 18 civilizations",
       Options(kRevDcm, true).Option(keys::kCivilizationCount, 3),
       DllComponentFilesPlan,
       {revdcm + "Common\\Assets\\* > Assets",
        revdcm + "Common\\My documents\\* > settings without RevolutionDCM",
        revdcm + "Rus\\My documents\\* > settings", revdcm + "Rus\\Assets\\* > Assets",
        revdcm + "Alt_dll\\CvGameCoreDLL_18.dll > Assets as CvGameCoreDLL.dll"}},
      {"RevDCM, English, 32 civilizations",
       Options(kRevDcm).Option(keys::kCivilizationCount, 1),
       DllComponentFilesPlan,
       {revdcm + "Common\\Assets\\* > Assets",
        revdcm + "Common\\My documents\\* > settings without RevolutionDCM",
        revdcm + "Alt_dll\\CvGameCoreDLL_32.dll > Assets as CvGameCoreDLL.dll"}},
      {"RevDCM, 50 civilizations: the component's own library",
       Options(kRevDcm).Option(keys::kCivilizationCount, 0),
       DllComponentFilesPlan,
       {revdcm + "Common\\Assets\\* > Assets",
        revdcm + "Common\\My documents\\* > settings without RevolutionDCM"}},
      {"RevDCM, civilization list disabled",
       Options(kRevDcm).Option(keys::kCivilizationCount, 2, /*enabled=*/false),
       DllComponentFilesPlan,
       {revdcm + "Common\\Assets\\* > Assets",
        revdcm + "Common\\My documents\\* > settings without RevolutionDCM"}},
      {"component off", Options(kOff).Option(keys::kStorms, 1), DllComponentFilesPlan, {}},
      {"map sizes, EoW commanders",
       Options(kEoW).Option(keys::kLargeMapSizes, 1).Option(keys::kCommanders, 1),
       MapSizesPlan,
       {sizes + "Assets\\* > Assets", sizes + "PrivateMaps\\* > PrivateMaps",
        "XML\\Add Sizes\\GameInfo\\CIV4WorldInfo0.xml > Assets\\XML\\GameInfo as CIV4WorldInfo.xml",
        "XML\\Add Sizes\\GameInfo\\CIV4WorldInfo1.xml > Assets\\XML\\GameInfo as "
        "CIV4WorldInfo.xml"}},
      {"map sizes, RevDCM",
       Options(kRevDcm).Option(keys::kLargeMapSizes, 1).Option(keys::kCommanders, 1),
       MapSizesPlan,
       {sizes + "Assets\\* > Assets", sizes + "PrivateMaps\\* > PrivateMaps",
        "XML\\Add Sizes\\GameInfo\\CIV4WorldInfo0.xml > Assets\\XML\\GameInfo as "
        "CIV4WorldInfo.xml"}},
      {"commanders' patches",
       Options(kEoW).Option(keys::kCommanders, 1),
       CommanderPatchesPlan,
       {"XML\\EoW\\CIV4GameSpeedInfo.ini on Assets\\XML\\GameInfo\\CIV4GameSpeedInfo.xml",
        "XML\\EoW\\CIV4UnitInfos.ini on Assets\\XML\\Units\\CIV4UnitInfos.xml"}},
      {"no commanders' patches for RevDCM",
       Options(kRevDcm).Option(keys::kCommanders, 1),
       CommanderPatchesPlan,
       {}},
  };
  // Builds from a copy because the case is const.
  for (const PlanCase& c : cases) {
    EXPECT_EQ(Render(c.plan(Builder(c.options).Build())), c.expected) << c.name;
  }
}

// Runs whole generations over the fixture's root and reads the results back from the mod folder
// named My Mod.
class DllComponentRunTest : public GenerationFixture {
 protected:
  fs::path Mod() const { return root_ / "Game/Mods/My Mod"; }
  // A missing mod file reads as a marker, so it cannot match an empty file.
  std::string ModFile(const std::string& relative) const {
    return platform::ReadFileBytes(Mod() / relative).value_or("<missing>");
  }
  // Uses a marker different from ModFile's, so a file missing on both sides still compares
  // unequal.
  std::string DataFile(const std::string& relative) const {
    return platform::ReadFileBytes(root_ / "DATA" / relative).value_or("<no data>");
  }
  // Runs after the question: the plan names what is replaced, and the run goes ahead.
  RunResult Run(const GenerationInputs& inputs, RunLog& log) {
    // Passes the prepared plan straight on, with no change between the question and the run.
    return RunGeneration(inputs, PrepareGeneration(inputs), log);
  }
  // Every .xml file under the mod must parse; an empty problem string means the file is well
  // formed.
  void ExpectWellFormed() {
    for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
      if (entry.path().extension() == ".xml") {
        EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
      }
    }
  }
};

// Each variant's base files are in place for the later edits: the technology-tree edit of an
// earlier row keeps its file, and the rule rows with a component branch take the variant files.
TEST_F(DllComponentRunTest, EachVariantLeavesItsBaseFilesForTheLaterEdits) {
  // Data folder of the sea-border technology variants.
  const std::string sea = "XML/EoW/Sea borders/Assets/XML/Technologies/";
  {
    SCOPED_TRACE("EoW without sea borders");
    RunLog log;
    // EoW without sea borders but with planting, so the _0 tech file and the planting build and
    // feature files are expected.
    ASSERT_TRUE(Run(Inputs(Options(kEoW).Option(keys::kForestPlanting, 1)), log).succeeded);
    EXPECT_EQ(ModFile("Assets/XML/Technologies/CIV4TechInfos.xml"),
              DataFile(sea + "CIV4TechInfos_0.xml"));
    EXPECT_EQ(ModFile("Assets/XML/Units/CIV4BuildInfos.xml"),
              DataFile("XML/EoW/Strom CreateFeature/Assets/XML/Units/CIV4BuildInfos.xml"));
    // DllVictoryFilePlan copies nothing for EoW, so no victory file appears.
    EXPECT_FALSE(fs::exists(Mod() / "Assets/XML/GameInfo/CIV4VictoryInfo.xml"));
    EXPECT_EQ(ModFile("Assets/XML/Terrain/CIV4FeatureInfos.xml"),
              DataFile("XML/EoW/Strom CreateFeature/Assets/XML/Terrain/CIV4FeatureInfos0.xml"));
    ExpectWellFormed();
  }
  {
    SCOPED_TRACE("RevDCM");
    RunLog log;
    // A non-standard jungle growth, so the later growth edit has to run on the component's feature
    // file.
    ASSERT_TRUE(Run(Inputs(Options(kRevDcm).Option(keys::kJungleGrowth, 20)), log).succeeded);
    // The four variant files reach the mod byte for byte, since none of their edits are chosen
    // here.
    for (const auto& [mod, data] : std::vector<std::pair<std::string, std::string>>{
             {"Assets/XML/Buildings/CIV4BuildingInfos.xml", "CIV4BuildingInfos.xml"},
             {"Assets/XML/Technologies/CIV4TechInfos.xml", "CIV4TechInfos.xml"},
             {"Assets/XML/Units/CIV4BuildInfos.xml", "CIV4BuildInfos.xml"},
             {"Assets/XML/GameInfo/CIV4VictoryInfo.xml", "CIV4VictoryInfo.xml"}}) {
      EXPECT_EQ(ModFile(mod), DataFile("XML/RevolutionDCM/" + data)) << mod;
    }
    // The growth edit works on the component's feature file.
    const std::string features = ModFile("Assets/XML/Terrain/CIV4FeatureInfos.xml");
    // The feature file is the component's, and it carries the edited growth value.
    EXPECT_NE(features.find("the RevolutionDCM variant"), std::string::npos);
    EXPECT_NE(features.find("<iGrowth>20</iGrowth>"), std::string::npos) << features;
    // With the initial civilization count, the component's own library is kept rather than an
    // Alt_dll one.
    EXPECT_EQ(ModFile("Assets/CvGameCoreDLL.dll"),
              DataFile("DLL Components/RevolutionDCM/Common/Assets/CvGameCoreDLL.dll"));
    // Skipped rows are logged as number and colon; none of these rows may be among them.
    for (const std::string& row : log.skipped()) {
      EXPECT_FALSE(row.starts_with("5:") || row.starts_with("17:") || row.starts_with("18:") ||
                   row.starts_with("19:") || row.starts_with("25:"))
          << row;
    }
    ExpectWellFormed();
  }
}

// A technology file an earlier row opened keeps its edits: the component's variant goes in only
// where the mod has none.
TEST_F(DllComponentRunTest, TheBaseFilesGoOnlyWhereTheModHasNone) {
  // Stages by hand rather than in a full run, so the tech file can be opened before
  // CopyDllBaseFiles.
  const GenerationInputs inputs = Inputs(Options(kEoW));
  testing_support::TempFolder staging;
  RunLog log;
  ModWriter writer(inputs.data_folder, staging.path(), log, false);
  GameFiles files(writer);
  StageContext context{inputs, files, log, staging.path(), {}, {}};
  // Opens the tech file from the general data file first, standing for an earlier row's edit.
  files.Create("Assets\\XML\\Technologies\\CIV4TechInfos.xml", "XML\\CIV4TechInfos.xml");
  // Its if-absent step must see the open file and leave it as it is.
  CopyDllBaseFiles(context);
  // The file is read back only after SaveAll has written the open files.
  files.SaveAll();
  const std::string techs =
      platform::ReadFileBytes(staging / "Assets/XML/Technologies/CIV4TechInfos.xml").value_or("");
  // The variant's text is absent and the first file's text is present, so the opened file was
  // kept.
  EXPECT_EQ(techs.find("without sea borders"), std::string::npos);
  EXPECT_NE(techs.find("Changed by"), std::string::npos);
}

// The EoW patches go through the open game files: the harbour patch edits the building file and
// its check box condition reads the option; a missing patch is named and leaves the file alone.
TEST_F(DllComponentRunTest, PatchesEditTheModsFilesAndAMissingOneIsNamed) {
  // Removing one commander patch leaves that patch missing.
  fs::remove(root_ / "DATA/XML/EoW/CIV4GameSpeedInfo.ini");
  // Appends an entry whose record the unit file lacks, so the patch yields exactly one miss.
  const std::string units_patch =
      *platform::ReadFileBytes(root_ / "DATA/XML/EoW/CIV4UnitInfos.ini") +
      "\r\n<Type>UNIT_NOWHERE</Type>\r\n<iCost>\r\n{\r\n\t\t\t<iCost>1</iCost>\r\n}\r\n";
  root_.Write("DATA/XML/EoW/CIV4UnitInfos.ini", units_patch);
  RunLog log;
  // The harbour option brings the ferriage patch, and the check box is what the patch's condition
  // reads.
  ASSERT_TRUE(Run(Inputs(Options(kEoW)
                             .Option(keys::kOnHarbourBuilt, 1)
                             .Option(keys::kCommanders, 1)
                             .CheckBox("CheckBox94", true)),
                  log)
                  .succeeded);
  EXPECT_NE(ModFile("Assets/XML/Buildings/CIV4BuildingInfos.xml").find("<bFerriage>1</bFerriage>"),
            std::string::npos);
  EXPECT_NE(ModFile("Assets/XML/Units/CIV4UnitInfos.xml").find("<bCommander>0</bCommander>"),
            std::string::npos);
  // The missing patch leaves no game-speed file in the mod.
  EXPECT_FALSE(fs::exists(Mod() / "Assets/XML/GameInfo/CIV4GameSpeedInfo.xml"));
  // The entry whose record the file lacks is named with its file.
  const auto misses = log.misses();
  // Only the appended entry misses; the patch's real entries match.
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0].file, fs::path("Assets/XML/Units/CIV4UnitInfos.xml"));
  EXPECT_EQ(misses[0].what, "XML\\EoW\\CIV4UnitInfos.ini: no record <Type>UNIT_NOWHERE</Type>");
  const auto missing = log.missing_sources();
  // The missing patch is listed among the missing sources, matched by file name or path ending.
  EXPECT_NE(std::find_if(missing.begin(), missing.end(),
                         [](const fs::path& p) {
                           return p.filename() == "CIV4GameSpeedInfo.ini" ||
                                  p.string().ends_with("CIV4GameSpeedInfo.ini");
                         }),
            missing.end());
  ExpectWellFormed();
}

class SettingsFolderTest : public DllComponentRunTest {
 protected:
  // TestHooks() outlives the test, so its after_step callback is cleared for later tests.
  ~SettingsFolderTest() override { TestHooks() = {}; }
  // The fixture's game settings folder.
  fs::path Settings() const { return root_ / "Settings"; }
  GenerationInputs RussianRevDcm() { return Inputs(Options(kRevDcm, /*russian=*/true)); }
};

// The settings files are written once the new mod stands at its place, never while the old one
// could still come back.
TEST_F(SettingsFolderTest, AreWrittenOnlyAfterTheNewModIsInPlace) {
  // steps shows that the hook ran at all; every step that already sees the ini adds one to
  // written_early.
  int steps = 0;
  int written_early = 0;
  TestHooks().after_step = [&] {
    ++steps;
    // The bool adds 0 or 1.
    written_early += fs::exists(Settings() / "RevolutionDCM/RevDCM.ini");
  };
  RunLog log;
  const RunResult result = Run(RussianRevDcm(), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  EXPECT_GT(steps, 0);
  // No step saw the file, so it was written only after the last step that calls the hook.
  EXPECT_EQ(written_early, 0);
  const std::string revdcm = "DLL Components/RevolutionDCM/";
  EXPECT_EQ(platform::ReadFileBytes(Settings() / "RevolutionDCM/RevDCM.ini"),
            DataFile(revdcm + "Common/My documents/RevolutionDCM/RevDCM.ini"));
  EXPECT_EQ(platform::ReadFileBytes(Settings() / "RevolutionDCM/RevDCM_Rus.ini"),
            DataFile(revdcm + "Rus/My documents/RevolutionDCM/RevDCM_Rus.ini"));
  // The run reports no problems once the settings files are written.
  EXPECT_TRUE(log.problems().empty());
}

// The shared part is written once; the user's changes to it stay. The Russian part is written on
// every run, over the user's file only when the question named it.
TEST_F(SettingsFolderTest, ReplaceOnlyTheFilesTheQuestionNamed) {
  // Both files exist before the question is asked.
  root_.Write("Settings/RevolutionDCM/RevDCM.ini", "mine");
  root_.Write("Settings/RevolutionDCM/RevDCM_Rus.ini", "mine too");
  const GenerationInputs inputs = RussianRevDcm();
  // The question names only the Russian file; the shared file is written only when absent, so it
  // is not listed.
  RunPlan plan = PrepareGeneration(inputs);
  ASSERT_FALSE(plan.problem);
  EXPECT_TRUE(plan.folders.exists);
  EXPECT_EQ(plan.folders.settings_files,
            std::vector<fs::path>{Settings() / "RevolutionDCM/RevDCM_Rus.ini"});
  RunLog log;
  // The plan is moved into the run because it carries the answer to the question.
  ASSERT_TRUE(RunGeneration(inputs, std::move(plan), log).succeeded);
  // The user's shared file stays, and the named Russian file is replaced.
  EXPECT_EQ(platform::ReadFileBytes(Settings() / "RevolutionDCM/RevDCM.ini"), "mine");
  EXPECT_NE(platform::ReadFileBytes(Settings() / "RevolutionDCM/RevDCM_Rus.ini"), "mine too");

  // A file that appears after the question is not replaced, and the report names it.
  fs::remove_all(Settings() / "RevolutionDCM");
  // With the folder gone, the question names nothing to replace.
  RunPlan second = PrepareGeneration(inputs);
  EXPECT_TRUE(second.folders.settings_files.empty());
  // A file created between the question and the run.
  root_.Write("Settings/RevolutionDCM/RevDCM_Rus.ini", "made meanwhile");
  RunLog second_log;
  ASSERT_TRUE(RunGeneration(inputs, std::move(second), second_log).succeeded);
  // The file survives, and it is reported as the run's one problem.
  EXPECT_EQ(platform::ReadFileBytes(Settings() / "RevolutionDCM/RevDCM_Rus.ini"), "made meanwhile");
  ASSERT_EQ(second_log.problems().size(), 1u);
  EXPECT_NE(second_log.problems()[0].find("RevDCM_Rus.ini"), std::string::npos);
}

// A link in the settings folder leading out of it is not written through; a link in the data
// leading out of it is not read.
TEST_F(SettingsFolderTest, LinksLeadingOutAreNeitherFollowedNorWrittenThrough) {
  const fs::path outside = root_ / "Outside";
  fs::create_directories(outside);
  // A directory link from the settings folder to a folder outside it.
  fs::create_directory_symlink(outside, Settings() / "RevolutionDCM");
  root_.Write("Secret.ini", "secret");
  // A file link inside the component's data pointing to a file outside the data folder.
  fs::create_symlink(root_ / "Secret.ini",
                     root_ / "DATA/DLL Components/RevolutionDCM/Rus/My documents/Secret.ini");
  const GenerationInputs inputs = Inputs(Options(kRevDcm, true));
  RunLog log;
  ASSERT_TRUE(Run(inputs, log).succeeded);
  // Nothing was written through the settings link.
  EXPECT_TRUE(fs::is_empty(outside));
  // The linked file was not copied into the settings folder.
  EXPECT_FALSE(fs::exists(Settings() / "Secret.ini"));
  EXPECT_FALSE(log.problems().empty());
  // The data link is listed as a missing source, by its path inside the data folder.
  const auto missing = log.missing_sources();
  EXPECT_NE(std::find(missing.begin(), missing.end(),
                      root_ / "DATA/DLL Components/RevolutionDCM/Rus/My documents/Secret.ini"),
            missing.end());
}

// A dry run names the settings files it would write and writes none.
TEST_F(SettingsFolderTest, ADryRunWritesNothingThere) {
  GenerationInputs inputs = RussianRevDcm();
  // The dry run still goes through the question and the run.
  inputs.dry_run = true;
  RunLog log;
  ASSERT_TRUE(Run(inputs, log).succeeded);
  // Not even the folder is created.
  EXPECT_FALSE(fs::exists(Settings() / "RevolutionDCM"));
  const auto written = log.written();
  // The log still lists the Russian file as written, by its full path in the settings folder.
  EXPECT_NE(std::find(written.begin(), written.end(), Settings() / "RevolutionDCM/RevDCM_Rus.ini"),
            written.end());
}

}  // namespace
}  // namespace generation
