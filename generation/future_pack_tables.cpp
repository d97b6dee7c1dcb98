// The steps of the Next War and Future Life packs, in their order, with the option state each one
// needs. The fragments and patch files themselves are data.
#include "config/option_keys.h"
#include "generation/future_packs.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using A = FutureAction;
using K = xmlengine::KeyKind;
using C = FutureChoices;

// The packs' data folders.
constexpr std::string_view kNw = "XML\\Next War\\";
// Patch steps name one of these folders, kNw for Next War's patch files and kFl for Future Life's;
// a few steps also name kNotFiles or kChange.
constexpr std::string_view kFl = "XML\\Future Life\\";
constexpr std::string_view kNotFiles = "XML\\Next War\\Not files\\";  // bases the game's XML lacks
constexpr std::string_view kChange = "XML\\Next War\\Change\\";

// Each anchor pairs a line inside a record with the key line that selects that record. The steps
// give the key kind that key line matches, here kBuildingClass, since the key is a BuildingClass
// line.
constexpr AnchorPair kBld = {"<iHotKeyPriority>0</iHotKeyPriority>",
                             "<BuildingClass>BUILDINGCLASS_APOSTOLIC_PALACE</BuildingClass>"};
constexpr AnchorPair kFtt = {
    "<Button>,Art/Interface/Buttons/TechTree/Future "
    "Tech.dds,Art/Interface/Buttons/TechTree_Atlas.dds,2,4</Button>",
    "<Type>TECH_FUTURE_TECH</Type>"};
// The unit combat and promotion fragments go into the UNITCOMBAT_AIR and PROMOTION_ACE records,
// and their steps also name kNotFiles.
constexpr AnchorPair kAir = {
    "<Button>,Art/Interface/Buttons/Promotions/"
    "Naval_Units.dds,Art/Interface/Buttons/Beyond_the_Sword_Atlas.dds,6,15</Button>",
    "<Type>UNITCOMBAT_AIR</Type>"};
constexpr AnchorPair kAce = {
    "<Button>,Art/Interface/Buttons/TechTree/"
    "Corporation.dds,Art/Interface/Buttons/Beyond_the_Sword_Atlas.dds,5,15</Button>",
    "<Type>PROMOTION_ACE</Type>"};
// Sound scripts are selected by their ScriptID line, so the step that uses this anchor gives
// kScriptId rather than kType.
constexpr AnchorPair kSnd = {"<iNotPlayPercent>0</iNotPlayPercent>",
                             "<ScriptID>AS2D_TUTORIAL_COMPLETE_0</ScriptID>"};
constexpr AnchorPair kArt = {"</AudioRunSounds>", "<Type>ART_DEF_UNIT_WORKER_SOUTH_AMERICA</Type>"};
constexpr AnchorPair kFor = {
    "<Button>,Art/Interface/Buttons/TerrainFeatures/"
    "Forest.dds,Art/Interface/Buttons/Beyond_the_Sword_Atlas.dds,4,14</Button>",
    "<Type>BUILD_FOREST_PRESERVE</Type>"};
// There are two improvement fragments, one put into the fishing boats record and one into the farm
// record, each after its own anchor line.
constexpr AnchorPair kFsh = {"<TechYieldChanges/>", "<Type>IMPROVEMENT_FISHING_BOATS</Type>"};
constexpr AnchorPair kFrm = {"</TechYieldChange>", "<Type>IMPROVEMENT_FARM</Type>"};
// kSpy selects the Great Spy's unit class record by its Type line. kSpu below selects a unit
// record by its Class line, which is why the unit fragment steps use kClass.
constexpr AnchorPair kSpy = {"<DefaultUnit>UNIT_GREAT_SPY</DefaultUnit>",
                             "<Type>UNITCLASS_GREAT_SPY</Type>"};
constexpr AnchorPair kSpu = {"<iLeaderExperience>0</iLeaderExperience>",
                             "<Class>UNITCLASS_GREAT_SPY</Class>"};

// These are game files below the XML folder, without extension. Both packs edit several of them,
// for example kTechs and kUnits.
constexpr std::string_view kBuildings = "Buildings\\CIV4BuildingInfos";
constexpr std::string_view kTechs = "Technologies\\CIV4TechInfos";
constexpr std::string_view kCombats = "BasicInfos\\CIV4UnitCombatInfos";
constexpr std::string_view kPromotions = "Units\\CIV4PromotionInfos";
constexpr std::string_view kSounds = "Audio\\Audio2DScripts";
constexpr std::string_view kUnitArt = "Art\\CIV4ArtDefines_Unit";
constexpr std::string_view kBuilds = "Units\\CIV4BuildInfos";
constexpr std::string_view kImprovements = "Terrain\\CIV4ImprovementInfos";
constexpr std::string_view kClasses = "Units\\CIV4UnitClassInfos";
constexpr std::string_view kUnits = "Units\\CIV4UnitInfos";
constexpr std::string_view kProjects = "GameInfo\\CIV4ProjectInfo";

// These are step predicates over FutureChoices, and a step runs only when its predicate returns
// true, in table order. The lambdas in the tables pair conditions such as the two unit art
// fragments, one under mechanoid_animation_off and one under its negation, so exactly one of them
// goes in.
bool Always(const C&) { return true; }
bool Russian(const C& c) { return c.russian; }
bool Domes(const C& c) { return c.domes; }
// In the unit group, Cyborgs combines with revdcm. With revdcm off, CIV4UnitInfos0-0 always goes
// in, 0-1 goes in with cyborgs and 0-2 with bio. With revdcm on, the 1-0, 1-1 and 1-2 fragments
// take their places. For example, revdcm off, cyborgs on and bio off gives 0-0 and 0-1.
bool Cyborgs(const C& c) { return c.cyborgs; }
// This is the complement of Cyborgs: in Next War, CIV4TechInfos5 is patched in exactly the states
// where CIV4TechInfos2 is not inserted, and CIV4ProjectInfo0 is patched only then.
bool NoCyborgs(const C& c) { return !c.cyborgs; }
bool Bio(const C& c) { return c.bio; }
// Likewise the complement of Bio: CIV4TechInfos6 is patched exactly when CIV4TechInfos3 is not
// inserted.
bool NoBio(const C& c) { return !c.bio; }
// This needs both parts together: the promotion patch CIV4PromotionInfos1 and the unit patch
// CIV4UnitInfos01-2 apply only then.
bool BioAndCyborgs(const C& c) { return c.bio && c.cyborgs; }
// This is also combined with cyborgs into four conditions for the CIV4TechInfosChange0 to 3
// patches, one for each pairing, so exactly one of them runs. For example, cyborgs on, domes off
// and future_land() false picks Change1. Change5 has Change3's condition and runs together with
// it.
bool DomesOrFutureLand(const C& c) { return c.domes || c.future_land(); }
// This is shared by the CIV4TechInfos1 fragment and the first promotion fragment, so both go in
// with cyborgs off whenever future_land() holds.
bool CyborgsOrFutureLand(const C& c) { return c.cyborgs || c.future_land(); }

// Next War, in its order.
constexpr FutureStep kNextWar[] = {
    {A::kCopyFolder, Always, "Components\\Next War\\Common\\Assets", {}},
    {A::kCopyFolder, Russian, "Components\\Next War\\Rus\\Assets", {}},
    // Buildings
    {A::kInsert, Always, "CIV4BuildingInfos0", kBuildings, K::kBuildingClass, &kBld},
    {A::kInsert, Cyborgs, "CIV4BuildingInfos1", kBuildings, K::kBuildingClass, &kBld},
    {A::kInsert, Bio, "CIV4BuildingInfos2", kBuildings, K::kBuildingClass, &kBld},
    {A::kInsert, Domes, "CIV4BuildingInfos3", kBuildings, K::kBuildingClass, &kBld},
    // Technologies
    {A::kInsert, Always, "CIV4TechInfos", kTechs, K::kType, &kFtt},
    {A::kInsert, DomesOrFutureLand, "CIV4TechInfos0", kTechs, K::kType, &kFtt},
    {A::kInsert, CyborgsOrFutureLand, "CIV4TechInfos1", kTechs, K::kType, &kFtt},
    {A::kInsert, Cyborgs, "CIV4TechInfos2", kTechs, K::kType, &kFtt},
    {A::kPatch, NoCyborgs, "CIV4TechInfos5", kTechs, K::kType, nullptr, kNw},
    {A::kInsert, Bio, "CIV4TechInfos3", kTechs, K::kType, &kFtt},
    {A::kPatch, NoBio, "CIV4TechInfos6", kTechs, K::kType, nullptr, kNw},
    // Unit combat types
    {A::kInsert, Always, "CIV4UnitCombatInfos", kCombats, K::kType, &kAir, {}, kNotFiles},
    {A::kInsert, Cyborgs, "CIV4UnitCombatInfos1", kCombats, K::kType, &kAir, {}, kNotFiles},
    {A::kInsert, Bio, "CIV4UnitCombatInfos0", kCombats, K::kType, &kAir, {}, kNotFiles},
    // Promotions
    {A::kInsert,
     CyborgsOrFutureLand,
     "CIV4PromotionInfos",
     kPromotions,
     K::kType,
     &kAce,
     {},
     kNotFiles},
    {A::kInsert, Bio, "CIV4PromotionInfos0", kPromotions, K::kType, &kAce, {}, kNotFiles},
    {A::kPatch, BioAndCyborgs, "CIV4PromotionInfos1", kPromotions, K::kType, nullptr, kNw,
     kNotFiles},
    // Sounds, unit art, builds, improvements
    {A::kInsert, Always, "Audio2DScripts", kSounds, K::kScriptId, &kSnd, {}, kNotFiles},
    {A::kInsert, [](const C& c) { return c.mechanoid_animation_off; }, "CIV4ArtDefines_Unit0",
     kUnitArt, K::kType, &kArt},
    {A::kInsert, [](const C& c) { return !c.mechanoid_animation_off; }, "CIV4ArtDefines_Unit",
     kUnitArt, K::kType, &kArt},
    {A::kInsert, Always, "CIV4BuildInfos", kBuilds, K::kType, &kFor},
    {A::kInsert, Always, "CIV4ImprovementInfos", kImprovements, K::kType, &kFsh},
    {A::kInsert, Always, "CIV4ImprovementInfos1", kImprovements, K::kType, &kFrm},
    // Unit classes, then units by core library
    {A::kInsert, Cyborgs, "CIV4UnitClassInfos0", kClasses, K::kType, &kSpy},
    {A::kInsert, Bio, "CIV4UnitClassInfos1", kClasses, K::kType, &kSpy},
    {A::kInsert, Always, "CIV4UnitClassInfos", kClasses, K::kType, &kSpy},
    {A::kInsert, [](const C& c) { return c.revdcm; }, "CIV4UnitInfos1-0", kUnits, K::kClass, &kSpu},
    {A::kInsert, [](const C& c) { return c.revdcm && c.cyborgs; }, "CIV4UnitInfos1-1", kUnits,
     K::kClass, &kSpu},
    {A::kInsert, [](const C& c) { return c.revdcm && c.bio; }, "CIV4UnitInfos1-2", kUnits,
     K::kClass, &kSpu},
    {A::kInsert, [](const C& c) { return !c.revdcm; }, "CIV4UnitInfos0-0", kUnits, K::kClass,
     &kSpu},
    {A::kInsert, [](const C& c) { return !c.revdcm && c.cyborgs; }, "CIV4UnitInfos0-1", kUnits,
     K::kClass, &kSpu},
    {A::kInsert, [](const C& c) { return !c.revdcm && c.bio; }, "CIV4UnitInfos0-2", kUnits,
     K::kClass, &kSpu},
    {A::kPatch, BioAndCyborgs, "CIV4UnitInfos01-2", kUnits, K::kType, nullptr, kNw},
    // Changes to the technologies the pack's own ones replace
    {A::kPatch, Always, "CIV4TechInfosChange", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, [](const C& c) { return c.cyborgs && DomesOrFutureLand(c); },
     "CIV4TechInfosChange0", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, [](const C& c) { return c.cyborgs && !DomesOrFutureLand(c); },
     "CIV4TechInfosChange1", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, [](const C& c) { return !c.cyborgs && DomesOrFutureLand(c); },
     "CIV4TechInfosChange2", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, [](const C& c) { return !c.cyborgs && !DomesOrFutureLand(c); },
     "CIV4TechInfosChange3", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, [](const C& c) { return !c.cyborgs && !DomesOrFutureLand(c); },
     "CIV4TechInfosChange5", kTechs, K::kType, nullptr, kNw},
    {A::kPatch, NoCyborgs, "CIV4ProjectInfo0", kProjects, K::kType, nullptr, kNw, kChange},
    // Promotions the pack's units may take
    {A::kPatch, Always, "CIV4PromotionInfosAdd0", kPromotions, K::kType, nullptr, kNw, kNotFiles},
    {A::kPatch, Cyborgs, "CIV4PromotionInfosAdd1", kPromotions, K::kType, nullptr, kNw, kNotFiles},
};

// These are the predicates of the Future Life table. Air, Navy and Land require future_life as
// well as their own part, so with future_life off all three are false.
bool FutureLife(const C& c) { return c.future_life; }
// The Next War parts Future Life needs when Next War itself is off.
bool Borrowed(const C& c) { return c.future_life && !c.next_war; }
bool Air(const C& c) { return c.future_life && c.air; }
bool Navy(const C& c) { return c.future_life && c.navy; }
// Land and Navy together decide two Borrowed steps: CIV4TechInfos10 is a patch for land without
// navy, and CIV4TechInfos11 an insert for navy without land. In the core-library unit patches at
// the end, land and air are read without future_life: with revdcm off only CIV4UnitInfos5 applies,
// and with it on, CIV4UnitInfos4 follows land and CIV4UnitInfos3 follows air.
bool Land(const C& c) { return c.future_life && c.land; }

// The Borrowed steps come first and run only when Next War is off: they copy Next War's assets,
// patch and insert its technology files, then run the kTechPrereqs action on kTechs. Same-named
// patches never collide: CIV4TechInfos3 applies under Land or under Navy without land, and
// CIV4TechInfos2 under Land or under Air without land, never both. CIV4TechInfos6 and 7 run when
// next_war or air holds, 8 otherwise, and exactly one animation patch applies. The kUpgrades
// action follows every unit patch except the last three.
constexpr FutureStep kFutureLife[] = {
    {A::kCopyFolder, Borrowed, "Components\\Next War\\Common\\Assets", {}},
    {A::kCopyFolder,
     [](const C& c) { return Borrowed(c) && c.russian; },
     "Components\\Next War\\Rus\\Assets",
     {}},
    {A::kPatch, Borrowed, "CIV4TechInfos13", kTechs, K::kType, nullptr, kNw},
    {A::kInsert, [](const C& c) { return Borrowed(c) && c.air; }, "CIV4TechInfos7", kTechs,
     K::kType, &kFtt},
    {A::kInsert, [](const C& c) { return Borrowed(c) && c.navy; }, "CIV4TechInfos8", kTechs,
     K::kType, &kFtt},
    {A::kInsert, [](const C& c) { return Borrowed(c) && c.land; }, "CIV4TechInfos9", kTechs,
     K::kType, &kFtt},
    {A::kPatch, [](const C& c) { return Borrowed(c) && c.land && !c.navy; }, "CIV4TechInfos10",
     kTechs, K::kType, nullptr, kNw},
    {A::kInsert, [](const C& c) { return Borrowed(c) && c.navy && !c.land; }, "CIV4TechInfos11",
     kTechs, K::kType, &kFtt},
    {A::kInsert, [](const C& c) { return Borrowed(c) && c.land; }, "CIV4TechInfos12", kTechs,
     K::kType, &kFtt},
    {A::kTechPrereqs, Borrowed, {}, kTechs},
    // Future Life's own files
    {A::kCopyFolder, FutureLife, "Components\\Future Life\\Assets", {}},
    {A::kCopyFolder,
     [](const C& c) { return c.future_life && c.russian; },
     "Components\\Future Life\\Rus\\Assets",
     {}},
    {A::kPatch, [](const C& c) { return c.future_life && c.standard_animation; },
     "CIV4ArtDefines_Unit", kUnitArt, K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return c.future_life && !c.standard_animation; },
     "CIV4ArtDefines_Unit0", kUnitArt, K::kType, nullptr, kFl},
    {A::kPatch, Air, "CIV4UnitClassInfos0", kClasses, K::kType, nullptr, kFl},
    {A::kPatch, Navy, "CIV4UnitClassInfos1", kClasses, K::kType, nullptr, kFl},
    {A::kPatch, Land, "CIV4UnitClassInfos", kClasses, K::kType, nullptr, kFl},
    {A::kPatch, Air, "CIV4UnitInfos0", kUnits, K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return Air(c) && c.biplane_bomber; }, "CIV4UnitInfos0-1", kUnits,
     K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return Air(c) && c.jet_bomber; }, "CIV4UnitInfos0-2", kUnits,
     K::kType, nullptr, kFl},
    {A::kPatch, Navy, "CIV4UnitInfos1", kUnits, K::kType, nullptr, kFl},
    {A::kPatch, Land, "CIV4UnitInfos2", kUnits, K::kType, nullptr, kFl},
    {A::kPatch, FutureLife, "CIV4TechInfos0", kTechs, K::kType, nullptr, kFl},
    {A::kPatch, Land, "CIV4TechInfos1", kTechs, K::kType, nullptr, kFl},
    {A::kPatch, Land, "CIV4TechInfos2", kTechs, K::kType, nullptr, kFl},
    {A::kPatch, Land, "CIV4TechInfos3", kTechs, K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return Navy(c) && !c.land; }, "CIV4TechInfos3", kTechs, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return Air(c) && !c.land; }, "CIV4TechInfos2", kTechs, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return Air(c) && !c.land; }, "CIV4TechInfos4", kTechs, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return Air(c) && c.land; }, "CIV4TechInfos5", kTechs, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return c.future_life && (c.next_war || c.air); }, "CIV4TechInfos6",
     kTechs, K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return c.future_life && (c.next_war || c.air); }, "CIV4TechInfos7",
     kTechs, K::kType, nullptr, kFl},
    {A::kPatch, [](const C& c) { return c.future_life && !(c.next_war || c.air); },
     "CIV4TechInfos8", kTechs, K::kType, nullptr, kFl},
    {A::kUpgrades, FutureLife, {}, kUnits},
    // Whatever Future Life says: the unit patch of the core library.
    {A::kPatch, [](const C& c) { return c.revdcm && c.land; }, "CIV4UnitInfos4", kUnits, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return c.revdcm && c.air; }, "CIV4UnitInfos3", kUnits, K::kType,
     nullptr, kFl},
    {A::kPatch, [](const C& c) { return !c.revdcm; }, "CIV4UnitInfos5", kUnits, K::kType, nullptr,
     kFl},
};

// These are the entries of the kUpgrades step. Each gives the pack part whose predicate must hold,
// the key line of a unit class record, and the Future Life class named with it. Several old
// classes share one new class: jet_fighter and futurefighter both lead to UNITCLASS_ORB_FIGHTER,
// and four air classes lead to UNITCLASS_ORB_BOMBER. The key lines are written in mixed case, and
// one closes with </Class> after a lowercase opening tag.
constexpr FutureUpgrade kUpgrades[] = {
    {Land, "<Class>UNITCLASS_FUTTANK</Class>", "UNITCLASS_MAMMOTH"},
    {Land, "<Class>UNITCLASS_MODERN_ARMOR</Class>", "UNITCLASS_MAMMOTH"},
    {Land, "<class>unitclass_mechanized_infantry</class>", "UNITCLASS_ROBO_INFANTRY"},
    {Land, "<class>unitclass_heavymechanized_infantry</class>", "UNITCLASS_ROBO_INFANTRY"},
    {Land, "<class>unitclass_mobile_sam</class>", "UNITCLASS_ROBO_SAM"},
    {Land, "<class>unitclass_mobile_artillery</class>", "UNITCLASS_COALITION"},
    {Land, "<class>unitclass_parachute_tank</class>", "UNITCLASS_MARAUDER"},
    {Land, "<class>unitclass_adv_mobile_rocket_launcher</class>", "UNITCLASS_HEAVY_MLRM"},
    {Land, "<class>unitclass_gunship</class>", "UNITCLASS_ORCA"},
    {Land, "<class>unitclass_advgunship</class>", "UNITCLASS_ORCA"},
    {Navy, "<class>unitclass_attack_submarine</class>", "UNITCLASS_FUSION_SUB"},
    {Navy, "<class>unitclass_carrier_submarine</Class>", "UNITCLASS_FUSION_SUB"},
    {Navy, "<class>unitclass_adv_submarine</class>", "UNITCLASS_FUSION_SUB"},
    {Navy, "<class>unitclass_missile_cruiser</class>", "UNITCLASS_X_SHIP"},
    {Navy, "<class>unitclass_heavycruiser</class>", "UNITCLASS_R_SHIP"},
    {Navy, "<class>unitclass_bpk</class>", "UNITCLASS_R_SHIP"},
    {Navy, "<class>unitclass_carrier</class>", "UNITCLASS_FUSION_CARRIER"},
    {Navy, "<class>unitclass_modern_carrier</class>", "UNITCLASS_FUSION_CARRIER"},
    {Air, "<class>unitclass_jet_fighter</class>", "UNITCLASS_ORB_FIGHTER"},
    {Air, "<class>unitclass_futurefighter</class>", "UNITCLASS_ORB_FIGHTER"},
    {Air, "<class>unitclass_early_incepter</class>", "UNITCLASS_ORB_INTERCEPTOR"},
    {Air, "<class>unitclass_incepter</class>", "UNITCLASS_ORB_INTERCEPTOR"},
    {Air, "<class>unitclass_futureincepter</class>", "UNITCLASS_ORB_INTERCEPTOR"},
    {Air, "<class>unitclass_gydroplane</class>", "UNITCLASS_ORB_AVFL"},
    {Air, "<class>unitclass_avfl</class>", "UNITCLASS_ORB_AVFL"},
    {Air, "<class>unitclass_future_avfl</class>", "UNITCLASS_ORB_AVFL"},
    {Air, "<class>unitclass_stealth_bomber</class>", "UNITCLASS_ORB_BOMBER"},
    {Air, "<class>unitclass_reconnaissance_airplane</class>", "UNITCLASS_ORB_BOMBER"},
    {Air, "<class>unitclass_reconnaissance_airplane_3m</class>", "UNITCLASS_ORB_BOMBER"},
    {Air, "<class>unitclass_awacs</class>", "UNITCLASS_ORB_BOMBER"},
    {Air, "<class>unitclass_attack</class>", "UNITCLASS_ORB_ATTACK"},
    {Air, "<class>unitclass_early_jetattack</class>", "UNITCLASS_ORB_ATTACK"},
    {Air, "<class>unitclass_jetattack</class>", "UNITCLASS_ORB_ATTACK"},
};

// A unit of the ValueListEditor3 grid counts as chosen when it has a value other than {None}; a
// unit with no value there counts as not chosen.
bool Chosen(const config::OptionSnapshot& o, std::string_view unit) {
  const auto value = o.GridValue("ValueListEditor3", unit);
  return value && *value != "{None}";
}

}  // namespace

// Reads every choice from the option snapshot once, so that the table predicates test plain flags.
FutureChoices FutureChoices::From(const config::OptionSnapshot& o) {
  FutureChoices c;
  c.next_war = o.Checked(keys::kNextWar);
  c.domes = o.Checked(keys::kProtectiveDomes);
  c.cyborgs = o.Checked(keys::kCyborgsAndClones);
  c.bio = o.Checked(keys::kBiologicalWeapons);
  c.future_life = o.Checked(keys::kFutureLife);
  c.air = o.Checked(keys::kFutureAircraft);
  c.navy = o.Checked(keys::kFutureFleet);
  c.land = o.Checked(keys::kFutureTroops);
  // RevDCM counts only with the DLL component on. The RevolutionDcm variant with the component off
  // gives false, and the unit steps then take the non-revdcm files.
  c.revdcm = o.DllComponentOn() && o.RevolutionDcm();
  c.russian = o.IsRussian();
  c.mechanoid_animation_off = o.Checked(keys::kMechanoidAnimationOff);
  c.standard_animation = o.Checked(keys::kStandardAnimationForNewModels);
  // The two bomber choices only refine Air, since their patches also need Air(c).
  c.biplane_bomber = Chosen(o, "AV_BiplaneBomber");
  c.jet_bomber = Chosen(o, "AV_Jet_Bomber");
  return c;
}

// These are views over the static tables, valid for the whole run, and their order is the order in
// which the steps run.
std::span<const FutureStep> NextWarSteps() { return kNextWar; }
std::span<const FutureStep> FutureLifeSteps() { return kFutureLife; }
std::span<const FutureUpgrade> FutureUpgrades() { return kUpgrades; }

}  // namespace generation
