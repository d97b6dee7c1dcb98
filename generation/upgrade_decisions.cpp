// The upgrade paths of the game's units as data: one row per record and condition, each giving the
// edits it makes. A class named by a choice whose new unit is not added is never written.
#include <functional>
#include <initializer_list>
#include <optional>

#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "generation/edit_text.h"
#include "generation/unit_file.h"

namespace generation {
namespace {

using edit_text::ClassKey;
using edit_text::Element;
using edit_text::Tabs;

namespace keys = config::option_keys;

// kInd is the base indentation of a record's child lines. kNl breaks the line and restores that
// indentation, so each following line only adds Tabs(n) for its depth.
constexpr char kInd[] = "\t\t\t";
constexpr char kNl[] = "\r\n\t\t\t";

// Read-only view of one call's options and added units. It holds references, so UpgradeDecisions
// builds it fresh for each call.
struct Choices {
  const config::OptionSnapshot& options;
  const AddedUnits& added;
  bool Added(std::string_view unit) const { return added.count(std::string(unit)) > 0; }
  // Returns the unit's class name, or an empty string when the unit is not added. Set drops empty
  // names, so an absent unit leaves no entry.
  std::string Class(std::string_view unit) const {
    const auto found = added.find(std::string(unit));
    return found == added.end() ? std::string() : found->second;
  }
  bool Item(int item) const { return options.LineItem(item); }
  // The first of the units that is added.
  std::optional<std::string> FirstAdded(std::initializer_list<std::string_view> units) const {
    // List order is priority: with AV_Incepter and AV_Future_Incepter both added, the fighter
    // row's list yields AV_Incepter.
    for (std::string_view unit : units) {
      if (Added(unit)) return std::string(unit);
    }
    return std::nullopt;
  }
};

// The entry lines of one upgrade, the first without its line break.
std::string UpgradeEntry(std::string_view unit_class) {
  // Example: UpgradeEntry("UNITCLASS_BPLA") gives four lines: the opening tag one tab in, the type
  // and flag lines two tabs in, and the closing tag one tab in. Callers supply the break before
  // it.
  return kInd + Tabs(1) + "<UnitClassUpgrade>" + kNl + Tabs(2) +
         Element("UnitClassUpgradeType", unit_class) + kNl + Tabs(2) +
         Element("bUnitClassUpgrade", "1") + kNl + Tabs(1) + "</UnitClassUpgrade>";
}

// The edits of one row, on the records of `key`.
class Edits {
 public:
  explicit Edits(std::string key) : key_(std::move(key)) {}

  // Every edit of a row is keyed on the same record key, with the flag kFirst or kAll as passed;
  // these edits never clear upgrades.
  Edits& Line(bool first, std::string search, std::string replacement) {
    list_.push_back({{key_, first, std::move(search), std::move(replacement)}, false});
    return *this;
  }
  // Matches only a record whose upgrades are the empty element "<UnitClassUpgrades/>", such as one
  // emptied by an earlier Clear. Empty class names are skipped; if all are empty, the container is
  // written with no entries.
  Edits& Set(std::initializer_list<std::string> classes) {
    std::string text = kInd + std::string("<UnitClassUpgrades>");
    for (const std::string& unit_class : classes) {
      if (!unit_class.empty()) text += "\r\n" + UpgradeEntry(unit_class);
    }
    return Line(true, "<UnitClassUpgrades/>", text + kNl + "</UnitClassUpgrades>");
  }
  // Without a condition the search is the bare tag, so any upgrade type line can match; with one,
  // only the line naming that class matches. The infantry row uses this to touch only
  // UNITCLASS_MECHANIZED_INFANTRY.
  Edits& Retarget(bool first, std::string_view unit_class, std::string_view condition = {}) {
    return Line(
        first,
        condition.empty() ? "<UnitClassUpgradeType>" : Element("UnitClassUpgradeType", condition),
        kInd + Tabs(2) + Element("UnitClassUpgradeType", unit_class));
  }
  // Inserts an entry before the closing tag and writes the tag again. It needs an open container,
  // since its search never matches "<UnitClassUpgrades/>".
  Edits& Add(bool first, std::string_view unit_class) {
    return Line(first, "</UnitClassUpgrades>",
                UpgradeEntry(unit_class) + kNl + "</UnitClassUpgrades>");
  }
  // Acts on the first record, with an empty replacement and clear_upgrades set. It leaves the
  // empty element that a later Set in the same decision list can fill.
  Edits& Clear() {
    list_.push_back({{key_, true, "<UnitClassUpgrades>", ""}, true});
    return *this;
  }
  // Moves the list out; call it once per row, because the list is left unspecified afterwards.
  std::vector<UnitFileEdit> Take() { return std::move(list_); }

 private:
  std::string key_;
  std::vector<UnitFileEdit> list_;
};

// A row of the decision list: when decides from the choices whether it applies, and edits fills an
// Edits keyed on the record's class.
struct Decision {
  std::string_view record;  // the class of the record, wrapped into the record key
  std::function<bool(const Choices&)> when;
  std::function<void(const Choices&, Edits&)> edits;
};

constexpr bool kFirst = true;
constexpr bool kAll = false;

// The three rows of a ship whose line of development the user chooses: `line_item` lets it upgrade
// along the new cruisers, `battleship_item` to the battleship as well.
void ShipLine(std::vector<Decision>& rows, std::string_view record, int line_item,
              int battleship_item) {
  // The first two rows test line_item in opposite ways, so exactly one of them applies. The
  // priority among new units is Navy_Cruiser, then Navy_HeavyCruiser, then Navy_BPK.
  rows.push_back({record, [=](const Choices& c) { return c.Item(line_item); },
                  [](const Choices& c, Edits& e) {
                    if (c.Added("Navy_Cruiser")) {
                      e.Retarget(kFirst, c.Class("Navy_Cruiser"));
                    } else if (c.Added("Navy_HeavyCruiser")) {
                      e.Add(kFirst, c.Class("Navy_HeavyCruiser"));
                    } else if (c.Added("Navy_BPK")) {
                      e.Add(kFirst, c.Class("Navy_BPK"));
                    }
                  }});
  // Without the line item, the first upgrade goes to a heavy cruiser or BPK; with neither added,
  // the record's upgrades are cleared.
  rows.push_back({record, [=](const Choices& c) { return !c.Item(line_item); },
                  [](const Choices& c, Edits& e) {
                    if (c.Added("Navy_HeavyCruiser")) {
                      e.Retarget(kFirst, c.Class("Navy_HeavyCruiser"));
                    } else if (c.Added("Navy_BPK")) {
                      e.Retarget(kFirst, c.Class("Navy_BPK"));
                    } else {
                      e.Clear();
                    }
                  }});
  // Comes after the other two, so Add or Set follows what they left: an open container when the
  // line item is on or a cruiser was added, otherwise the empty element left by Clear. Example: an
  // ironclad with item 5 off, item 4 on and no new ships is cleared, then gets
  // UNITCLASS_BATTLESHIP as its sole upgrade.
  rows.push_back({record, [=](const Choices& c) { return c.Item(battleship_item); },
                  [=](const Choices& c, Edits& e) {
                    const std::string target = c.Added("Navy_Dreadnought")
                                                   ? c.Class("Navy_Dreadnought")
                                                   : std::string("UNITCLASS_BATTLESHIP");
                    if (c.Item(line_item) || c.Added("Navy_BPK") || c.Added("Navy_HeavyCruiser")) {
                      e.Add(kFirst, target);
                    } else {
                      e.Set({target});
                    }
                  }});
}

// A row that gives the record one upgrade edit towards a new unit when it is added.
Decision Towards(std::string_view record, std::string_view unit,
                 std::function<void(Edits&, const std::string&)> edit) {
  // The row applies only when the unit is added, so the class handed to edit is never empty.
  return {record, [=](const Choices& c) { return c.Added(unit); },
          [=](const Choices& c, Edits& e) { edit(e, c.Class(unit)); }};
}

// Each row applies independently. Rows on the same record, such as the three for fighters, add
// their edits one after another in this order.
std::vector<Decision> Table() {
  std::vector<Decision> rows;
  rows.push_back({"UNITCLASS_GUIDED_MISSILE",
                  [](const Choices& c) {
                    // Needs both the option and the drone unit; the upgrade is written as the
                    // literal class name.
                    return c.options.Checked(keys::kCruiseMissilesObsoleteWithDrones) &&
                           c.Added("AV_bpla");
                  },
                  [](const Choices&, Edits& e) { e.Set({"UNITCLASS_BPLA"}); }});
  // The missile's evasion is one of the step's rule edits.
  rows.push_back({"UNITCLASS_CARRIER", [](const Choices& c) { return c.Added("Navy_NewCarrier"); },
                  [](const Choices& c, Edits& e) {
                    e.Line(kFirst, Element("BonusType", "BONUS_URANIUM"),
                           kInd + Tabs(1) + Element("BonusType", "NONE"));
                    // Set drops the anti-submarine carrier when that unit is not added, leaving
                    // only the new carrier.
                    e.Set({c.Class("Navy_NewCarrier"), c.Class("Navy_AntiSub_carrier")});
                  }});
  rows.push_back({"UNITCLASS_FIGHTER", [](const Choices& c) { return c.Added("AV_Biplane"); },
                  [](const Choices&, Edits& e) {
                    e.Line(kFirst, "<PrereqTech>", kInd + Element("PrereqTech", "TECH_RADIO"));
                    e.Line(kFirst, "<TechTypes/>",
                           kInd + std::string("<TechTypes>") + kNl + Tabs(1) +
                               Element("PrereqTech", "TECH_FLIGHT") + kNl + "</TechTypes>");
                  }});
  rows.push_back(Towards("UNITCLASS_FIGHTER", "AV_Early_JetFighter",
                         [](Edits& e, const std::string& c) { e.Retarget(kFirst, c); }));
  rows.push_back({"UNITCLASS_FIGHTER",
                  [](const Choices& c) {
                    // Only one interceptor becomes an upgrade: the first in list order that is in
                    // the run.
                    return c.FirstAdded({"AV_Early_Incepter", "AV_Incepter", "AV_Future_Incepter"})
                        .has_value();
                  },
                  [](const Choices& c, Edits& e) {
                    e.Add(kFirst, c.Class(*c.FirstAdded(
                                      {"AV_Early_Incepter", "AV_Incepter", "AV_Future_Incepter"})));
                  }});
  rows.push_back({"UNITCLASS_SUBMARINE",
                  [](const Choices& c) { return c.Added("Navy_PrivateerSub"); },
                  [](const Choices&, Edits& e) {
                    e.Line(kFirst, "<Description>",
                           kInd + Tabs(1) + Element("Description", "TXT_KEY_UNIT_Typhoon"));
                    e.Line(kFirst, Element("PrereqTech", "TECH_RADIO"),
                           kInd + Tabs(1) + Element("PrereqTech", "TECH_ROCKETRY"));
                    // Three edits with the same search, one per tech, in the order radio,
                    // combustion, fission.
                    for (const char* tech : {"TECH_RADIO", "TECH_COMBUSTION", "TECH_FISSION"}) {
                      e.Line(kFirst, Element("PrereqTech", "NONE"),
                             kInd + Tabs(2) + Element("PrereqTech", tech));
                    }
                    e.Line(kFirst, Element("BonusType", "BONUS_OIL"),
                           kInd + Tabs(1) + Element("BonusType", "NONE"));
                    e.Line(kFirst, "<UnitClassDefenseMods/>",
                           kInd + std::string("<UnitClassDefenseMods>") + kNl + Tabs(1) +
                               "<UnitClassDefenseMod>" + kNl + Tabs(2) +
                               Element("UnitClassType", "UNITCLASS_PRIVATEER_SUBMARINE") + kNl +
                               Tabs(2) + Element("iUnitClassMod", "50") + kNl + Tabs(1) +
                               "</UnitClassDefenseMod>" + kNl + "</UnitClassDefenseMods>");
                  }});
  const auto set = [](Edits& e, const std::string& c) { e.Set({c}); };
  const auto retarget_first = [](Edits& e, const std::string& c) { e.Retarget(kFirst, c); };
  const auto retarget_all = [](Edits& e, const std::string& c) { e.Retarget(kAll, c); };
  const auto add_first = [](Edits& e, const std::string& c) { e.Add(kFirst, c); };
  rows.push_back(Towards("UNITCLASS_EXPLORER", "AV_lightHellicopter", set));
  rows.push_back(Towards("UNITCLASS_JET_FIGHTER", "AV_FutureFighter", set));
  rows.push_back(Towards("UNITCLASS_BOMBER", "AV_Jet_Bomber", retarget_first));
  rows.push_back(Towards("UNITCLASS_GALLEON", "Navy_Early_transport", retarget_all));
  rows.push_back(Towards("UNITCLASS_TRANSPORT", "Navy_Adv_transport", set));
  rows.push_back(
      {"UNITCLASS_FRIGATE",
       [](const Choices& c) {
         return c.FirstAdded({"Navy_Cruiser", "Navy_HeavyCruiser", "Navy_BPK"}).has_value();
       },
       [](const Choices& c, Edits& e) {
         if (c.Added("Navy_Cruiser")) {
           e.Retarget(kFirst, c.Class("Navy_Cruiser"));
         } else if (c.Added("Navy_HeavyCruiser")) {
           e.Add(kFirst, c.Class("Navy_HeavyCruiser"));
         } else {
           // Reached only when neither cruiser is added; the row's condition then guarantees
           // Navy_BPK is.
           e.Add(kFirst, c.Class("Navy_BPK"));
         }
       }});
  ShipLine(rows, "UNITCLASS_IRONCLAD", 5, 4);
  ShipLine(rows, "UNITCLASS_SHIP_OF_THE_LINE", 2, 1);
  rows.push_back(
      {"UNITCLASS_DESTROYER", [](const Choices& c) { return c.Item(10); },
       [](const Choices& c, Edits& e) {
         // Example: with item 11 off, the second name is empty and Set writes only the stealth
         // destroyer.
         e.Set({"UNITCLASS_STEALTH_DESTROYER", c.Item(11) ? c.Class("Navy_BPK") : std::string()});
       }});
  // Needs item 10 off, so it never applies together with the row above.
  rows.push_back({"UNITCLASS_DESTROYER",
                  [](const Choices& c) { return !c.Item(10) && c.Item(11) && c.Added("Navy_BPK"); },
                  [](const Choices& c, Edits& e) { e.Set({c.Class("Navy_BPK")}); }});
  rows.push_back({"UNITCLASS_PRIVATEER", [](const Choices& c) { return c.Item(8); },
                  [](const Choices& c, Edits& e) {
                    if (c.Added("Navy_PrivateerSub") && c.Item(7)) {
                      e.Add(kFirst, "UNITCLASS_PRIVATEER_SUBMARINE");
                    }
                    if (c.Added("Navy_Cruiser")) e.Retarget(kFirst, c.Class("Navy_Cruiser"));
                  }});
  // The complement of the row above on item 8. Without both the privateer submarine and item 7,
  // the upgrades are cleared.
  rows.push_back({"UNITCLASS_PRIVATEER", [](const Choices& c) { return !c.Item(8); },
                  [](const Choices& c, Edits& e) {
                    if (c.Added("Navy_PrivateerSub") && c.Item(7)) {
                      e.Retarget(kFirst, "UNITCLASS_PRIVATEER_SUBMARINE");
                    } else {
                      e.Clear();
                    }
                  }});
  rows.push_back({"UNITCLASS_CAVALRY", [](const Choices& c) { return c.Added("TR_motocicle"); },
                  [](const Choices& c, Edits& e) {
                    e.Retarget(kAll, c.Class("TR_motocicle"));
                    if (c.Added("TR_ear_gunship")) e.Add(kAll, c.Class("TR_ear_gunship"));
                  }});
  // Needs the motorcycle unit absent, so it and the row above never both apply.
  rows.push_back(
      {"UNITCLASS_CAVALRY",
       [](const Choices& c) { return !c.Added("TR_motocicle") && c.Added("TR_ear_gunship"); },
       [](const Choices& c, Edits& e) { e.Retarget(kAll, c.Class("TR_ear_gunship")); }});
  rows.push_back(Towards("UNITCLASS_GUNSHIP", "TR_adv_gunship", set));
  rows.push_back(Towards("UNITCLASS_TANK", "TR_adv_tank", retarget_all));
  rows.push_back(Towards("UNITCLASS_MODERN_ARMOR", "TR_fut_tank", set));
  rows.push_back(
      {"UNITCLASS_MACHINE_GUN",
       [](const Choices& c) {
         return c.FirstAdded({"TR_bronevik", "TR_Ear_Mech_Infantry"}).has_value();
       },
       [](const Choices& c, Edits& e) {
         // TR_bronevik takes precedence over TR_Ear_Mech_Infantry.
         e.Retarget(kFirst, c.Class(*c.FirstAdded({"TR_bronevik", "TR_Ear_Mech_Infantry"})));
       }});
  rows.push_back(
      {"UNITCLASS_INFANTRY", [](const Choices& c) { return c.Added("TR_Ear_Mech_Infantry"); },
       [](const Choices& c, Edits& e) {
         e.Retarget(kFirst, c.Class("TR_Ear_Mech_Infantry"), "UNITCLASS_MECHANIZED_INFANTRY");
       }});
  rows.push_back(Towards("UNITCLASS_AT_INFANTRY", "TR_AT_SAU", retarget_first));
  rows.push_back(Towards("UNITCLASS_MECHANIZED_INFANTRY", "TR_Adv_Mech_Infantry", set));
  rows.push_back(Towards("UNITCLASS_AIRSHIP", "AV_Attack", add_first));
  rows.push_back({"UNITCLASS_CARAVEL", [](const Choices& c) { return c.Added("Navy_Cruiser"); },
                  [](const Choices& c, Edits& e) {
                    // Only upgrade lines naming UNITCLASS_DESTROYER are rewritten, across the
                    // records the key selects.
                    e.Retarget(kAll, c.Class("Navy_Cruiser"), "UNITCLASS_DESTROYER");
                  }});
  // The nuke's evasion, capturable work boats and axemen clearing forests are the step's rule
  // edits.
  return rows;
}

}  // namespace

std::vector<UnitFileEdit> UpgradeDecisions(const config::OptionSnapshot& options,
                                           const AddedUnits& added) {
  // Built once on the first call and shared afterwards; rows keep no per-call state, because the
  // choices arrive as arguments.
  static const std::vector<Decision> table = Table();
  const Choices choices{options, added};
  std::vector<UnitFileEdit> edits;
  for (const Decision& row : table) {
    // Each applying row gets a fresh Edits keyed on ClassKey of its record, and its edits are
    // appended in table order.
    if (!row.when(choices)) continue;
    Edits row_edits(ClassKey(row.record));
    row.edits(choices, row_edits);
    for (UnitFileEdit& edit : row_edits.Take()) edits.push_back(std::move(edit));
  }
  return edits;
}

// One edit per row of the standard-unit catalogue, with rows counted from 1.
std::vector<UnitFileEdit> EarlyArtTagEdits() {
  std::vector<UnitFileEdit> edits;
  const int rows = catalogue::RowCount(catalogue::kStandardUnits);
  for (int row = 1; row <= rows; ++row) {
    const std::string early_line = catalogue::StandardClassName(catalogue::kEarlyArtLine, row);
    // The search is the row's early art line when the catalogue gives one, otherwise the bare tag.
    // The replacement writes the row's art define three extra tabs in, on the first record.
    edits.push_back({{ClassKey(catalogue::StandardClassName(catalogue::kClassName, row)), true,
                      early_line.empty() ? "<EarlyArtDefineTag>" : early_line,
                      kInd + Tabs(3) +
                          Element("EarlyArtDefineTag",
                                  catalogue::StandardClassName(catalogue::kArtDefine, row))},
                     false});
  }
  return edits;
}

}  // namespace generation
