/*
 * Builds the copy plans of the optional component packs from the run's options. A plan is a list
 * of CopyStep, and each step is one of three kinds. A folder step copies a pack's Assets folder
 * into Assets. A file step copies one file. A patch step applies a component's .ini to a game XML
 * file, records keyed by a KeyKind, with a base file for a mod that has none yet. Each public plan
 * returns an empty list when its option is off. Otherwise steps are appended in a fixed order,
 * with extra patches chosen by further options and by which new units are chosen in the unit
 * grids.
 */
#include "generation/pack_tables.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using xmlengine::KeyKind;

// The destination of every folder step.
constexpr std::string_view kAssets = "Assets";
// The default folder of a patch's base file.
constexpr std::string_view kXml = "XML\\";
constexpr std::string_view kForces = "XML\\Early units\\Forces\\";
constexpr std::string_view kShips = "XML\\Early units\\Ships\\";
constexpr std::string_view kPirates = "XML\\Early units\\Pirate ships\\";
constexpr std::string_view kMedics = "XML\\Early units\\Medics\\";
constexpr std::string_view kCivs = "XML\\Additional Civilizations\\";
// Bases of the additional civilizations' files that the standard XML folder does not provide.
constexpr std::string_view kCivBases = "XML\\Additional Civilizations\\Not files\\";
constexpr std::string_view kCityStyles = "XML\\City styles\\";
constexpr std::string_view kResources = "XML\\Additional resources\\";

// Game files, below the mod's XML folder.
constexpr std::string_view kUnitArt = "Art\\CIV4ArtDefines_Unit";
constexpr std::string_view kBuildingArt = "Art\\CIV4ArtDefines_Building";
constexpr std::string_view kCivArt = "Art\\CIV4ArtDefines_Civilization";
constexpr std::string_view kLeaderArt = "Art\\CIV4ArtDefines_Leaderhead";
constexpr std::string_view kUnitClasses = "Units\\CIV4UnitClassInfos";
constexpr std::string_view kUnits = "Units\\CIV4UnitInfos";
constexpr std::string_view kPromotions = "Units\\CIV4PromotionInfos";
constexpr std::string_view kBuildingClasses = "Buildings\\CIV4BuildingClassInfos";
constexpr std::string_view kBuildings = "Buildings\\CIV4BuildingInfos";
constexpr std::string_view kCivilizations = "Civilizations\\CIV4CivilizationInfos";
constexpr std::string_view kLeaders = "Civilizations\\CIV4LeaderHeadInfos";
constexpr std::string_view kStyleTypes = "Civilizations\\CIV4UnitArtStyleTypeInfos";
constexpr std::string_view kColors = "Interface\\CIV4ColorVals";
constexpr std::string_view kPlayerColors = "Interface\\CIV4PlayerColorInfos";
constexpr std::string_view kImprovements = "Terrain\\CIV4ImprovementInfos";
constexpr std::string_view kCorporations = "GameInfo\\CIV4CorporationInfo";

// Joins two views into a new string.
std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// The patch `name` of `folder` applied to the mod's game file; its base, when the mod has none yet,
// is the file of that name in `base_folder`.
CopyStep Patch(std::string_view file, std::string_view name, KeyKind kind, std::string_view folder,
               std::string_view base_folder = kXml) {
  // The part after the last backslash. rfind's npos plus one wraps to 0, so a path without a
  // backslash is taken whole.
  const std::string_view file_name = file.substr(file.rfind('\\') + 1);
  // For example, Patch(kUnits, "CIV4UnitInfos0", kClass, kForces) gives "XML\Early
  // units\Forces\CIV4UnitInfos0.ini" as the source, "Assets\XML\Units\CIV4UnitInfos.xml" as the
  // target, an empty third field and the base "XML\CIV4UnitInfos.xml".
  return {CopyKind::kPatch,
          Cat(Cat(folder, name), ".ini"),
          Cat(Cat("Assets\\XML\\", file), ".xml"),
          {},
          Cat(Cat(base_folder, file_name), ".xml"),
          kind};
}

CopyStep Folder(std::string_view source) {
  // Only the kind, source and target are set; the remaining fields take their defaults.
  return {CopyKind::kFolder, std::string(source), std::string(kAssets)};
}

// "<pack>\Eng\Assets" or "<pack>\Rus\Assets" by the interface language.
CopyStep LanguageFolder(const config::OptionSnapshot& o, std::string_view pack) {
  return Folder(Cat(pack, o.IsRussian() ? "\\Rus\\Assets" : "\\Eng\\Assets"));
}

bool On(const config::OptionSnapshot& o, int key) { return o.Checked(key); }

// An empty list gives false.
bool AnyOn(const config::OptionSnapshot& o, std::initializer_list<int> list) {
  for (int key : list) {
    if (On(o, key)) return true;
  }
  return false;
}

bool HelicopterChosen(const config::OptionSnapshot& o) {
  // The identifiers are matched exactly as written in the grids, spelling included.
  return NewUnitChosen(o, "AV_Hellicopter") || NewUnitChosen(o, "AV_HeavyHellicopter");
}

// The early land forces: their assets, then patches of unit art, classes, units and buildings. Two
// of these, building art and building classes, take their bases from the forces folder itself.
void AddForces(const config::OptionSnapshot& o, CopyPlan& plan) {
  const auto f = kForces;
  plan.push_back(Folder("Components\\Early units\\Forces\\Assets"));
  plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, f));
  plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos", KeyKind::kType, f));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kType, f));
  // A second patch of the same unit file, this one keyed by <Class> rather than <Type>.
  plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kClass, f));
  plan.push_back(Patch(kBuildingArt, "CIV4ArtDefines_Building", KeyKind::kType, f, f));
  plan.push_back(Patch(kBuildingClasses, "CIV4BuildingClassInfos", KeyKind::kType, f, f));
  plan.push_back(Patch(kBuildings, "CIV4BuildingInfos", KeyKind::kBuildingClass, f));
  if (HelicopterChosen(o)) plan.push_back(Patch(kUnits, "HellicopterCargo", KeyKind::kClass, f));
  if (On(o, keys::kFootUnitsBuildForts)) {
    plan.push_back(Patch(kUnits, "BUILD_FORT", KeyKind::kClass, f));
  }
  // The trebuchet patch is added only together with the Revolution DCM patch.
  if (RevolutionDcmOn(o)) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos2", KeyKind::kClass, f));
    if (On(o, keys::kRangedTrebuchet)) {
      plan.push_back(Patch(kUnits, "CIV4UnitInfos1", KeyKind::kClass, f));
    }
  }
}

// The early ships, plus patches for the chosen cruiser, Evolution of War, standard animation and
// the Revolution DCM ranged frigate.
void AddShips(const config::OptionSnapshot& o, CopyPlan& plan) {
  const auto s = kShips;
  plan.push_back(Folder("Components\\Early units\\Ships\\Assets"));
  plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, s));
  plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos", KeyKind::kType, s));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kClass, s));
  if (NewUnitChosen(o, "Navy_Cruiser")) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kClass, s));
  }
  if (EvolutionOfWarOn(o)) plan.push_back(Patch(kUnits, "CIV4UnitInfos1", KeyKind::kClass, s));
  if (On(o, keys::kStandardAnimationForNewModels)) {
    plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit0", KeyKind::kType, s));
  }
  if (RevolutionDcmOn(o) && On(o, keys::kRangedFrigate)) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos2", KeyKind::kClass, s));
  }
}

// The pirate ships; with the early ships also on, three more patches adjust the same art, class
// and unit files.
void AddPirateShips(const config::OptionSnapshot& o, CopyPlan& plan) {
  const auto p = kPirates;
  plan.push_back(Folder("Components\\Early units\\Pirate ships\\Assets"));
  plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, p));
  plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos", KeyKind::kType, p));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kType, p));
  if (On(o, keys::kEarlyShips)) {
    plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit0", KeyKind::kType, p));
    plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos0", KeyKind::kType, p));
    plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kClass, p));
  }
  if (EvolutionOfWarOn(o)) plan.push_back(Patch(kUnits, "CIV4UnitInfos1", KeyKind::kClass, p));
  if (On(o, keys::kStandardAnimationForNewModels)) {
    plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit1", KeyKind::kType, p));
  }
}

// The medics; the promotion file's base comes from the medics folder, not from the standard XML
// folder.
void AddMedics(const config::OptionSnapshot& o, CopyPlan& plan) {
  const auto m = kMedics;
  plan.push_back(Folder("Components\\Early units\\Medics\\Assets"));
  plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, m));
  plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos", KeyKind::kType, m));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kClass, m));
  plan.push_back(Patch(kPromotions, "CIV4PromotionInfos", KeyKind::kType, m, m));
  if (NewUnitChosen(o, "TR_Medic")) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kClass, m));
  }
}

// The style types of an improved unit, for each art style the mod has, in this order.
struct StylePatch {
  int option;
  std::string_view patch;
};
// Patches are appended in this array's order, not in the order of their numeric suffixes.
constexpr StylePatch kStylePatches[] = {
    {keys::kRussianArtStyle, "CIV4UnitArtStyleTypeInfos5"},
    {keys::kAfricanArtStyle, "CIV4UnitArtStyleTypeInfos1"},
    {keys::kMongolKazakhArtStyle, "CIV4UnitArtStyleTypeInfos8"},
    {keys::kAmericanArtStyle, "CIV4UnitArtStyleTypeInfos9"},
    {keys::kEuropeanArtStyle, "CIV4UnitArtStyleTypeInfos3"},
    {keys::kSouthAmericanArtStyle, "CIV4UnitArtStyleTypeInfos7"},
    {keys::kMiddleEasternArtStyle, "CIV4UnitArtStyleTypeInfos4"},
    {keys::kGrecoRomanArtStyle, "CIV4UnitArtStyleTypeInfos6"},
    {keys::kAsianArtStyle, "CIV4UnitArtStyleTypeInfos2"},
};

// Every improved unit patches unit art, unit classes and units. Only with `styles` does it also
// patch the style types, once for each art style that is on.
void AddImprovedUnit(const config::OptionSnapshot& o, std::string_view folder, bool styles,
                     CopyPlan& plan) {
  plan.push_back(Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, folder));
  plan.push_back(Patch(kUnitClasses, "CIV4UnitClassInfos", KeyKind::kType, folder));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kType, folder));
  if (!styles) return;
  for (const StylePatch& style : kStylePatches) {
    if (On(o, style.option)) {
      plan.push_back(Patch(kStyleTypes, style.patch, KeyKind::kType, folder));
    }
  }
}

}  // namespace

bool NewUnitChosen(const config::OptionSnapshot& o, std::string_view identifier) {
  // The first grid that has the identifier decides. Its value "{None}" means not chosen, and an
  // identifier in no grid gives false.
  for (int kind : {catalogue::kAirUnits, catalogue::kSeaUnits, catalogue::kLandUnits}) {
    const auto value = o.GridValue(catalogue::EditorName(kind), identifier);
    if (value) return *value != "{None}";
  }
  return false;
}

CopyPlan EarlyUnitsPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  // None of the four early packs on leaves the plan empty; otherwise the language folder comes
  // first.
  if (!AnyOn(o, {keys::kEarlyUnits, keys::kEarlyShips, keys::kPirateShips, keys::kEarlyMedics})) {
    return plan;
  }
  plan.push_back(LanguageFolder(o, "Components\\Early units"));
  if (On(o, keys::kEarlyUnits)) AddForces(o, plan);
  if (On(o, keys::kEarlyShips)) AddShips(o, plan);
  if (On(o, keys::kPirateShips)) AddPirateShips(o, plan);
  if (On(o, keys::kEarlyMedics)) AddMedics(o, plan);
  return plan;
}

// The art part of the additional civilizations. The building-art base comes from their own base
// folder.
CopyPlan AdditionalCivilizationsArtPlan(const config::OptionSnapshot& o) {
  if (!On(o, keys::kAdditionalCivilizations)) return {};
  const auto a = kCivs;
  return {
      Folder("Components\\Additional Civilizations\\Assets"),
      Patch(kBuildingArt, "CIV4ArtDefines_Building", KeyKind::kType, a, kCivBases),
      Patch(kBuildings, "CIV4BuildingInfos", KeyKind::kBuildingClass, a),
      Patch(kCivArt, "CIV4ArtDefines_Civilization", KeyKind::kType, a),
  };
}

CopyPlan AdditionalCivilizationsPlan(const config::OptionSnapshot& o) {
  if (!On(o, keys::kAdditionalCivilizations)) return {};
  const auto a = kCivs;
  const auto n = kCivBases;
  // The leader, colour and player-colour patches take their bases from the civilizations' base
  // folder.
  CopyPlan plan = {
      Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, a),
      Patch(kCivilizations, "CIV4CivilizationInfos", KeyKind::kType, a),
      Patch(kUnits, "CIV4UnitInfos", KeyKind::kType, a),
      Patch(kLeaders, "CIV4LeaderHeadInfos", KeyKind::kType, a, n),
      Patch(kColors, "CIV4ColorVals", KeyKind::kType, a, n),
      Patch(kPlayerColors, "CIV4PlayerColorInfos", KeyKind::kType, a, n),
  };
  // With animated leaders, their data folder and the main leader-art patch. Without them, the "0"
  // variant of that patch.
  if (On(o, keys::kAnimatedLeaders)) {
    plan.push_back(Folder("Components\\Additional Civilizations\\Animated Leaders\\DATA\\Assets"));
    plan.push_back(Patch(kLeaderArt, "CIV4ArtDefines_Leaderhead", KeyKind::kType, a, n));
  } else {
    plan.push_back(Patch(kLeaderArt, "CIV4ArtDefines_Leaderhead0", KeyKind::kType, a, n));
  }
  if (RevolutionDcmOn(o))
    plan.push_back(Patch(kBuildings, "CIV4BuildingInfos0", KeyKind::kType, a));
  // The language folder follows the civilizations' patches and comes before the optional ones
  // below.
  plan.push_back(LanguageFolder(o, "Components\\Additional Civilizations"));
  if (HelicopterChosen(o)) plan.push_back(Patch(kUnits, "HellicopterCargo", KeyKind::kType, a));
  if (On(o, keys::kFootUnitsBuildForts)) {
    plan.push_back(Patch(kUnits, "BUILD_FORT", KeyKind::kType, a));
  }
  // Early units add their own building and unit patches for the new civilizations.
  if (On(o, keys::kEarlyUnits)) {
    plan.push_back(Patch(kBuildings, "CIV4BuildingInfos1", KeyKind::kType, a));
    plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kType, a));
  }
  // Each chosen new unit adds its own patch of the civilizations' unit file; the gunship also
  // patches buildings.
  if (NewUnitChosen(o, "TR_ear_gunship")) {
    plan.push_back(Patch(kBuildings, "CIV4BuildingInfos2", KeyKind::kType, a));
    plan.push_back(Patch(kUnits, "CIV4UnitInfos4", KeyKind::kType, a));
  }
  if (NewUnitChosen(o, "TR_motocicle")) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos1", KeyKind::kType, a));
  }
  if (NewUnitChosen(o, "TR_Ear_Mech_Infantry")) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos2", KeyKind::kType, a));
  }
  if (NewUnitChosen(o, "TR_bronevik")) {
    plan.push_back(Patch(kUnits, "CIV4UnitInfos3", KeyKind::kType, a));
  }
  return plan;
}

CopyPlan ImprovedUnitsPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  if (!AnyOn(o, {keys::kImprovedMarines, keys::kImprovedParatroopers, keys::kImprovedSaboteurs})) {
    return plan;
  }
  // The shared models folder and the language folder come before any single unit's steps.
  plan.push_back(Folder("Components\\Modern units\\Models\\Assets"));
  plan.push_back(LanguageFolder(o, "Components\\Modern units"));
  if (On(o, keys::kImprovedMarines)) {
    // Marines also get their own assets folder and a further unit-art patch from the Marine
    // folder.
    AddImprovedUnit(o, "XML\\Modern units\\Adv MARINE\\", true, plan);
    plan.push_back(Folder("Components\\Modern units\\Marine\\Assets"));
    plan.push_back(
        Patch(kUnitArt, "CIV4ArtDefines_Unit", KeyKind::kType, "XML\\Modern units\\Marine\\"));
  }
  if (On(o, keys::kImprovedParatroopers)) {
    AddImprovedUnit(o, "XML\\Modern units\\Adv PARATROOPER\\", true, plan);
  }
  if (On(o, keys::kImprovedSaboteurs)) {
    constexpr std::string_view kSaboteurs = "XML\\Modern units\\Adv saboteur\\";
    // Saboteurs take no style-type patches.
    AddImprovedUnit(o, kSaboteurs, false, plan);
    // The saboteur takes the place of the chosen new one, else stands beside the paratroopers.
    const char* variant = NewUnitChosen(o, "TR_saboteur")      ? "CIV4UnitInfos0"
                          : On(o, keys::kImprovedParatroopers) ? "CIV4UnitInfos1"
                                                               : "CIV4UnitInfos2";
    // For example, with no TR_saboteur chosen but paratroopers on, the patch is "CIV4UnitInfos1".
    plan.push_back(Patch(kUnits, variant, KeyKind::kType, kSaboteurs));
  }
  return plan;
}

CopyPlan CityStylesPlan(const config::OptionSnapshot& o) {
  CopyPlan plan;
  const bool styles = On(o, keys::kCityStyles);
  if (styles) {
    plan.push_back(Folder("Components\\City styles\\Assets"));
    plan.push_back(Patch(kCivilizations, "CIV4CivilizationInfos", KeyKind::kType, kCityStyles));
  }
  // With early units off, no city-layout file is copied even when city styles are on.
  if (On(o, keys::kEarlyUnits)) {
    // The city layout of the early units' buildings; with the city styles, its variant for them.
    plan.push_back({CopyKind::kFile,
                    Cat(kForces, styles ? "CIV4CityLSystem1.xml" : "CIV4CityLSystem0.xml"),
                    "Assets\\XML\\Buildings", "CIV4CityLSystem.xml"});
  }
  return plan;
}

CopyPlan AdditionalResourcesPlan(const config::OptionSnapshot& o) {
  if (!On(o, keys::kAdditionalResources)) return {};
  const auto r = kResources;
  CopyPlan plan;
  // Without the DLL component, a language-specific "Without dll" folder is copied before the
  // shared assets.
  if (!o.DllComponentOn()) {
    plan.push_back(Folder(o.IsRussian()
                              ? "Components\\Additional resources\\Without dll\\Assets"
                              : "Components\\Additional resources\\Without dll Eng\\Assets"));
  }
  plan.push_back(Folder("Components\\Additional resources\\Assets"));
  // The building patch here is keyed by <BuildingClass>, as in the forces and civilization plans.
  plan.push_back(Patch(kBuildings, "CIV4BuildingInfos", KeyKind::kBuildingClass, r));
  plan.push_back(Patch(kImprovements, "CIV4ImprovementInfos", KeyKind::kType, r));
  // The unit file is patched twice, first keyed by <Class> and then by <Type>.
  plan.push_back(Patch(kUnits, "CIV4UnitInfos", KeyKind::kClass, r));
  plan.push_back(Patch(kUnits, "CIV4UnitInfos0", KeyKind::kType, r));
  plan.push_back(Patch(kCorporations, "CIV4CorporationInfo", KeyKind::kType, r));
  // The language folder comes last, after every resources patch.
  plan.push_back(LanguageFolder(o, "Components\\Additional resources"));
  return plan;
}

}  // namespace generation
