/*
 * Turns the option snapshot into copy plans for the DLL components, image packs, maps and map
 * sizes. Each function returns a list of CopySteps: a file copy, a copy made only when the target
 * is absent, a folder copy, a patch with its base file, or a copy into the settings folder. A
 * function returns an empty plan when its options are off. Sources are paths under the data folder
 * and targets are mod folders such as Assets or PrivateMaps. Evolution of War and RevolutionDCM
 * count only when the DLL component switch is on as well.
 */
#include "generation/dll_component_tables.h"

#include <string_view>

#include "config/option_keys.h"

namespace generation {
namespace {

namespace keys = config::option_keys;

// Source prefixes under the data folder, each ending with a backslash so that Cat can append a
// relative path directly.
constexpr std::string_view kEow = "XML\\EoW\\";
constexpr std::string_view kSeaBorders = "XML\\EoW\\Sea borders\\Assets\\XML\\Technologies\\";
constexpr std::string_view kStorms = "XML\\EoW\\Strom CreateFeature\\Assets\\";
constexpr std::string_view kCommander = "XML\\EoW\\Commander\\Assets\\";
constexpr std::string_view kFerriage = "XML\\EoW\\Ferriage\\";
constexpr std::string_view kEowLibrary = "DLL Components\\Evolution of War\\";
constexpr std::string_view kRevDcm = "XML\\RevolutionDCM\\";
constexpr std::string_view kRevDcmLibrary = "DLL Components\\RevolutionDCM\\";
constexpr std::string_view kMaps = "Components\\Additional maps\\";
constexpr std::string_view kSizes = "Components\\Additional sizes\\";
// Target folders, written without a trailing separator.
constexpr std::string_view kMapsFolder = "PrivateMaps";
constexpr std::string_view kAssets = "Assets";

// Concatenates as is, adding no separator between the parts.
std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// An empty name keeps the source's file name; a non-empty name is the copy's name in the target
// folder.
CopyStep File(std::string source, std::string target, std::string name = {}) {
  return {CopyKind::kFile, std::move(source), std::move(target), std::move(name)};
}
CopyStep FileIfAbsent(std::string source, std::string target) {
  return {CopyKind::kFileIfAbsent, std::move(source), std::move(target)};
}
CopyStep Folder(std::string source, std::string target) {
  return {CopyKind::kFolder, std::move(source), std::move(target)};
}
// The patch path goes into the source field and base into the fifth field, the data file used when
// the mod has no copy of target.
CopyStep Patch(std::string patch, std::string target, std::string base) {
  return {CopyKind::kPatch, std::move(patch), std::move(target), {}, std::move(base)};
}
// only_without goes into the same fifth field that Patch uses for its base.
CopyStep SettingsFolder(std::string source, std::string only_without = {}) {
  return {CopyKind::kSettingsFolder, std::move(source), {}, {}, std::move(only_without)};
}

// "Eng" or "Rus" by the interface language.
std::string_view Language(const config::OptionSnapshot& o) { return o.IsRussian() ? "Rus" : "Eng"; }

}  // namespace

// Needs the DLL component switch and the Evolution of War choice together.
bool EvolutionOfWarOn(const config::OptionSnapshot& o) {
  return o.DllComponentOn() && o.EvolutionOfWar();
}
bool RevolutionDcmOn(const config::OptionSnapshot& o) {
  return o.DllComponentOn() && o.RevolutionDcm();
}

CopyPlan DllBaseFilesPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  // Only FileIfAbsent steps, so a file the mod already has is left as it is. With both components
  // on, the Evolution of War tech file comes first in the plan.
  if (EvolutionOfWarOn(o)) {
    const bool sea_borders = o.Checked(keys::kSeaBorders);
    // Sea borders picks CIV4TechInfos.xml, otherwise CIV4TechInfos_0.xml; both land under the same
    // target name.
    plan.push_back(
        FileIfAbsent(Cat(kSeaBorders, sea_borders ? "CIV4TechInfos.xml" : "CIV4TechInfos_0.xml"),
                     "Assets\\XML\\Technologies\\CIV4TechInfos.xml"));
  }
  if (RevolutionDcmOn(o)) {
    plan.push_back(FileIfAbsent(Cat(kRevDcm, "CIV4BuildingInfos.xml"),
                                "Assets\\XML\\Buildings\\CIV4BuildingInfos.xml"));
    plan.push_back(FileIfAbsent(Cat(kRevDcm, "CIV4TechInfos.xml"),
                                "Assets\\XML\\Technologies\\CIV4TechInfos.xml"));
  }
  return plan;
}

CopyPlan DllBuildFilesPlan(const config::OptionSnapshot& o) {
  if (o.Checked(keys::kJungleChoppingYieldsHammers)) return {};  // the chopping edit's own base
  // Evolution of War with forest planting takes precedence over RevolutionDCM, and at most one
  // build file is ever planned.
  if (EvolutionOfWarOn(o) && o.Checked(keys::kForestPlanting)) {
    return {File(Cat(kStorms, "XML\\Units\\CIV4BuildInfos.xml"), "Assets\\XML\\Units")};
  }
  if (RevolutionDcmOn(o)) return {File(Cat(kRevDcm, "CIV4BuildInfos.xml"), "Assets\\XML\\Units")};
  return {};
}

CopyPlan DllVictoryFilePlan(const config::OptionSnapshot& o) {
  // Only the standard domination values 25 and 51 take the RevolutionDCM file. For example, 30 for
  // population gives an empty plan.
  const bool standard = o.Value(keys::kDominationPopulationPercent) == 25 &&
                        o.Value(keys::kDominationLandPercent) == 51;
  if (!standard || !RevolutionDcmOn(o)) return {};
  return {File(Cat(kRevDcm, "CIV4VictoryInfo.xml"), "Assets\\XML\\GameInfo")};
}

CopyPlan DllFeatureFilePlan(const config::OptionSnapshot& o) {
  // Likewise, only a jungle growth of 16 and a forest growth of 8 take the RevolutionDCM feature
  // file.
  const bool standard = o.Value(keys::kJungleGrowth) == 16 && o.Value(keys::kForestGrowth) == 8;
  if (!standard || !RevolutionDcmOn(o)) return {};
  return {File(Cat(kRevDcm, "CIV4FeatureInfos.xml"), "Assets\\XML\\Terrain")};
}

CopyPlan ImagePacksPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  // Static leaders adds a leaderhead art-defines copy to its folder copy.
  if (o.Checked(keys::kStaticLeaders)) {
    plan.push_back(Folder("Components\\Static Leaders 1.0\\DATA", std::string(kAssets)));
    plan.push_back(File("XML\\Other\\CIV4ArtDefines_Leaderhead.xml", "Assets\\XML\\Art"));
  }
  if (o.Checked(keys::kStaticReligionImages)) {
    plan.push_back(Folder("Components\\Static Religions 1.0\\DATA", std::string(kAssets)));
  }
  if (o.Checked(keys::kStaticWonderImages)) {
    plan.push_back(Folder("Components\\Static Wonders 1.0\\DATA", std::string(kAssets)));
  }
  if (o.Checked(keys::kMainMenuMusic)) {
    plan.push_back(Folder("Components\\Music Main Menu 1.0\\DATA", std::string(kAssets)));
  }
  return plan;
}

// Order of copies: the common maps, the language's maps, then the size set's common maps and
// language maps, then the scenarios. The size set is "Add sizes" with large map sizes on,
// otherwise "Standart".
CopyPlan MapsAndScenariosPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kMapsAndScenarios)) return {};
  const std::string language(Language(o));
  CopyPlan plan;
  const auto maps = [&](const std::string& folder) {
    plan.push_back(Folder(Cat(kMaps, folder), std::string(kMapsFolder)));
  };
  maps("Common\\Common");
  maps("Common\\" + language);
  const std::string sizes = o.Checked(keys::kLargeMapSizes) ? "Add sizes\\" : "Standart\\";
  maps(sizes + "Common");
  maps(sizes + language);
  const bool eow = EvolutionOfWarOn(o);
  if (eow || RevolutionDcmOn(o)) {
    // Evolution of War takes precedence when both components are on. For example, Russian with
    // Evolution of War gives "Scenarios\Rus\EoW", and additional civilizations adds
    // "Scenarios\Rus\EoW Add civs".
    const std::string scenarios = "Scenarios\\" + language + (eow ? "\\EoW" : "\\RevDCM");
    maps(scenarios);
    if (o.Checked(keys::kAdditionalCivilizations)) maps(scenarios + " Add civs");
  } else {
    // The standard scenarios come in English only.
    maps("Scenarios\\Eng\\Standart");
  }
  return plan;
}

CopyPlan DllComponentFilesPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  const std::string assets(kAssets);
  if (EvolutionOfWarOn(o)) {
    plan.push_back(Folder(Cat(kEowLibrary, "Common\\Assets"), assets));
    if (o.IsRussian()) plan.push_back(Folder(Cat(kEowLibrary, "Rus\\Assets"), assets));
    if (o.Checked(keys::kCommanders)) {
      plan.push_back(
          File(Cat(kCommander, "XML\\Units\\CIV4PromotionInfos.xml"), "Assets\\XML\\Units"));
      plan.push_back(File(Cat(kCommander, "XML\\BasicInfos\\CIV4UnitCombatInfos.xml"),
                          "Assets\\XML\\BasicInfos"));
      plan.push_back(Folder(Cat(kCommander, "XML\\GameInfo"), "Assets\\XML\\GameInfo"));
      plan.push_back(Folder(Cat(kCommander, "Python"), "Assets\\Python"));
      plan.push_back(Folder(Cat(kCommander, "Art"), "Assets\\Art"));
    }
    plan.push_back(
        File(Cat(kSeaBorders, "CIV4TechnologiesSchema.xml"), "Assets\\XML\\Technologies"));
    const bool storms = o.Checked(keys::kStorms);
    const bool planting = o.Checked(keys::kForestPlanting);
    if (storms) {
      plan.push_back(
          File(Cat(kStorms, "XML\\Art\\CIV4ArtDefines_Feature.xml"), "Assets\\XML\\Art"));
      plan.push_back(Folder(Cat(kStorms, "Art"), "Assets\\Art"));
    }
    if (storms || planting) {
      // Both options on give variant 1, planting alone gives 0, and storms alone gives 2; each
      // chosen file is copied under its plain name.
      const std::string variant = storms && planting ? "1" : planting ? "0" : "2";
      plan.push_back(File(Cat(kStorms, "XML\\Terrain\\CIV4FeatureInfos" + variant + ".xml"),
                          "Assets\\XML\\Terrain", "CIV4FeatureInfos.xml"));
      plan.push_back(File(Cat(kStorms, "XML\\Terrain\\CIV4TerrainSchema" + variant + ".xml"),
                          "Assets\\XML\\Terrain", "CIV4TerrainSchema.xml"));
    }
    if (o.Checked(keys::kOnHarbourBuilt)) {
      plan.push_back(File(Cat(kFerriage, "CIV4BuildingsSchema.xml"), "Assets\\XML\\Buildings"));
      // The ferriage patch is applied to the mod's CIV4BuildingInfos.xml, with the data folder's
      // XML copy as its base.
      plan.push_back(Patch(Cat(kFerriage, "CIV4BuildingInfos.ini"),
                           "Assets\\XML\\Buildings\\CIV4BuildingInfos.xml",
                           "XML\\CIV4BuildingInfos.xml"));
    }
  }
  if (RevolutionDcmOn(o)) {
    plan.push_back(Folder(Cat(kRevDcmLibrary, "Common\\Assets"), assets));
    // The common settings folder is copied with only_without set to "RevolutionDCM".
    plan.push_back(SettingsFolder(Cat(kRevDcmLibrary, "Common\\My documents"), "RevolutionDCM"));
    if (o.IsRussian()) {
      plan.push_back(SettingsFolder(Cat(kRevDcmLibrary, "Rus\\My documents")));
      plan.push_back(Folder(Cat(kRevDcmLibrary, "Rus\\Assets"), assets));
    }
    const auto count = o.Option(keys::kCivilizationCount);
    // An enabled value from 1 to 3 picks CvGameCoreDLL_32, _22 or _18, copied as
    // CvGameCoreDLL.dll. Any other value, or a disabled or absent option, plans no library, and
    // the range check keeps value - 1 inside kLibraries.
    if (count && count->enabled && count->value >= 1 && count->value <= 3) {
      static constexpr const char* kLibraries[] = {"32", "22", "18"};
      plan.push_back(File(Cat(kRevDcmLibrary, std::string("Alt_dll\\CvGameCoreDLL_") +
                                                  kLibraries[count->value - 1] + ".dll"),
                          assets, "CvGameCoreDLL.dll"));
    }
  }
  return plan;
}

CopyPlan MapSizesPlan(const config::OptionSnapshot& o) {
  if (!o.Checked(keys::kLargeMapSizes)) return {};
  CopyPlan plan = {
      Folder(Cat(kSizes, "Assets"), std::string(kAssets)),
      Folder(Cat(kSizes, "PrivateMaps"), std::string(kMapsFolder)),
      File("XML\\Add Sizes\\GameInfo\\CIV4WorldInfo0.xml", "Assets\\XML\\GameInfo",
           "CIV4WorldInfo.xml"),
  };
  // This second step targets the same name, CIV4WorldInfo.xml, and is planned after the
  // CIV4WorldInfo0 copy.
  if (EvolutionOfWarOn(o) && o.Checked(keys::kCommanders)) {
    plan.push_back(File("XML\\Add Sizes\\GameInfo\\CIV4WorldInfo1.xml", "Assets\\XML\\GameInfo",
                        "CIV4WorldInfo.xml"));
  }
  return plan;
}

CopyPlan CommanderPatchesPlan(const config::OptionSnapshot& o) {
  // Both patches need Evolution of War and commanders, and each names its data XML file as its
  // base.
  if (!EvolutionOfWarOn(o) || !o.Checked(keys::kCommanders)) return {};
  return {
      Patch(Cat(kEow, "CIV4GameSpeedInfo.ini"), "Assets\\XML\\GameInfo\\CIV4GameSpeedInfo.xml",
            "XML\\CIV4GameSpeedInfo.xml"),
      Patch(Cat(kEow, "CIV4UnitInfos.ini"), "Assets\\XML\\Units\\CIV4UnitInfos.xml",
            "XML\\CIV4UnitInfos.xml"),
  };
}

}  // namespace generation
