// The rows of the rule options applied by files: which files each option state applies, in which
// order; the speed and difficulty files built from their fragments; what a missing source does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/option_keys.h"
#include "errors/error_processor.h"
#include "generation/rule_edits.h"
#include "generation/rule_file_stages.h"
#include "generation/rule_file_steps.h"
#include "generation/stage_table.h"
#include "platform/file_io.h"
#include "tests/generation/generation_fixture.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
namespace fs = std::filesystem;
using Builder = config::OptionSnapshot::Builder;
using Lines = std::vector<std::string>;

// The two entries of the list box, in this order. Eow picks index 0 and RevDcm index 1, so
// reordering the vector swaps which variant each helper selects. The cases show the effect:
// barbarian settlers with Evolution of War apply the same file as without any DLL, while
// RevolutionDCM applies its own CIV4CivilizationInfos0.xml.
const std::vector<std::string> kDllVariants = {"Evolution of War", "RevolutionDCM"};

// Each case's options start here. The Russian default matters: the Russian cases expect the extra
// Rus\Assets folders, and the English cases leave them out.
Builder Options(std::initializer_list<int> on, std::string_view language = "Russian") {
  Builder builder = Builder::InitialState();
  // Every listed key is set to 1 and the rest keep their initial-state value. Keys that need
  // another value, such as a level turned off with 0 or a percentage, are set by chaining Option
  // on the returned builder.
  for (int key : on) builder.Option(key, 1);
  builder.Language(language);
  return builder;
}
// Works on its own by-value parameter and returns the result, so the option list can be wrapped
// inline as Eow(Options({...})).
Builder Eow(Builder b) {
  return b.Option(keys::kDllComponent, 1).List("NTCListBox3", 0, kDllVariants);
}
// Same as Eow but selects the second list entry. With no other option set, row 3 still applies a
// file: CIV4CivilizationInfos1.xml.
Builder RevDcm(Builder b) {
  return b.Option(keys::kDllComponent, 1).List("NTCListBox3", 1, kDllVariants);
}

// The row's actions for the options, progress steps left out unless `steps`.
Lines Plan(int row, const Builder& options, bool steps = false) {
  // Builds the snapshot once and turns each action from RuleFileSteps into text with Describe. The
  // expected tables compare against this text form, not against the actions.
  Lines lines;
  for (const RuleFileAction& action : RuleFileSteps(row, options.Build())) {
    const std::string text = Describe(action);
    // Progress steps describe as "step" and are dropped unless asked for. For example, row 42 at
    // the standard options yields {} here but {"step"} with steps set.
    if (steps || text != "step") lines.push_back(text);
  }
  return lines;
}

// One row of the table: a name that labels a failure, the row number, the options, and the
// described actions expected in order.
struct Case {
  const char* name;
  int row;
  Builder options;
  Lines applied;
};

TEST(RuleFileSteps, EachOptionStateAppliesItsFilesInOrder) {
  // The target path that follows each whole-file copy into civilizations; the route-model suffix
  // below works the same way for row 46.
  const std::string civs = " -> Assets\\XML\\Civilizations\\CIV4CivilizationInfos.xml";
  const std::string route_models = " -> Assets\\XML\\Art\\CIV4RouteModelInfos.xml";
  // The cases encode several rules. Row 40's two restrictions add files only together with the
  // changed religions. Row 45 always emits its three patches, even with no option. Row 46 with
  // both road kinds adds the joint route-model file after both single ones.
  const std::vector<Case> cases = {
      {"barbarian settlers",
       3,
       Options({keys::kBarbarianSettlers}),
       {"file XML\\CIV4CivilizationInfos.xml" + civs}},
      {"barbarian settlers, Evolution of War",
       3,
       Eow(Options({keys::kBarbarianSettlers})),
       {"file XML\\CIV4CivilizationInfos.xml" + civs}},
      {"barbarian settlers, RevolutionDCM",
       3,
       RevDcm(Options({keys::kBarbarianSettlers})),
       {"file XML\\RevolutionDCM\\CIV4CivilizationInfos0.xml" + civs}},
      {"RevolutionDCM alone",
       3,
       RevDcm(Options({})),
       {"file XML\\RevolutionDCM\\CIV4CivilizationInfos1.xml" + civs}},
      {"magnetic roads, Russian, additional resources",
       28,
       Options({keys::kMagneticRoads, keys::kAdditionalResources}),
       {"folder Components\\Magnetic road\\Assets", "folder Components\\Magnetic road\\Rus\\Assets",
        "Units\\CIV4BuildInfos <- XML\\Magnetic road\\CIV4BuildInfos.ini, 1",
        "Misc\\CIV4RouteInfos <- XML\\Magnetic road\\CIV4RouteInfos.ini, 1",
        "Misc\\CIV4RouteInfos <- XML\\Magnetic road\\CIV4RouteInfos0.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Magnetic road\\CIV4UnitInfos.ini, 1",
        "Terrain\\CIV4ImprovementInfos <- XML\\Magnetic road\\CIV4ImprovementInfos.ini, 1"}},
      {"magnetic roads, English",
       28,
       Options({keys::kMagneticRoads}, "English"),
       {"folder Components\\Magnetic road\\Assets",
        "Units\\CIV4BuildInfos <- XML\\Magnetic road\\CIV4BuildInfos.ini, 1",
        "Misc\\CIV4RouteInfos <- XML\\Magnetic road\\CIV4RouteInfos.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Magnetic road\\CIV4UnitInfos.ini, 1",
        "Terrain\\CIV4ImprovementInfos <- XML\\Magnetic road\\CIV4ImprovementInfos.ini, 1"}},
      {"slow healing",
       36,
       Options({keys::kSlowHealing}),
       {"Buildings\\CIV4BuildingInfos <- XML\\Slow Heals\\CIV4BuildingInfos.ini, 2",
        "Units\\CIV4PromotionInfos <- XML\\Slow Heals\\CIV4PromotionInfos.ini, 1, base XML\\Early "
        "units\\Medics\\"}},
      {"cuirassiers and the longbowman's upgrade",
       38,
       Options({keys::kEarlyCuirassiers}).LineItem(13, true),
       {"Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos0.ini, 0"}},
      {"civics, RevolutionDCM, English",
       39,
       RevDcm(Options({keys::kUniversalisCivics}, "English")),
       {"folder Components\\New civics\\Common\\Assets",
        "file XML\\New Civics\\RDCM_CIV4CivicInfos.xml -> "
        "Assets\\XML\\GameInfo\\CIV4CivicInfos.xml",
        "folder Components\\New civics\\Eng\\Assets",
        "Civilizations\\CIV4LeaderHeadInfos <- XML\\New Civics\\CIV4LeaderHeadInfos.ini, 1"}},
      {"civics, Russian",
       39,
       Options({keys::kUniversalisCivics}),
       {"folder Components\\New civics\\Common\\Assets",
        "file XML\\New Civics\\CIV4CivicInfos.xml -> Assets\\XML\\GameInfo\\CIV4CivicInfos.xml",
        "folder Components\\New civics\\Rus\\Assets",
        "Civilizations\\CIV4LeaderHeadInfos <- XML\\New Civics\\CIV4LeaderHeadInfos.ini, 1"}},
      {"religions with both restrictions, Evolution of War",
       40,
       Eow(Options({keys::kChangedReligions, keys::kStateReligionBuildings,
                    keys::kStateReligionMissionaries})),
       {"file XML\\Religions\\PythonCallbackDefines2.xml -> Assets\\XML\\PythonCallbackDefines.xml",
        "file XML\\Religions\\CvGameUtils1.py -> Assets\\Python\\CvGameUtils.py",
        "Buildings\\CIV4BuildingClassInfos <- XML\\Religions\\CIV4BuildingClassInfos.ini, 1, base "
        "XML\\Early units\\Forces\\",
        "Buildings\\CIV4BuildingInfos <- XML\\Religions\\CIV4BuildingInfos.ini, 1",
        "GameInfo\\CIV4ReligionInfo <- XML\\Religions\\CIV4ReligionInfo.ini, 1",
        "Buildings\\CIV4SpecialBuildingInfos <- XML\\Religions\\CIV4SpecialBuildingInfos.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Religions\\CIV4UnitInfos.ini, 1",
        "GameInfo\\CIV4CivicInfos <- XML\\Religions\\CIV4CivicInfos.ini, 1",
        "Buildings\\CIV4BuildingInfos <- XML\\Religions\\CIV4BuildingInfos1.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Religions\\CIV4UnitInfos1.ini, 1"}},
      {"religions, RevolutionDCM: its scripts",
       40,
       RevDcm(Options({keys::kChangedReligions})),
       {"file XML\\Religions\\PythonCallbackDefines1.xml -> Assets\\XML\\PythonCallbackDefines.xml",
        "file XML\\Religions\\CvGameUtils.py -> Assets\\Python\\CvGameUtils.py",
        "Buildings\\CIV4BuildingClassInfos <- XML\\Religions\\CIV4BuildingClassInfos.ini, 1, base "
        "XML\\Early units\\Forces\\",
        "Buildings\\CIV4BuildingInfos <- XML\\Religions\\CIV4BuildingInfos.ini, 1",
        "GameInfo\\CIV4ReligionInfo <- XML\\Religions\\CIV4ReligionInfo.ini, 1",
        "Buildings\\CIV4SpecialBuildingInfos <- XML\\Religions\\CIV4SpecialBuildingInfos.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Religions\\CIV4UnitInfos.ini, 1",
        "GameInfo\\CIV4CivicInfos <- XML\\Religions\\CIV4CivicInfos.ini, 1"}},
      {"the restrictions without the changed religions do nothing",
       40,
       Options({keys::kStateReligionBuildings, keys::kStateReligionMissionaries}),
       {}},
      {"harbour only",
       41,
       Options({keys::kHarbourHammers}),
       {"Buildings\\CIV4BuildingInfos <- XML\\Sea cities\\CIV4BuildingInfos.ini, 1"}},
      {"customs house only",
       41,
       Options({keys::kCustomsHouseFood}),
       {"Buildings\\CIV4BuildingInfos <- XML\\Sea cities\\CIV4BuildingInfos1.ini, 1"}},
      {"three new speeds",
       42,
       Options({keys::kSpeedBlitz, keys::kSpeedMarathonTwice, keys::kSpeedMarathonFourTimes}),
       {"speeds and levels",
        "GameInfo\\CIV4CultureLevelInfo <- XML\\New speed\\CIV4CultureLevelInfo2.ini, 1, base "
        "XML\\New speed\\GameInfo\\",
        "GameInfo\\CIV4CultureLevelInfo <- XML\\New speed\\CIV4CultureLevelInfo0.ini, 1, base "
        "XML\\New speed\\GameInfo\\",
        "GameInfo\\CIV4CultureLevelInfo <- XML\\New speed\\CIV4CultureLevelInfo1.ini, 1, base "
        "XML\\New speed\\GameInfo\\"}},
      {"only Deity off", 42, Options({}).Option(keys::kLevelDeity, 0), {"speeds and levels"}},
      {"only Deity off, doubled barbarian cities",
       42,
       Options({keys::kDoubleBarbarianCities}).Option(keys::kLevelDeity, 0),
       {"speeds and levels", "edit barbarian cities"}},
      {"speed page at its standard", 42, Options({}), {}},
      {"no rule option: the patches every mod takes",
       45,
       Options({}),
       {"Units\\CIV4PromotionInfos <- XML\\Other\\CIV4PromotionInfos0.ini, 1, base XML\\Next "
        "War\\Not files\\",
        "BasicInfos\\CIV4UnitCombatInfos <- XML\\Other\\CIV4UnitCombatInfos0.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos7.ini, 0"}},
      {"amphibious tank upgrade without the tank",
       45,
       Options({keys::kArmoredCarToAmphibiousTank}),
       {"Units\\CIV4PromotionInfos <- XML\\Other\\CIV4PromotionInfos0.ini, 1, base XML\\Next "
        "War\\Not files\\",
        "BasicInfos\\CIV4UnitCombatInfos <- XML\\Other\\CIV4UnitCombatInfos0.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos7.ini, 0"}},
      {"amphibious tank upgrade with the tank; spearmen with early units and the robber",
       45,
       Options({keys::kArmoredCarToAmphibiousTank, keys::kSpearmenBonusOnlyDefending,
                keys::kEarlyUnits})
           .GridRow("ValueListEditor1", "TR_amphibian_tank", "Amphibian")
           .GridRow("ValueListEditor1", "TR_Robber", "Robber"),
       {"Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos2.ini, 0",
        "Units\\CIV4PromotionInfos <- XML\\Other\\CIV4PromotionInfos0.ini, 1, base XML\\Next "
        "War\\Not files\\",
        "BasicInfos\\CIV4UnitCombatInfos <- XML\\Other\\CIV4UnitCombatInfos0.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos7.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos0.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos4.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos2.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos3.ini, 0"}},
      {"a robber that is not chosen",
       45,
       Options({keys::kSpearmenBonusOnlyDefending})
           .GridRow("ValueListEditor1", "TR_Robber", "{None}"),
       {"Units\\CIV4PromotionInfos <- XML\\Other\\CIV4PromotionInfos0.ini, 1, base XML\\Next "
        "War\\Not files\\",
        "BasicInfos\\CIV4UnitCombatInfos <- XML\\Other\\CIV4UnitCombatInfos0.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Other\\CIV4UnitInfos7.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos0.ini, 0",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos4.ini, 1"}},
      {"paved roads alone, English",
       46,
       Options({keys::kPavedRoads}, "English"),
       {"folder Components\\Roman roads\\Assets",
        "Units\\CIV4BuildInfos <- XML\\Early units\\Others\\CIV4BuildInfos.ini, 1",
        "Misc\\CIV4RouteInfos <- XML\\Early units\\Others\\CIV4RouteInfos.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos.ini, 1",
        "file XML\\Early units\\Others\\CIV4RouteModelInfos.xml" + route_models}},
      {"magnetic roads alone",
       46,
       Options({keys::kMagneticRoads}),
       {"file XML\\Magnetic road\\CIV4RouteModelInfos.xml" + route_models}},
      {"paved and magnetic roads, Russian: the joint route models last",
       46,
       Options({keys::kPavedRoads, keys::kMagneticRoads}),
       {"folder Components\\Roman roads\\Assets", "folder Components\\Roman roads\\Rus\\Assets",
        "Units\\CIV4BuildInfos <- XML\\Early units\\Others\\CIV4BuildInfos.ini, 1",
        "Misc\\CIV4RouteInfos <- XML\\Early units\\Others\\CIV4RouteInfos.ini, 1",
        "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\CIV4UnitInfos.ini, 1",
        "file XML\\Early units\\Others\\CIV4RouteModelInfos.xml" + route_models,
        "file XML\\Magnetic road\\CIV4RouteModelInfos.xml" + route_models,
        "file XML\\Early units\\Others\\CIV4RouteModelInfos1.xml" + route_models}},
  };
  // EXPECT rather than ASSERT, so every case runs and each mismatch is reported under its own
  // name.
  for (const Case& c : cases) {
    EXPECT_EQ(Plan(c.row, c.options), c.applied) << c.name;
  }
}

// Every option of the other rules, in their order, with the progress steps between them: each
// line is followed by one, except the patches every mod takes and the submarines, which run on
// into the next line.
TEST(RuleFileSteps, TheOtherRulesRunInTheirOrderWithTheirProgressSteps) {
  // Turns on every boolean option of row 45 at once, so the expected list fixes their relative
  // order.
  Builder all = Options({keys::kSettlementDefenceBonus,
                         keys::kShipsInterceptAircraft,
                         keys::kArmoredCarToAmphibiousTank,
                         keys::kDoubleWarshipCost,
                         keys::kWeakerTransports,
                         keys::kSaboteursInterceptAircraft,
                         keys::kSaboteursParadrop,
                         keys::kImprovedMarinesCityAssault,
                         keys::kMarinesCityAssault,
                         keys::kParatroopersCityAssault,
                         keys::kImprovedParatroopersCityAssault,
                         keys::kImprovedMarinesEnemyRoads,
                         keys::kNoImprovedMarineAndParatrooperInterception,
                         keys::kEarlyVisibleStrategicResources,
                         keys::kMountedCityPenalty,
                         keys::kCannonInterceptsAircraft,
                         keys::kWorkBoatsCannotExplore,
                         keys::kPyramidsGiveGranaries,
                         keys::kShwedagonGivesColosseums,
                         keys::kSelectiveSubmarineAttack,
                         keys::kSpearmenBonusOnlyDefending,
                         keys::kMountedForestPenalty});
  // These two take their value through Option rather than the 1 that Options gives. They produce
  // the two edit lines at the head of the expected list.
  all.Option(keys::kMaxAirDamagePercent, 40).Option(keys::kSiegeCollateralReductionPercent, 20);
  // Choosing the tank in the grid is what adds CIV4UnitInfos2.ini. The earlier row 45 cases show
  // the upgrade option alone does not add it.
  all.GridRow("ValueListEditor1", "TR_amphibian_tank", "Amphibian");
  // Shared prefixes and the base-folder suffix keep the expected lines short. Each line must still
  // equal Describe's text exactly, backslashes included.
  const std::string o = "Units\\CIV4UnitInfos <- XML\\Other\\";
  const std::string p = "Units\\CIV4PromotionInfos <- XML\\Other\\";
  const std::string nw = ", 1, base XML\\Next War\\Not files\\";
  const std::string eo = "Units\\CIV4UnitInfos <- XML\\Early units\\Others\\";
  // Each "step" marks where a progress step falls between actions. Moving an action or its step in
  // RuleFileSteps changes this list.
  const Lines expected = {
      "edit air damage",
      "step",
      "edit collateral damage",
      "step",
      "Terrain\\CIV4ImprovementInfos <- XML\\Other\\CIV4ImprovementInfos.ini, 1",
      "step",
      o + "CIV4UnitInfos1.ini, 0",
      "step",
      o + "CIV4UnitInfos2.ini, 0",
      "step",
      o + "CIV4UnitInfos3.ini, 1",
      "step",
      o + "CIV4UnitInfos4.ini, 1",
      "step",
      o + "CIV4UnitInfos5.ini, 1",
      "step",
      o + "CIV4UnitInfos6.ini, 1",
      "step",
      p + "CIV4PromotionInfos0.ini" + nw,
      "BasicInfos\\CIV4UnitCombatInfos <- XML\\Other\\CIV4UnitCombatInfos0.ini, 1",
      o + "CIV4UnitInfos7.ini, 0",
      p + "CIV4PromotionInfos4.ini" + nw,
      "step",
      p + "CIV4PromotionInfos1.ini" + nw,
      "step",
      p + "CIV4PromotionInfos2.ini" + nw,
      "step",
      p + "CIV4PromotionInfos3.ini" + nw,
      "step",
      o + "CIV4UnitInfos11.ini, 0",
      "step",
      o + "CIV4UnitInfos12.ini, 0",
      "step",
      "Terrain\\CIV4BonusInfos <- XML\\Other\\CIV4BonusInfos.ini, 1",
      "step",
      "edit cavalry",
      "step",
      "edit cannon interception",
      "step",
      "edit work boats",
      "step",
      "edit pyramids",
      "step",
      "edit shwedagon paya",
      "step",
      "edit submarines",
      eo + "CIV4UnitInfos0.ini, 0",
      eo + "CIV4UnitInfos4.ini, 1",
      "step",
      eo + "CIV4UnitInfos1.ini, 0",
      "step"};
  // Steps are kept here, unlike the table test, because their positions are what this test checks.
  EXPECT_EQ(Plan(45, all, /*steps=*/true), expected);
}

// A run of some rows on the sample data, on the set of open game files a generation uses.
class RuleFileRowsTest : public GenerationFixture {
 protected:
  // What one RunRows call leaves behind, read back from the staging folder after the rows have
  // run.
  struct Run {
    std::map<std::string, std::string> files;  // every file of the mod, by relative path
    // Sources the run log named as missing, in the order the steps met them.
    std::vector<fs::path> missing;
    // Only error reports made during this run, as a difference of the processor's count.
    int errors = 0;
    size_t misses = 0;  // edits that changed nothing
    // Returns a placeholder rather than an empty string, so a file that was never written shows up
    // clearly in a failure message.
    std::string File(const std::string& path) const {
      const auto it = files.find(path);
      return it == files.end() ? "<not written>" : it->second;
    }
  };
  // Runs the rows in the given order on one shared GameFiles, saves, and then collects every file
  // under staging. The optional hook runs on the same context before any row, so a test can
  // prepare a file that a row later replaces.
  Run RunRows(const Builder& options, std::initializer_list<int> rows,
              void (*before)(StageContext&) = nullptr) {
    const GenerationInputs inputs = Inputs(options);
    // The same staging path is used by every call in a test. A second run in one test must clear
    // it first, or the scan picks up the first run's files.
    const fs::path staging = root_ / "Staging";
    RunLog log;
    ModWriter writer(inputs.data_folder, staging, log, false);
    GameFiles files(writer);
    StageContext context{inputs, files, log, staging, {}, {}};
    // The count is read before the hook and the rows and subtracted afterwards, so reports from
    // earlier work do not count against this run.
    const int errors_before = errors::Processor().report_count();
    if (before) before(context);
    for (int row : rows) RunRuleFileRow(context, row);
    // Saving has to come before the directory scan below, which reads only what is on disk.
    files.SaveAll();
    Run run;
    run.errors = errors::Processor().report_count() - errors_before;
    run.missing = log.missing_sources();
    run.misses = log.misses().size();
    for (const auto& entry : fs::recursive_directory_iterator(staging)) {
      if (!entry.is_regular_file()) continue;
      // A file that cannot be read is recorded as empty rather than skipped, so it still appears
      // under its path.
      const std::string bytes = platform::ReadFileBytes(entry.path()).value_or("");
      // generic_string gives forward slashes, so the keys look like "Assets/XML/...", unlike the
      // backslashed paths in the plan descriptions.
      const std::string relative = entry.path().lexically_relative(staging).generic_string();
      // Every XML file written must be well formed; XmlProblem returns an empty string when it
      // finds nothing.
      if (relative.ends_with(".xml")) {
        EXPECT_EQ(testing_support::XmlProblem(bytes), "") << relative;
      }
      run.files[relative] = bytes;
    }
    return run;
  }
  // Deletes a source from the sample data so a test can check how the steps that need it behave.
  void Remove(const char* data_file) { fs::remove(root_ / "DATA" / data_file); }
};

// The civics file of RevolutionDCM is put in first; the civic patches of the religions then edit
// that file, not the game's.
TEST_F(RuleFileRowsTest, TheReligionsEditTheCivicsVariantPutInBeforeThem) {
  // Row 39 runs before row 40, so the RevolutionDCM civics file is in place when the religions'
  // civic patch is applied.
  const Run run =
      RunRows(RevDcm(Options({keys::kUniversalisCivics, keys::kChangedReligions})), {39, 40});
  EXPECT_EQ(run.errors, 0);
  EXPECT_TRUE(run.missing.empty());
  const std::string civics = run.File("Assets/XML/GameInfo/CIV4CivicInfos.xml");
  // Both markers must sit in the one civics file: the first from the variant and the second from
  // the religions' patch on top of it.
  EXPECT_NE(civics.find("<Type>CIVIC_SECULARISM</Type>"), std::string::npos) << civics;
  EXPECT_NE(civics.find("<iStateReligionHappiness>2</iStateReligionHappiness>"), std::string::npos)
      << civics;
  // Under RevolutionDCM row 40 copies PythonCallbackDefines1.xml; this check finds that variant by
  // its text.
  EXPECT_NE(run.File("Assets/XML/PythonCallbackDefines.xml").find("RevolutionDCM"),
            std::string::npos);
  EXPECT_TRUE(run.files.contains("Assets/Python/CvGameUtils.py"));
  // [DELETE_FULLY] took Taoism out whole.
  EXPECT_EQ(run.File("Assets/XML/GameInfo/CIV4ReligionInfo.xml").find("TAOISM"), std::string::npos);
}

// A missing patch, variant or fragment is named; the steps after it run all the same, and a file
// that would lack a fragment is not written at all.
TEST_F(RuleFileRowsTest, AMissingSourceIsNamedAndTheOtherStepsRun) {
  // Three sources are removed, two needed by row 40 and one by row 42, to show that a gap in one
  // row stops neither the rest of that row nor the next row.
  Remove("XML/Religions/CIV4BuildingInfos.ini");
  Remove("XML/Religions/CvGameUtils.py");
  Remove("XML/New speed/CIV4HandicapInfo7.ini");
  const Run run = RunRows(Options({keys::kChangedReligions, keys::kSpeedBlitz}), {40, 42});
  const fs::path data = root_ / "DATA";
  // The order follows the plan, not the order of removal. In row 40 the CvGameUtils.py copy comes
  // before the CIV4BuildingInfos.ini patch, and row 42 runs after row 40.
  EXPECT_EQ(run.missing, (std::vector<fs::path>{data / "XML/Religions/CvGameUtils.py",
                                                data / "XML/Religions/CIV4BuildingInfos.ini",
                                                data / "XML/New speed/CIV4HandicapInfo7.ini"}));
  // Missing sources are logged, not reported as errors.
  EXPECT_EQ(run.errors, 0);
  // The copy ahead of the missing script still happens.
  EXPECT_TRUE(run.files.contains("Assets/XML/PythonCallbackDefines.xml"));
  EXPECT_FALSE(run.files.contains("Assets/Python/CvGameUtils.py"));
  // With only the changed religions on, the removed patch is the only source for the buildings
  // file, so that file never appears.
  EXPECT_FALSE(run.files.contains("Assets/XML/Buildings/CIV4BuildingInfos.xml"));
  // The religion patch after the missing one still runs and still deletes its entry.
  EXPECT_EQ(run.File("Assets/XML/GameInfo/CIV4ReligionInfo.xml").find("TAOISM"), std::string::npos);
  // The handicap file is built from fragments; with one fragment gone it is left out entirely
  // rather than written short.
  EXPECT_FALSE(run.files.contains("Assets/XML/GameInfo/CIV4HandicapInfo.xml"));
  // The speed file and the culture levels of the same row are still written in spite of the
  // missing handicap fragment.
  EXPECT_NE(run.File("Assets/XML/GameInfo/CIV4GameSpeedInfo.xml").find("GAMESPEED_BLITZ"),
            std::string::npos);
  EXPECT_NE(run.File("Assets/XML/GameInfo/CIV4CultureLevelInfo.xml").find("GAMESPEED_BLITZ"),
            std::string::npos);
}

// The two files are the fragments' lines in their order, each ended by CR LF whatever the
// fragment used; the fragments of the options that are off are left out.
TEST_F(RuleFileRowsTest, TheSpeedFilesAreTheirFragmentsLineByLine) {
  // Removes the whole sample folder so that only the fragments written below exist, and their
  // contents alone decide the output.
  fs::remove_all(root_ / "DATA/XML/New speed");
  // The order in which fragments appear in the built file. Entry n is written with the body <hn/>,
  // so the output shows which indexes were kept.
  const char* const kHandicap[] = {"GameInfo/CIV4HandicapInfo0.xml", "CIV4HandicapInfo1.ini",
                                   "GameInfo/CIV4HandicapInfo1.xml", "CIV4HandicapInfo2.ini",
                                   "GameInfo/CIV4HandicapInfo2.xml", "CIV4HandicapInfo3.ini",
                                   "CIV4HandicapInfo4.ini",          "CIV4HandicapInfo5.ini",
                                   "CIV4HandicapInfo6.ini",          "CIV4HandicapInfo7.ini",
                                   "GameInfo/CIV4HandicapInfo3.xml"};
  // Speed fragments, each holding two lines <sN/> and <sNb/>. The .xml entries appear even with no
  // speed option on; the .ini entries appear only for their option.
  const char* const kSpeeds[] = {
      "GameInfo/CIV4GameSpeedInfo1.xml", "CIV4GameSpeedInfo1.ini",
      "CIV4GameSpeedInfo0.ini",          "GameInfo/CIV4GameSpeedInfo2.xml",
      "CIV4GameSpeedInfo2.ini",          "GameInfo/CIV4GameSpeedInfo3.xml"};
  // Each fragment names its place; line ends of every kind, and none at all. The first and the
  // last open and close the document.
  const char* const kEnds[] = {"\r\n", "\n", ""};
  // n == 0 opens the document and last closes it. The ending cycles with n % 3: CRLF, LF, then
  // none. For example, fragment 10 becomes "<h10/>\r\n</r>" followed by "\n", yet the output still
  // ends in "</r>\r\n".
  const auto write = [this, &kEnds](const char* fragment, int n, bool last, std::string lines) {
    if (n == 0) lines = "<r>\r\n" + lines;
    if (last) lines += "\r\n</r>";
    root_.Write(std::string("DATA/XML/New speed/") + fragment, lines + kEnds[n % 3]);
  };
  for (int n = 0; n < 11; ++n) {
    write(kHandicap[n], n, n == 10, "<h" + std::to_string(n) + "/>");
  }
  for (int n = 0; n < 6; ++n) {
    const std::string tag = "<s" + std::to_string(n);
    write(kSpeeds[n], n, n == 5, tag + "/>\r\n" + tag + "b/>");
  }
  // Turning only Deity off drops <h9/>, the body written to CIV4HandicapInfo7.ini. No speed option
  // is on, so only the .xml speed fragments s0, s3 and s5 appear.
  const Run deity_off = RunRows(Options({}).Option(keys::kLevelDeity, 0), {42});
  EXPECT_EQ(
      deity_off.File("Assets/XML/GameInfo/CIV4HandicapInfo.xml"),
      "<r>\r\n<h0/>\r\n<h1/>\r\n<h2/>\r\n<h3/>\r\n<h4/>\r\n<h5/>\r\n<h6/>\r\n<h7/>\r\n<h8/>\r\n"
      "<h10/>\r\n</r>\r\n");
  EXPECT_EQ(deity_off.File("Assets/XML/GameInfo/CIV4GameSpeedInfo.xml"),
            "<r>\r\n<s0/>\r\n<s0b/>\r\n<s3/>\r\n<s3b/>\r\n<s5/>\r\n<s5b/>\r\n</r>\r\n");
  EXPECT_TRUE(deity_off.missing.empty());

  // Clears the first run's output, since RunRows scans the whole shared staging folder.
  fs::remove_all(root_ / "Staging");
  // With Blitz and the fourfold marathon on, s1 and s4 join the speed file but s2 does not. With
  // Settler and Warlord off, h1 and h3 leave the handicap file, and h9 stays because Deity keeps
  // its initial value.
  const Run speeds = RunRows(Options({keys::kSpeedBlitz, keys::kSpeedMarathonFourTimes})
                                 .Option(keys::kLevelSettler, 0)
                                 .Option(keys::kLevelWarlord, 0),
                             {42});
  EXPECT_EQ(speeds.File("Assets/XML/GameInfo/CIV4HandicapInfo.xml"),
            "<r>\r\n<h0/>\r\n<h2/>\r\n<h4/>\r\n<h5/>\r\n<h6/>\r\n<h7/>\r\n<h8/>\r\n<h9/>\r\n<h10/"
            ">\r\n</r>\r\n");
  EXPECT_EQ(
      speeds.File("Assets/XML/GameInfo/CIV4GameSpeedInfo.xml"),
      "<r>\r\n<s0/>\r\n<s0b/>\r\n<s1/>\r\n<s1b/>\r\n<s3/>\r\n<s3b/>\r\n<s4/>\r\n<s4b/>\r\n<s5/>\r\n"
      "<s5b/>\r\n</r>\r\n");
}

// The new handicap file replaces the one the doubled barbarian cities edited before it; their
// edits are made again on the new file, on the levels it keeps.
TEST_F(RuleFileRowsTest, TheDoubledBarbarianCitiesOutliveTheNewLevels) {
  // BuildHandicapFile runs first, producing the handicap file that the row later replaces. Row 42
  // plans the level rebuild before the barbarian-city edit, so that edit lands on the new file.
  const Run run = RunRows(
      Options({keys::kDoubleBarbarianCities, keys::kSpeedBlitz}).Option(keys::kLevelSettler, 0),
      {42}, BuildHandicapFile);
  EXPECT_EQ(run.errors, 0);
  EXPECT_EQ(run.misses, 0u);  // the Settler's edits are not looked for
  const std::string levels = run.File("Assets/XML/GameInfo/CIV4HandicapInfo.xml");
  // The Settler was turned off, so the rebuilt file has no entry for it, and no edit for it is
  // attempted.
  EXPECT_EQ(levels.find("HANDICAP_SETTLER"), std::string::npos);
  // The values are searched for from the Deity's entry onward, so a match from an earlier level
  // does not satisfy the check.
  const size_t deity = levels.find("<Type>HANDICAP_DEITY</Type>");
  ASSERT_NE(deity, std::string::npos) << levels;
  EXPECT_NE(levels.find("<iUnownedTilesPerBarbarianCity>40</iUnownedTilesPerBarbarianCity>", deity),
            std::string::npos)
      << levels;
  EXPECT_NE(levels.find("<iBarbarianCityCreationProb>16</iBarbarianCityCreationProb>", deity),
            std::string::npos);
}

// At the standard of the speed page the row does not run: no file of its is written and no
// culture level is patched.
TEST_F(RuleFileRowsTest, TheSpeedPageAtItsStandardWritesNothing) {
  // The context is built by hand because this test only asks the stage table, without running any
  // row.
  const GenerationInputs inputs = Inputs(Options({}));
  RunLog log;
  ModWriter writer(inputs.data_folder, root_ / "Staging", log, false);
  GameFiles files(writer);
  StageContext context{inputs, files, log, root_ / "Staging", {}, {}};
  // Looks up rows 42 and 45 by their number in the full stage table.
  for (const Stage& stage : Stages()) {
    if (stage.number == 42) {
      // At the standard options the speed row's condition is false, so the row is skipped before
      // any of its actions.
      EXPECT_FALSE(stage.condition(context));
    }
    if (stage.number == 45) {
      // Row 45 runs under the same options.
      EXPECT_TRUE(stage.condition(context));  // the patches every mod takes
    }
  }
  // Even so, row 42's plan still holds one progress step; it is the condition above that keeps the
  // row from running.
  EXPECT_EQ(Plan(42, Options({}), /*steps=*/true), Lines{"step"});
}

}  // namespace
}  // namespace generation
