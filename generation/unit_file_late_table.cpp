// The second unit-file step of the rule edits as data: ranged bombardment of RevolutionDCM,
// helicopters over sea and hills, and Evolution of War's forest planting and stability.
#include "config/option_keys.h"
#include "generation/edit_text.h"
#include "generation/rule_edit_tables.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using edit_text::ClassKey;
using edit_text::Element;
using edit_text::kBreak;

// Base indentation of a record's child lines; every replacement line in this file starts with it.
constexpr char kInd[] = "\t\t\t";
// A line of a nested block: the indentation, `depth` tabs, the text.
std::string Nested(int depth, std::string_view text) {
  // Example: Nested(2, "<Build>") yields five tabs, the three of kInd and two more, then
  // "<Build>".
  return kInd + std::string(static_cast<size_t>(depth), '\t') + std::string(text);
}

// Which unit a bombardment row needs: an option, a new unit of a grid, or always.
struct Needs {
  int option = 0;         // 0: none
  std::string_view grid;  // with `unit`: the new unit is added
  std::string_view unit;
  int second_option = 0;  // also needed
};
// Opt needs one checked option and no new unit. NewUnit needs no option, only that the unit's cell
// in the given grid holds a value other than "{None}" (see Holds).
constexpr Needs Opt(int option) { return {option, {}, {}, 0}; }
constexpr Needs NewUnit(std::string_view grid, std::string_view unit) { return {0, grid, unit, 0}; }

// Bits 1 to 5 carry the numbered flags, so bit n becomes the line bDCMAirBomb<n> in AddBombard.
// Bit 0 is unused, and bits 6 and 7 lie outside that loop and are handled on their own.
enum Flags : unsigned {
  kNoFlags = 0,
  kFlag1 = 1u << 1,
  kFlag2 = 1u << 2,
  kFlag3 = 1u << 3,
  kFlag4 = 1u << 4,
  kFlag5 = 1u << 5,
  kEngage = 1u << 6,
  kNoAirCombat = 1u << 7,  // air range, air combat and air combat limit become 0
};

// One ranged-bombardment row: its condition, the class of the records it edits, and what
// AddBombard writes into them.
struct Bombard {
  Needs needs;
  std::string_view unit_class;
  int range = 0;  // 0: no range and accuracy lines
  int accuracy = 0;
  unsigned flags = kNoFlags;
};

// Grid names that Holds hands to GridValue together with a unit identifier.
constexpr std::string_view kAir = "ValueListEditor3";
constexpr std::string_view kSea = "ValueListEditor4";
constexpr std::string_view kLand = "ValueListEditor1";
// Flag sets shared by several rows; for example kFighter gives bDCMAirBomb1, bDCMAirBomb4 and
// bDCMFighterEngage lines.
constexpr unsigned kFighter = kFlag1 | kFlag4 | kEngage;
constexpr unsigned kBomber = kFlag1 | kFlag2 | kFlag3 | kFlag4 | kFlag5;
constexpr unsigned kMissile = kFlag2 | kFlag3 | kFlag4;
constexpr unsigned kAttack = kFlag1 | kFlag4;

// Rows are visited in this order and each holding row appends its edits, so a row's position fixes
// where its edits fall in the plan. Rows with {} as needs hold whenever bombardment edits are made
// at all; the last row needs two checked options and no new unit.
constexpr Bombard kBombards[] = {
    {Opt(keys::kRangedCatapult), "UNITCLASS_CATAPULT", 1, 40},
    {Opt(keys::kRangedTrebuchet), "UNITCLASS_TREBUCHET", 1, 50},
    {Opt(keys::kRangedCannon), "UNITCLASS_CANNON", 1, 60},
    {Opt(keys::kRangedArtillery), "UNITCLASS_ARTILLERY", 2, 70},
    {Opt(keys::kRangedMobileArtillery), "UNITCLASS_MOBILE_ARTILLERY", 2, 80},
    {Opt(keys::kRangedRocketArtillery), "UNITCLASS_COALITION", 2, 90},
    {Opt(keys::kRangedRailgunArtillery), "UNITCLASS_RAILGUN", 3, 90},
    {Opt(keys::kRangedFrigate), "unitclass_frigate", 1, 50},
    {Opt(keys::kRangedShipOfTheLine), "unitclass_ship_of_the_line", 1, 60},
    {Opt(keys::kRangedIronclad), "unitclass_ironclad", 1, 60},
    {Opt(keys::kRangedArmoredCruiser), "unitclass_ironcruiser", 1, 65},
    {Opt(keys::kRangedDestroyer), "unitclass_destroyer", 1, 70},
    {Opt(keys::kRangedStealthDestroyer), "unitclass_stealth_destroyer", 1, 80},
    {Opt(keys::kRangedPreDreadnought), "UNITCLASS_Dreadnought", 1, 65},
    {Opt(keys::kRangedHeavyCruiser), "UNITCLASS_HEAVYCRUISER", 1, 70},
    {Opt(keys::kRangedAntiSubmarineShip), "UNITCLASS_BPK", 1, 80},
    {Opt(keys::kRangedBattleship), "UNITCLASS_BATTLESHIP", 2, 70},
    {Opt(keys::kRangedMissileCruiser), "UNITCLASS_MISSILE_CRUISER", 2, 80},
    {Opt(keys::kRangedFutureAntiSubmarineShip), "UNITCLASS_R_SHIP", 2, 80},
    {Opt(keys::kRangedFutureMissileCruiser), "UNITCLASS_X_SHIP", 3, 80},
    {{}, "unitclass_fighter", 0, 0, kFighter},
    {{}, "unitclass_jet_fighter", 0, 0, kFighter},
    {{}, "unitclass_bomber", 0, 0, kBomber},
    {{}, "unitclass_stealth_bomber", 0, 0, kBomber},
    {{}, "unitclass_guided_missile", 0, 0, kMissile},
    {NewUnit(kAir, "AV_Biplane"), "unitclass_biplane", 0, 0, kFighter},
    {NewUnit(kAir, "AV_Early_JetFighter"), "unitclass_early_jetfighter", 0, 0, kFighter},
    {NewUnit(kAir, "AV_FutureFighter"), "unitclass_futurefighter", 0, 0, kFighter},
    {NewUnit(kAir, "AV_AVFL"), "unitclass_avfl", 0, 0, kFighter},
    {NewUnit(kAir, "AV_Future_AVFL"), "unitclass_future_avfl", 0, 0, kFighter},
    {NewUnit(kAir, "AV_BiplaneBomber"), "unitclass_biplane_bomber", 0, 0, kBomber},
    {NewUnit(kAir, "AV_Jet_Bomber"), "unitclass_jet_bomber", 0, 0, kBomber},
    {NewUnit(kAir, "AV_bpla"), "unitclass_bpla", 0, 0, kMissile},
    {NewUnit(kAir, "AV_ASHellicopter"), "unitclass_ashellicopter", 0, 0, kFlag2},
    {NewUnit(kAir, "AV_Attack"), "unitclass_attack", 0, 0, kAttack},
    {NewUnit(kAir, "AV_Early_Attack"), "unitclass_early_jetattack", 0, 0, kAttack},
    {NewUnit(kAir, "AV_JetAttack"), "unitclass_jetattack", 0, 0, kAttack},
    {NewUnit(kAir, "AV_GydroPlane"), "unitclass_gydroplane", 0, 0, kAttack},
    {NewUnit(kAir, "AV_ASAirplane"), "unitclass_asairplane", 0, 0, kAttack},
    {NewUnit(kAir, "AV_DAS_Airplane"), "unitclass_das_airplane", 0, 0, kAttack},
    {NewUnit(kSea, "Navy_MissileShip"), "unitclass_mrk", 2, 80, kNoAirCombat},
    {NewUnit(kLand, "TR_katusha"), "unitclass_mobile_rocket_launcher", 1, 80, kNoAirCombat},
    {NewUnit(kLand, "TR_MLRM"), "unitclass_adv_mobile_rocket_launcher", 2, 90, kNoAirCombat},
    {{keys::kFutureLife, {}, {}, keys::kFutureTroops}, "UNITCLASS_HEAVY_MLRM", 3, 90, kNoAirCombat},
};

// True only if every part holds: each nonzero option is checked and, when a unit is named, the
// grid yields a value that is not "{None}". A missing grid value counts as not added; an all-zero
// Needs always holds.
bool Holds(const config::OptionSnapshot& o, const Needs& needs) {
  if (needs.option != 0 && !o.Checked(needs.option)) return false;
  if (needs.second_option != 0 && !o.Checked(needs.second_option)) return false;
  if (!needs.unit.empty()) {
    const auto value = o.GridValue(needs.grid, needs.unit);
    if (!value || *value == "{None}") return false;
  }
  return true;
}

// Builds one multi-line replacement for the record's iLeaderExperience line: that element with
// value 0, then range and accuracy when range is nonzero, then one line per set flag. Example: the
// catapult row (range 1, accuracy 40, no flags) gives iLeaderExperience 0, iDCMBombRange 1 and
// iDCMBombAccuracy 40.
void AddBombard(RuleFilePlan& plan, const Bombard& row) {
  std::string text = kInd + Element("iLeaderExperience", 0);
  const auto next = [&](const std::string& element) { text += kBreak + Nested(1, element); };
  if (row.range != 0) {
    next(Element("iDCMBombRange", row.range));
    next(Element("iDCMBombAccuracy", row.accuracy));
  }
  // n runs from 1 to 5 to match kFlag1 to kFlag5; kEngage and kNoAirCombat sit at bits 6 and 7 and
  // never produce a bDCMAirBomb line.
  for (int n = 1; n <= 5; ++n) {
    if (row.flags & (1u << n)) next(Element("bDCMAirBomb" + std::to_string(n), 1));
  }
  if (row.flags & kEngage) next(Element("bDCMFighterEngage", 1));
  const std::string key = ClassKey(row.unit_class);
  // Searching on the bare opening tag lets the edit match the line whatever value it held before.
  plan.edits.push_back({key, false, "<iLeaderExperience>", text});
  // kNoAirCombat adds three separate edits, each setting one air line of the same records to 0.
  if (row.flags & kNoAirCombat) {
    for (const char* tag : {"iAirRange", "iAirCombat", "iAirCombatLimit"}) {
      plan.edits.push_back({key, false, "<" + std::string(tag) + ">", Nested(1, Element(tag, 0))});
    }
  }
}

// "<Tags/>" becomes a block of one entry: the container, the entry, its lines, closed again.
std::string Block(std::string_view container, std::string_view entry,
                  std::initializer_list<std::string> lines) {
  // Example: Block("DomainMods", "DomainMod", {a, b}) gives six lines at depths 1, 2, 3, 3, 2, 1
  // below kInd, joined by kBreak. Callers use it to replace an empty element such as
  // "<DomainMods/>".
  std::string text = Nested(1, "<" + std::string(container) + ">");
  text += kBreak + Nested(2, "<" + std::string(entry) + ">");
  for (const std::string& line : lines) text += kBreak + Nested(3, line);
  text += kBreak + Nested(2, "</" + std::string(entry) + ">");
  text += kBreak + Nested(1, "</" + std::string(container) + ">");
  return text;
}

}  // namespace

// Edits the same base file as the step plan. helicopter_keys are used as record keys as given,
// while bombard, forest and stability rows are turned into keys by ClassKey.
std::optional<RuleFilePlan> UnitFileLatePlan(const config::OptionSnapshot& o,
                                             const std::vector<std::string>& helicopter_keys,
                                             const std::vector<StabilityEntry>& stability) {
  RuleFilePlan plan;
  plan.code = "08.031-03";
  plan.target = "Assets\\XML\\Units\\CIV4UnitInfos.xml";
  plan.base = UnitFileBase(o);
  plan.create = false;
  plan.kind = xmlengine::KeyKind::kClass;
  const bool dll = o.DllComponentOn();
  // Bombardment rows need both the DLL component and RevolutionDCM; without either, no row is
  // checked, whatever the per-unit options say.
  if (dll && o.RevolutionDcm()) {
    for (const Bombard& row : kBombards) {
      if (Holds(o, row.needs)) AddBombard(plan, row);
    }
  }
  // Each helicopter record gets up to five edits: both movement flags, ocean made impassable, ice
  // made impassable, and a -50 modifier against the sea domain.
  if (o.Checked(keys::kHelicoptersOverSeaAndHills)) {
    for (const std::string& key : helicopter_keys) {
      plan.edits.push_back(
          {key, false, "<bCanMoveImpassable>", Nested(1, Element("bCanMoveImpassable", 1))});
      plan.edits.push_back(
          {key, false, "<bCanMoveAllTerrain>", Nested(1, Element("bCanMoveAllTerrain", 1))});
      plan.edits.push_back(
          {key, false, "<TerrainImpassables/>",
           Block("TerrainImpassables", "TerrainImpassable",
                 {Element("TerrainType", "TERRAIN_OCEAN"), Element("bTerrainImpassable", 1)})});
      // Ice stays passable only when the glaciers option is checked; the other four edits are made
      // either way.
      if (!o.Checked(keys::kHelicoptersOverGlaciers)) {
        plan.edits.push_back(
            {key, false, "<FeatureImpassables/>",
             Block("FeatureImpassables", "FeatureImpassable",
                   {Element("FeatureType", "FEATURE_ICE"), Element("bFeatureImpassable", 1)})});
      }
      plan.edits.push_back(
          {key, false, "<DomainMods/>",
           Block("DomainMods", "DomainMod",
                 {Element("DomainType", "DOMAIN_SEA"), Element("iDomainMod", -50)})});
    }
  }
  if (dll && o.EvolutionOfWar()) {
    if (o.Checked(keys::kForestPlanting)) {
      // A forest-planting build follows the forest preserve's and takes over its remaining lines.
      plan.edits.push_back({ClassKey("UNITCLASS_WORKER"), false,
                            Element("BuildType", "BUILD_FOREST_PRESERVE"),
                            Nested(2, Element("bBuild", 1)) + kBreak + Nested(1, "</Build>") +
                                kBreak + Nested(1, "<Build>") + kBreak +
                                Nested(2, Element("BuildType", "BUILD_PLANT_FOREST")),
                            /*keep_line=*/true});
    }
    // Stability is written only with storms checked inside the DLL and Evolution of War branch,
    // one edit per entry. Each is anchored on the record's empty FeaturePassableTechs element,
    // with the keep flag set.
    if (o.Checked(keys::kStorms)) {
      for (const StabilityEntry& entry : stability) {
        plan.edits.push_back({ClassKey(entry.unit_class), false, "<FeaturePassableTechs/>",
                              Nested(1, Element("iStability", entry.value)), true});
      }
    }
  }
  // An empty plan yields nullopt. For example, with the DLL component off and helicopters
  // unchecked, no edit is ever added.
  if (plan.edits.empty()) return std::nullopt;
  return plan;
}

// Evolution of War is tested before RevolutionDCM, so with the DLL component on and both chosen,
// the Evolution of War file wins and the commanders option picks its variant. Without the DLL
// component the plain file is used.
std::string UnitFileBase(const config::OptionSnapshot& o) {
  if (o.DllComponentOn() && o.EvolutionOfWar()) {
    return o.Checked(keys::kCommanders)
               ? "XML\\EoW\\Commander\\Assets\\XML\\Units\\CIV4UnitInfos.xml"
               : "XML\\EoW\\CIV4UnitInfos.xml";
  }
  if (o.DllComponentOn() && o.RevolutionDcm()) return "XML\\RevolutionDCM\\CIV4UnitInfos.xml";
  return "XML\\CIV4UnitInfos.xml";
}

}  // namespace generation
