/*
 * Holds the fixed list of a run's stages, each with a number, a name, a condition on the option
 * state and the work to do, together with the gauge maximum that matches them. The small builders
 * Always, Option and AnyOf turn option keys into conditions that read the context's option
 * snapshot. The table is built on the first call of Stages(), and the span that call returns
 * points into that static list for the rest of the program.
 */
#include "generation/stage_table.h"

#include <initializer_list>
#include <vector>

#include "config/option_keys.h"
#include "generation/art_records.h"
#include "generation/art_styles.h"
#include "generation/button_stages.h"
#include "generation/dll_components.h"
#include "generation/external_components.h"
#include "generation/flag_copies.h"
#include "generation/future_packs.h"
#include "generation/game_texts.h"
#include "generation/menu_copies.h"
#include "generation/metadata_stages.h"
#include "generation/model_copies.h"
#include "generation/option_groups.h"
#include "generation/packs.h"
#include "generation/rule_edits.h"
#include "generation/rule_file_stages.h"
#include "generation/unit_file.h"
#include "generation/unit_file_stages.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using Condition = std::function<bool(const StageContext&)>;

bool On(const StageContext& c, int key) { return c.options().Checked(key); }

Condition Always() {
  return [](const StageContext&) { return true; };
}

Condition Option(int key) {
  return [key](const StageContext& c) { return On(c, key); };
}

Condition AnyOf(std::initializer_list<int> keys) {
  // The keys are copied into a vector because an initializer_list's elements live only until the
  // call returns, while the returned condition is used later.
  std::vector<int> list(keys);
  return [list](const StageContext& c) {
    for (int key : list) {
      if (On(c, key)) return true;
    }
    return false;
  };
}

bool DllOn(const StageContext& c) { return c.options().DllComponentOn(); }

bool ExactOptionOn(const StageContext& c) { return c.options().AnyExternalOptionOn(); }

// A row of the rule options applied by files.
std::function<void(StageContext&)> RuleFiles(int row) {
  // The row number is passed on to RunRuleFileRow; each use in the table passes the number of its
  // own row.
  return [row](StageContext& c) { RunRuleFileRow(c, row); };
}

void UnitAndCivilizationArt(StageContext& c) {
  BuildArtDefinesFile(c);
  BuildCivArtFile(c);
}

const std::vector<Stage>& Table() {
  // A function-local static, so the table with its conditions and work is made once, on first use,
  // and not for each run. Rows 4 and 6 read c.marks, which the unit file stage of row 2 sets, so
  // they must stay after it.
  static const std::vector<Stage> table = {
      {1, "special unit file", Always(), CopySpecialUnits},
      {2, "unit file and unit classes", Always(), BuildUnitFiles, 5},
      {3, "civilization file variant",
       [](const StageContext& c) {
         // RevolutionDcm() counts only while the DLL component is on; the barbarian settlers
         // option alone is enough.
         return On(c, keys::kBarbarianSettlers) || (DllOn(c) && c.options().RevolutionDcm());
       },
       RuleFiles(3), 1},
      {4, "technology tree",
       [](const StageContext& c) { return c.marks.any() || On(c, keys::kNoMeltdowns); },
       BuildTechAndBuildingFiles},
      {5, "DLL component base files", DllOn, CopyDllBaseFiles},
      {6, "technology buttons", [](const StageContext& c) { return c.marks.any(); },
       CopyTechnologyButtons},
      {7, "strategic defence interception",
       [](const StageContext& c) { return c.options().Value(keys::kSdiInterceptPercent) != 75; },
       BuildProjectFile},
      {8, "Next War project file", Option(keys::kNextWar), CopyNextWarProjectFile},
      {9, "game texts", Always(), BuildGameTexts, 5},
      {10, "unit and civilization art definitions", Always(), UnitAndCivilizationArt, 5},
      {11, "models", Always(), CopyModels, 10},
      {12, "main menus and loading screens", Option(keys::kMenuAndLoadingScreens),
       CopyMenusAndLoadingScreens},
      {13, "city ruins",
       AnyOf({keys::kCityRuinsGoldAfterMonarchy, keys::kCityRuinsGoldAfterScientificMethod}),
       BuildImprovementFile},
      {14, "barbarian cities", Option(keys::kDoubleBarbarianCities), BuildHandicapFile},
      {15, "city processes", Always(), BuildProcessFile},
      {16, "idle-process button", Option(keys::kDevelopmentProcess), CopyIdleButton},
      {17, "jungle chopping or DLL build files",
       [](const StageContext& c) { return On(c, keys::kJungleChoppingYieldsHammers) || DllOn(c); },
       BuildOrCopyBuildFiles},
      {18, "domination victory",
       [](const StageContext& c) {
         // Any domination threshold other than 25 and 51, or RevolutionDcm() under the DLL
         // component, runs the row; with both thresholds at those values and no such component it
         // is passed over.
         return c.options().Value(keys::kDominationPopulationPercent) != 25 ||
                c.options().Value(keys::kDominationLandPercent) != 51 ||
                (DllOn(c) && c.options().RevolutionDcm());
       },
       BuildOrCopyVictoryFile},
      {19, "jungle and forest growth",
       [](const StageContext& c) {
         // Likewise for growth: a jungle value other than 16 or a forest value other than 8 runs
         // the row, so 16 and 9 does.
         return c.options().Value(keys::kJungleGrowth) != 16 ||
                c.options().Value(keys::kForestGrowth) != 8 ||
                (DllOn(c) && c.options().RevolutionDcm());
       },
       BuildOrCopyFeatureFile},
      // The empty number fields are filled when the run is prepared, before the option state is
      // taken; the row is kept for its place in the order.
      {20, "standard texts for empty number fields", Always(), [](StageContext&) {}},
      {21, "GlobalDefinesAlt.xml", Always(), WriteGlobalDefines},
      {22, "flags", Always(), CopyFlags, 5},
      {23, "static images and main-menu music",
       AnyOf({keys::kStaticLeaders, keys::kStaticReligionImages, keys::kStaticWonderImages,
              keys::kMainMenuMusic}),
       CopyImagePacks},
      {24, "additional maps and scenarios", Option(keys::kMapsAndScenarios), CopyMapsAndScenarios},
      {25, "DLL component files", DllOn, CopyDllComponentFiles, 5},
      {26, "Next War", Option(keys::kNextWar), AddNextWar},
      // Runs in every mod: the core library's unit patch of the Future Life folder goes in
      // whatever the pack's own option says.
      {27, "Future Life and the core library's unit patch", Always(), AddFutureLife},
      {28, "magnetic roads", Option(keys::kMagneticRoads), RuleFiles(28), 1},
      {29, "ranged artillery and related unit edits", Always(), EditUnitFileLate, 3},
      {30, "additional map sizes", Option(keys::kLargeMapSizes), CopyMapSizes},
      {31, "early units",
       AnyOf({keys::kEarlyUnits, keys::kEarlyShips, keys::kPirateShips, keys::kEarlyMedics}),
       AddEarlyUnits, 5},
      {32, "additional civilizations", Option(keys::kAdditionalCivilizations),
       AddAdditionalCivilizations, 10},
      {33, "art styles",
       AnyOf({keys::kRussianArtStyle, keys::kAfricanArtStyle, keys::kEuropeanArtStyle,
              keys::kSouthAmericanArtStyle, keys::kMiddleEasternArtStyle, keys::kGrecoRomanArtStyle,
              keys::kAsianArtStyle, keys::kMongolKazakhArtStyle, keys::kAsianShipStyle,
              keys::kAmericanArtStyle, keys::kBarbarianArtStyle}),
       AddArtStyles, 2},
      {34, "improved marines, paratroopers, saboteurs",
       AnyOf({keys::kImprovedMarines, keys::kImprovedParatroopers, keys::kImprovedSaboteurs}),
       AddImprovedUnits},
      {35, "city styles and city layout", AnyOf({keys::kCityStyles, keys::kEarlyUnits}),
       AddCityStyles},
      {36, "slow healing", Option(keys::kSlowHealing), RuleFiles(36), 1},
      {37, "additional resources", Option(keys::kAdditionalResources), AddAdditionalResources},
      {38, "cuirassiers and longbowman upgrade",
       [](const StageContext& c) {
         // LineItem(13) is asked directly, with no option key; either it or the early cuirassiers
         // option runs the row.
         return On(c, keys::kEarlyCuirassiers) || c.options().LineItem(13);
       },
       RuleFiles(38), 1},
      {39, "civics", Option(keys::kUniversalisCivics), RuleFiles(39), 1},
      {40, "religions",
       AnyOf({keys::kChangedReligions, keys::kStateReligionBuildings,
              keys::kStateReligionMissionaries}),
       RuleFiles(40), 1},
      {41, "harbour and customs-house yields",
       AnyOf({keys::kHarbourHammers, keys::kCustomsHouseFood}), RuleFiles(41), 1},
      {42, "new game speeds and difficulty levels",
       [](const StageContext& c) { return SpeedsChanged(c.options()); }, RuleFiles(42), 1},
      {43, "commanders' speed and unit patches",
       [](const StageContext& c) {
         // All three must hold: the row runs only with the DLL component on, EvolutionOfWar() true
         // and the commanders option checked.
         return DllOn(c) && c.options().EvolutionOfWar() && On(c, keys::kCommanders);
       },
       ApplyCommanderPatches},
      {44, "unit file fallback and the mod's text file", Always(), CopyUnitFallbackAndText},
      {45, "rule options by patch files",
       // The patches every mod takes run whatever the options.
       Always(), RuleFiles(45), 5},
      {46, "roman roads and route models", AnyOf({keys::kPavedRoads, keys::kMagneticRoads}),
       RuleFiles(46), 1},
      {47, "description file", Always(), WriteDescriptionFile},
      {48, "external components", ExactOptionOn, ApplyExternalComponents},
      {49, "icons, shortcut and configuration copy", Always(), WriteIconsShortcutAndConfiguration,
       4},
  };
  return table;
}

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const Stage> Stages() { return Table(); }

// The rows' steps add up to 101, so 102 leaves one step beyond them, which the header puts to the
// removal of old copies; a change to any row's steps must change this constant with it. Example:
// with 3 loaded components the maximum is 105.
int GaugeMaximum(int exact_components) { return exact_components + 102; }

}  // namespace generation
