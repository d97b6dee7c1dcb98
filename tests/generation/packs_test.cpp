// The unit and civilization packs: what each option state copies and patches, in order, adapted to
// the core library, the art styles and the chosen new units; what each pack changes in the game's
// files against their bases (and nothing else); confinement of the packs' folders; the warning
// for a record a patch adds twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "generation/art_styles.h"
#include "generation/game_files.h"
#include "generation/mod_writer.h"
#include "generation/pack_tables.h"
#include "generation/packs.h"
#include "generation/patch_files.h"
#include "generation/pipeline.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/generation/generation_fixture.h"
#include "tests/support/well_formed.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
namespace keys = config::option_keys;
using Builder = config::OptionSnapshot::Builder;
using Lines = std::vector<std::string>;

// A plan as one short line per step: copies by their source, patches by their file below the
// data's XML folder and their key kind, bases other than the data's XML folder named.
Lines Render(const CopyPlan& plan) {
  // Each step becomes one short line, so a whole plan compares as a list of strings.
  Lines lines;
  for (const CopyStep& step : plan) {
    switch (step.kind) {
      case CopyKind::kPatch: {
        // Drops a four-character prefix and a four-character suffix, then appends the key kind as
        // its integer. For example, "XML\Early units\Forces\CIV4UnitInfos.ini" with key kind 1
        // becomes "Early units\Forces\CIV4UnitInfos 1". Patch sources are assumed to have that
        // shape.
        std::string line = step.source.substr(4, step.source.size() - 8) + " " +
                           std::to_string(static_cast<int>(step.key_kind));
        // A base directly in the data's XML folder ("XML\CIV4...") is the usual case and is left
        // out. Any other base is written in full, such as "base XML\Early
        // units\Forces\CIV4BuildingClassInfos.xml".
        if (!step.base.starts_with("XML\\CIV4")) line += " base " + step.base;
        lines.push_back(line);
        break;
      }
      // A folder copy keeps the folder's own name, so only its source is shown.
      case CopyKind::kFolder:
        lines.push_back("copy " + step.source);
        break;
      // A file copy also shows the name it is written as, such as "...CIV4CityLSystem0.xml as
      // CIV4CityLSystem.xml".
      default:
        lines.push_back("copy " + step.source + " as " + step.name);
        break;
    }
  }
  return lines;
}

// Starts from the initial option state, sets the language and turns each listed key on with the
// value 1. A `variant` of 0 or more also turns on the library component and selects that entry of
// its variant list. The default -1 leaves the component off.
Builder Options(std::initializer_list<int> on, int variant = -1, bool russian = false) {
  auto builder = Builder::InitialState();
  builder.Language(russian ? "Russian" : "English");
  for (int key : on) builder.Option(key, 1);
  if (variant >= 0) builder.Option(keys::kDllComponent, 1).Option(keys::kDllVariantList, variant);
  return builder;
}
// Entries of the variant list, as Options passes them to kDllVariantList.
constexpr int kEoW = 0;
constexpr int kRevDcm = 1;

// Sets one row of the catalogue editor for `kind`. The default value "Standard" marks the unit as
// chosen, while the cases pass "{None}" to leave it unchosen.
Builder& Choose(Builder& builder, int kind, const char* identifier,
                const char* value = "Standard") {
  return builder.GridRow(catalogue::EditorName(kind), identifier, value);
}

// The patches of a plan that a case looks at: those of its folder.
Lines PatchesOf(const CopyPlan& plan, const std::string& folder) {
  // Keeps only lines that start with `folder` and strips that prefix, so "Early
  // units\Forces\CIV4UnitInfos 1" becomes "CIV4UnitInfos 1". Copy lines start with "copy " and so
  // never match.
  Lines lines;
  for (const std::string& line : Render(plan)) {
    if (line.starts_with(folder)) lines.push_back(line.substr(folder.size()));
  }
  return lines;
}

// `plan` is a function pointer, so one table can drive the plans of different packs.
struct AdaptationCase {
  const char* name;
  Builder options;
  CopyPlan (*plan)(const config::OptionSnapshot&);
  std::string folder;  // of the patches compared
  Lines expected;
};

// Pack × core library × chosen units: the variant patches each state adds, in their order.
TEST(PackPlansTest, EachPackAdaptsToTheCoreLibraryTheStylesAndTheChosenUnits) {
  const std::string forces = "Early units\\Forces\\";
  const std::string ships = "Early units\\Ships\\";
  const std::string pirates = "Early units\\Pirate ships\\";
  const std::string medics = "Early units\\Medics\\";
  const std::string civs = "Additional Civilizations\\";
  const std::string saboteur = "Modern units\\Adv saboteur\\";
  // Every land-units state starts with these patches. The number after each file is its key kind,
  // and the two building patches name their own bases under the pack's folder.
  const Lines forces_base = {"CIV4ArtDefines_Unit 1",
                             "CIV4UnitClassInfos 1",
                             "CIV4UnitInfos 1",
                             "CIV4UnitInfos0 0",
                             "CIV4ArtDefines_Building 1 base XML\\Early units\\Forces\\"
                             "CIV4ArtDefines_Building.xml",
                             "CIV4BuildingClassInfos 1 base XML\\Early units\\Forces\\"
                             "CIV4BuildingClassInfos.xml",
                             "CIV4BuildingInfos 2"};
  // Takes `lines` by value, so each case gets its own base list with its extra patches appended.
  const auto with = [](Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  const Lines ships_base = {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 0"};
  const Lines pirates_base = {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 1"};
  const Lines civs_late_base = {
      "CIV4ArtDefines_Unit 1",
      "CIV4CivilizationInfos 1",
      "CIV4UnitInfos 1",
      "CIV4LeaderHeadInfos 1 base XML\\Additional Civilizations\\Not files\\"
      "CIV4LeaderHeadInfos.xml",
      "CIV4ColorVals 1 base XML\\Additional Civilizations\\Not files\\CIV4ColorVals.xml",
      "CIV4PlayerColorInfos 1 base XML\\Additional Civilizations\\Not files\\"
      "CIV4PlayerColorInfos.xml",
      "CIV4ArtDefines_Leaderhead0 1 base XML\\Additional Civilizations\\Not files\\"
      "CIV4ArtDefines_Leaderhead.xml"};
  Builder helicopter = Options({keys::kEarlyUnits, keys::kFootUnitsBuildForts}, kEoW);
  Choose(helicopter, catalogue::kAirUnits, "AV_HeavyHellicopter");
  Builder cruiser = Options({keys::kEarlyShips, keys::kStandardAnimationForNewModels}, kEoW);
  Choose(cruiser, catalogue::kSeaUnits, "Navy_Cruiser", "Ironclad");
  Builder medic = Options({keys::kEarlyMedics});
  Choose(medic, catalogue::kLandUnits, "TR_Medic");
  Builder land_units = Options({keys::kAdditionalCivilizations, keys::kEarlyUnits}, kRevDcm);
  // Each identifier starting with 'A' (only AV_Hellicopter here) is set in the air units editor.
  // The others go to the land units editor.
  for (const char* unit : {"TR_ear_gunship", "TR_motocicle", "TR_Ear_Mech_Infantry", "TR_bronevik",
                           "AV_Hellicopter"}) {
    Choose(land_units, unit[0] == 'A' ? catalogue::kAirUnits : catalogue::kLandUnits, unit);
  }
  Builder chosen_saboteur = Options({keys::kImprovedSaboteurs, keys::kImprovedParatroopers});
  Choose(chosen_saboteur, catalogue::kLandUnits, "TR_saboteur");
  Builder unchosen = Options({keys::kEarlyShips});
  // "{None}" leaves the cruiser unchosen, so the ships get no cruiser variants; compare the
  // "cruiser chosen" case.
  Choose(unchosen, catalogue::kSeaUnits, "Navy_Cruiser", "{None}");

  const std::vector<AdaptationCase> cases = {
      {"land units alone", Options({keys::kEarlyUnits}), EarlyUnitsPlan, forces, forces_base},
      {"land units, EoW, forts, a transport helicopter chosen", helicopter, EarlyUnitsPlan, forces,
       with(forces_base, {"HellicopterCargo 0", "BUILD_FORT 0"})},
      {"land units, RevDCM", Options({keys::kEarlyUnits}, kRevDcm), EarlyUnitsPlan, forces,
       with(forces_base, {"CIV4UnitInfos2 0"})},
      {"land units, RevDCM, ranged trebuchet",
       Options({keys::kEarlyUnits, keys::kRangedTrebuchet}, kRevDcm), EarlyUnitsPlan, forces,
       with(forces_base, {"CIV4UnitInfos2 0", "CIV4UnitInfos1 0"})},
      {"ranged trebuchet without RevDCM",
       Options({keys::kEarlyUnits, keys::kRangedTrebuchet}, kEoW), EarlyUnitsPlan, forces,
       forces_base},
      {"ships alone, no component, the cruiser not chosen", unchosen, EarlyUnitsPlan, ships,
       ships_base},
      {"ships, EoW, standard animation, the cruiser chosen", cruiser, EarlyUnitsPlan, ships,
       with(ships_base, {"CIV4UnitInfos0 0", "CIV4UnitInfos1 0", "CIV4ArtDefines_Unit0 1"})},
      {"ships, RevDCM, ranged frigate", Options({keys::kEarlyShips, keys::kRangedFrigate}, kRevDcm),
       EarlyUnitsPlan, ships, with(ships_base, {"CIV4UnitInfos2 0"})},
      {"pirate ships alone", Options({keys::kPirateShips}), EarlyUnitsPlan, pirates, pirates_base},
      {"pirate ships with the ships, EoW, standard animation",
       Options({keys::kPirateShips, keys::kEarlyShips, keys::kStandardAnimationForNewModels}, kEoW),
       EarlyUnitsPlan, pirates,
       with(pirates_base, {"CIV4ArtDefines_Unit0 1", "CIV4UnitClassInfos0 1", "CIV4UnitInfos0 0",
                           "CIV4UnitInfos1 0", "CIV4ArtDefines_Unit1 1"})},
      {"medics, the medic chosen",
       medic,
       EarlyUnitsPlan,
       medics,
       {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 0",
        "CIV4PromotionInfos 1 base XML\\Early units\\Medics\\CIV4PromotionInfos.xml",
        "CIV4UnitInfos0 0"}},
      {"added civilizations alone", Options({keys::kAdditionalCivilizations}),
       AdditionalCivilizationsPlan, civs, civs_late_base},
      {"added civilizations, animated leaders, forts",
       Options(
           {keys::kAdditionalCivilizations, keys::kAnimatedLeaders, keys::kFootUnitsBuildForts}),
       AdditionalCivilizationsPlan,
       civs,
       {"CIV4ArtDefines_Unit 1", "CIV4CivilizationInfos 1", "CIV4UnitInfos 1",
        "CIV4LeaderHeadInfos 1 base XML\\Additional Civilizations\\Not files\\"
        "CIV4LeaderHeadInfos.xml",
        "CIV4ColorVals 1 base XML\\Additional Civilizations\\Not files\\CIV4ColorVals.xml",
        "CIV4PlayerColorInfos 1 base XML\\Additional Civilizations\\Not files\\"
        "CIV4PlayerColorInfos.xml",
        "CIV4ArtDefines_Leaderhead 1 base XML\\Additional Civilizations\\Not files\\"
        "CIV4ArtDefines_Leaderhead.xml",
        "BUILD_FORT 1"}},
      {"added civilizations, RevDCM, early units, every land unit they know", land_units,
       AdditionalCivilizationsPlan, civs,
       with(civs_late_base, {"CIV4BuildingInfos0 1", "HellicopterCargo 1", "CIV4BuildingInfos1 1",
                             "CIV4UnitInfos0 1", "CIV4BuildingInfos2 1", "CIV4UnitInfos4 1",
                             "CIV4UnitInfos1 1", "CIV4UnitInfos2 1", "CIV4UnitInfos3 1"})},
      {"the saboteur chosen wins over the paratroopers",
       chosen_saboteur,
       ImprovedUnitsPlan,
       saboteur,
       {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 1", "CIV4UnitInfos0 1"}},
      {"saboteurs beside the paratroopers",
       Options({keys::kImprovedSaboteurs, keys::kImprovedParatroopers}),
       ImprovedUnitsPlan,
       saboteur,
       {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 1", "CIV4UnitInfos1 1"}},
      {"saboteurs alone",
       Options({keys::kImprovedSaboteurs}),
       ImprovedUnitsPlan,
       saboteur,
       {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 1", "CIV4UnitInfos2 1"}},
      {"marines with every art style, in the styles' order",
       Options({keys::kImprovedMarines, keys::kAsianArtStyle, keys::kGrecoRomanArtStyle,
                keys::kMiddleEasternArtStyle, keys::kSouthAmericanArtStyle, keys::kEuropeanArtStyle,
                keys::kAmericanArtStyle, keys::kMongolKazakhArtStyle, keys::kAfricanArtStyle,
                keys::kRussianArtStyle}),
       ImprovedUnitsPlan,
       "Modern units\\Adv MARINE\\",
       {"CIV4ArtDefines_Unit 1", "CIV4UnitClassInfos 1", "CIV4UnitInfos 1",
        "CIV4UnitArtStyleTypeInfos5 1", "CIV4UnitArtStyleTypeInfos1 1",
        "CIV4UnitArtStyleTypeInfos8 1", "CIV4UnitArtStyleTypeInfos9 1",
        "CIV4UnitArtStyleTypeInfos3 1", "CIV4UnitArtStyleTypeInfos7 1",
        "CIV4UnitArtStyleTypeInfos4 1", "CIV4UnitArtStyleTypeInfos6 1",
        "CIV4UnitArtStyleTypeInfos2 1"}},
  };
  // Only the patches under the case's folder are compared, in plan order, because the order
  // patches are applied in is part of what the plan decides.
  for (const AdaptationCase& c : cases) {
    EXPECT_EQ(PatchesOf(c.plan(c.options.Build()), c.folder), c.expected) << c.name;
  }
}

// The copies of each pack: the shared and language folders, the component folders before their
// patches, the core library's and the city styles' variants.
TEST(PackPlansTest, EachPackCopiesItsFoldersForTheLanguageAndTheLibrary) {
  // Keeps the copy lines without their "copy " prefix and drops the patches.
  const auto copies = [](const CopyPlan& plan) {
    Lines lines;
    for (const std::string& line : Render(plan)) {
      if (line.starts_with("copy ")) lines.push_back(line.substr(5));
    }
    return lines;
  };
  const std::string resources = "Components\\Additional resources\\";
  // English without the component: the "Without dll Eng" folder comes first, then the shared
  // folder, then the language folder.
  EXPECT_EQ(copies(AdditionalResourcesPlan(Options({keys::kAdditionalResources}).Build())),
            (Lines{resources + "Without dll Eng\\Assets", resources + "Assets",
                   resources + "Eng\\Assets"}));
  // With a component (EoW) there is no "Without dll" folder, and Russian picks the "Rus" language
  // folder.
  EXPECT_EQ(copies(AdditionalResourcesPlan(
                Options({keys::kAdditionalResources}, kEoW, /*russian=*/true).Build())),
            (Lines{resources + "Assets", resources + "Rus\\Assets"}));
  // Russian without the component uses the plain "Without dll" folder, which has no language
  // suffix, unlike the English "Without dll Eng".
  EXPECT_EQ(
      copies(AdditionalResourcesPlan(Options({keys::kAdditionalResources}, -1, true).Build())),
      (Lines{resources + "Without dll\\Assets", resources + "Assets", resources + "Rus\\Assets"}));
  // The early units' language folder comes before the folder of each component that is on.
  EXPECT_EQ(
      copies(EarlyUnitsPlan(Options({keys::kEarlyMedics, keys::kEarlyShips}, -1, true).Build())),
      (Lines{"Components\\Early units\\Rus\\Assets", "Components\\Early units\\Ships\\Assets",
             "Components\\Early units\\Medics\\Assets"}));
  EXPECT_EQ(
      copies(ImprovedUnitsPlan(Options({keys::kImprovedMarines}).Build())),
      (Lines{"Components\\Modern units\\Models\\Assets", "Components\\Modern units\\Eng\\Assets",
             "Components\\Modern units\\Marine\\Assets"}));
  // The early units alone copy layout variant 0. With the city styles on, the styles folder comes
  // first and variant 1 replaces variant 0.
  const std::string layout = "XML\\Early units\\Forces\\CIV4CityLSystem";
  EXPECT_EQ(copies(CityStylesPlan(Options({keys::kEarlyUnits}).Build())),
            (Lines{layout + "0.xml as CIV4CityLSystem.xml"}));
  EXPECT_EQ(copies(CityStylesPlan(Options({keys::kEarlyUnits, keys::kCityStyles}).Build())),
            (Lines{"Components\\City styles\\Assets", layout + "1.xml as CIV4CityLSystem.xml"}));
  EXPECT_EQ(copies(CityStylesPlan(Options({keys::kCityStyles}).Build())),
            (Lines{"Components\\City styles\\Assets"}));
  // With no pack option on, every plan is empty, even when the RevDCM variant is selected.
  for (auto* plan : {EarlyUnitsPlan, AdditionalCivilizationsArtPlan, AdditionalCivilizationsPlan,
                     ImprovedUnitsPlan, CityStylesPlan, AdditionalResourcesPlan}) {
    EXPECT_TRUE(plan(Options({}, kRevDcm).Build()).empty());
  }
}

// The lines of `text` with their line ends (a CR stays with its line).
Lines SplitLines(const std::string& text) {
  Lines lines;
  // Each line keeps its "\n" (and any "\r" before it). For example, "a\r\nb" gives {"a\r\n", "b"},
  // and an empty text gives no lines.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    // On the last line, a count of npos takes the rest of the text. Otherwise the count runs
    // through the newline.
    lines.push_back(text.substr(start, end == std::string::npos ? end : end + 1 - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// What a file changed against its base: the lines taken out and put in (a longest common
// subsequence keeps everything else), each trimmed and sorted, so that the order the patch
// wrote its block in does not matter; every other byte is the base's.
struct Change {
  Lines removed;
  Lines added;
  bool operator==(const Change&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Change& change) {
  for (const auto& line : change.removed) out << "\n- " << line;
  for (const auto& line : change.added) out << "\n+ " << line;
  return out;
}

// Builds a longest-common-subsequence table, then walks it to split the lines into kept, added and
// removed. The table takes time and memory in proportion to the product of the two line counts.
Change Diff(const std::string& base, const std::string& changed) {
  const Lines a = SplitLines(base);
  const Lines b = SplitLines(changed);
  // common[i][j] holds the length of the longest common subsequence of a[i..] and b[j..]. The
  // extra zero row and column are the empty suffixes that end the recurrence.
  std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  // The loops run from the ends backwards, because each cell reads the cells below and to its
  // right.
  for (size_t i = a.size(); i-- > 0;) {
    for (size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  Change change;
  size_t i = 0;
  size_t j = 0;
  const auto trimmed = [](const std::string& line) { return std::string(platform::Trim(line)); };
  while (i < a.size() || j < b.size()) {
    // Lines are compared untrimmed, with their line ends. A line that only changes its indentation
    // or CR shows up as a removed and an added line that trim to the same text.
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
      change.added.push_back(trimmed(b[j++]));
    } else {
      change.removed.push_back(trimmed(a[i++]));
    }
  }
  // Sorting makes the comparison ignore the order in which the patch wrote its lines.
  std::sort(change.removed.begin(), change.removed.end());
  std::sort(change.added.begin(), change.added.end());
  return change;
}

// Takes the added lines first, because most cases only add, but Change lists `removed` first. Both
// are sorted to match Diff's output.
Change Adds(Lines added, Lines removed = {}) {
  std::sort(added.begin(), added.end());
  std::sort(removed.begin(), removed.end());
  return {removed, added};
}

// A record of the sample packs as its lines, opening and closing tag included.
Lines Record(const std::string& tag, Lines fields) {
  // The opening tag goes first and the closing tag last, the same lines Diff reports for a record
  // added whole.
  fields.insert(fields.begin(), "<" + tag + ">");
  fields.push_back("</" + tag + ">");
  return fields;
}
Lines UnitArt(const std::string& type, const std::string& model) {
  return Record("UnitArtInfo", {"<Type>" + type + "</Type>",
                                "<Button>Art/Interface/Buttons/Units/" + model + ".dds</Button>",
                                "<NIF>Art/Units/" + model + "/" + model + ".nif</NIF>",
                                "<KFM>Art/Units/" + model + "/" + model + ".kfm</KFM>"});
}
Lines UnitClass(const std::string& type, const std::string& unit) {
  return Record(
      "UnitClassInfo",
      {"<Type>" + type + "</Type>", "<Description>TXT_KEY_" + unit + "</Description>",
       "<iMaxGlobalInstances>-1</iMaxGlobalInstances>", "<DefaultUnit>" + unit + "</DefaultUnit>"});
}
// The fields are the sample packs' unit lines in their order. Only the cost varies, so a case can
// tell a unit apart by its class, type, domain and cost.
Lines Unit(const std::string& unit_class, const std::string& type, const std::string& domain,
           int cost) {
  return Record(
      "UnitInfo",
      {"<Class>" + unit_class + "</Class>", "<Type>" + type + "</Type>",
       "<Domain>" + domain + "</Domain>", "<Description>TXT_KEY_" + type + "</Description>",
       "<UnitClassUpgrades/>", "<Builds/>", "<iCost>" + std::to_string(cost) + "</iCost>",
       "<iCombat>4</iCombat>"});
}
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class PackRunTest : public GenerationFixture {
 protected:
  // Runs the stages alone on an empty mod, then writes its open files.
  void RunStages(Builder options, std::initializer_list<void (*)(StageContext&)> stages) {
    // The fixture makes the inputs, including the data folder under `root_` that Data reads.
    const GenerationInputs inputs = Inputs(std::move(options));
    // A new log is made for every run, so the checks after a run read that run alone.
    log_.emplace();
    ModWriter writer(inputs.data_folder, Mod(), *log_, false);
    GameFiles files(writer);
    // Every stage shares the same GameFiles. A stage sees in memory what earlier stages changed,
    // and nothing reaches the disk until SaveAll.
    StageContext context{inputs, files, *log_, Mod(), {}, {}};
    for (auto* stage : stages) stage(context);
    // Writes every file the stages opened, once, after all stages have run.
    files.SaveAll();
  }
  fs::path Mod() const { return root_ / "Mod"; }
  std::string Data(const std::string& relative) const {
    // A file that cannot be read gives the marker "<missing>", so a missing file is not mistaken
    // for an empty one in a comparison.
    return platform::ReadFileBytes(root_ / "DATA" / relative).value_or("<missing>");
  }
  std::string ModFile(const std::string& relative) const {
    return platform::ReadFileBytes(Mod() / relative).value_or("<missing>");
  }
  // The mod's XML files, relative to its XML folder.
  std::set<std::string> XmlFiles() const {
    // Each .xml file anywhere under the mod is also checked for well-formedness, as a side effect
    // of being listed. Names are relative to Assets/XML with forward slashes, so files outside
    // that folder start with "../".
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
      if (entry.path().extension() != ".xml") continue;
      EXPECT_EQ(testing_support::XmlFileProblem(entry.path()), "") << entry.path();
      files.insert(entry.path().lexically_relative(Mod() / "Assets/XML").generic_string());
    }
    return files;
  }
  // Empty until the first RunStages. The tests read it only after a run.
  std::optional<RunLog> log_;  // of the last run
};

struct FileChange {
  std::string file;  // below the mod's XML folder
  std::string base;  // below the data folder
  // Compared with Diff of the base against the mod's file. An empty Change means the mod's file
  // has the base's lines.
  Change change;
};

struct PackCase {
  const char* name;
  Builder options;
  void (*stage)(StageContext&);
  std::vector<FileChange> changes;
  // Copied files must match their data file byte for byte. Any XML among them is not expected in
  // `changes`.
  std::map<std::string, std::string> copies;  // mod file: its data file, byte for byte
};

// Each pack alone on the base files: the lines it changes, nothing else; its component files
// copied as they are; every XML file well-formed; nothing it needs missing.
TEST_F(PackRunTest, EachPackChangesOnlyItsLinesOfTheBaseFiles) {
  const std::string forces = "XML/Early units/Forces/";
  const std::string civs = "XML/Additional Civilizations/Not files/";
  // The stable's cost line, which is replaced by 50 in each of the two buildings of its class.
  const std::string stable_cost_removed = "<iCost>60</iCost>";
  // The flag list in its rows, as a configuration fills it: Canada, an added civilization, with
  // a flag of its own.
  Builder flags = Options({keys::kAdditionalCivilizations});
  // Fills each civilization row the way a configuration does. Every row is "{Standart}" except
  // Canada's, which gets "Maple".
  for (int row = 1; row <= catalogue::RowCount(catalogue::kCivilizations); ++row) {
    const std::string civilization = catalogue::UnitIdentifier(catalogue::kCivilizations, row);
    flags.GridRow(catalogue::EditorName(catalogue::kCivilizations), civilization,
                  civilization == "Canada" ? "Maple" : "{Standart}");
  }
  const std::vector<PackCase> cases = {
      {"medics",
       Options({keys::kEarlyMedics}),
       AddEarlyUnits,
       {{"Art/CIV4ArtDefines_Unit.xml", "XML/CIV4ArtDefines_Unit.xml",
         Adds(UnitArt("ART_DEF_UNIT_HEALER", "Healer"))},
        {"Units/CIV4UnitClassInfos.xml", "XML/CIV4UnitClassInfos.xml",
         Adds(UnitClass("UNITCLASS_HEALER", "UNIT_HEALER"))},
        {"Units/CIV4UnitInfos.xml", "XML/CIV4UnitInfos.xml",
         Adds(Unit("UNITCLASS_HEALER", "UNIT_HEALER", "DOMAIN_LAND", 30))},
        {"Units/CIV4PromotionInfos.xml", "XML/Early units/Medics/CIV4PromotionInfos.xml",
         Adds(Record("PromotionInfo", {"<Type>PROMOTION_FIELD_MEDIC</Type>",
                                       "<iSameTileHealChange>5</iSameTileHealChange>"}))}},
       {{"Assets/XML/Text/CIV4GameText_EarlyUnits.xml",
         "Components/Early units/Eng/Assets/XML/Text/CIV4GameText_EarlyUnits.xml"},
        {"Assets/Art/Units/Healer/Healer.nif",
         "Components/Early units/Medics/Assets/Art/Units/Healer/Healer.nif"}}},
      {"land units",
       Options({keys::kEarlyUnits}),
       AddEarlyUnits,
       {{"Art/CIV4ArtDefines_Unit.xml", "XML/CIV4ArtDefines_Unit.xml",
         Adds(UnitArt("ART_DEF_UNIT_HOPLITE", "Hoplite"))},
        {"Units/CIV4UnitClassInfos.xml", "XML/CIV4UnitClassInfos.xml",
         Adds(UnitClass("UNITCLASS_HOPLITE", "UNIT_HOPLITE"))},
        {"Units/CIV4UnitInfos.xml", "XML/CIV4UnitInfos.xml",
         Adds(Join({Unit("UNITCLASS_HOPLITE", "UNIT_HOPLITE", "DOMAIN_LAND", 40),
                    {"<UnitClassUpgrades><UnitClassUpgrade><UnitClassUpgradeType>UNITCLASS_"
                     "HOPLITE</UnitClassUpgradeType><bUnitClassUpgrade>1</bUnitClassUpgrade></"
                     "UnitClassUpgrade></UnitClassUpgrades>"}}),
              {"<UnitClassUpgrades/>"})},
        {"Art/CIV4ArtDefines_Building.xml", forces + "CIV4ArtDefines_Building.xml",
         Adds(Record("BuildingArtInfo",
                     {"<Type>ART_DEF_BUILDING_PALISADE</Type>",
                      "<NIF>Art/Structures/Buildings/Palisade/Palisade.nif</NIF>"}))},
        {"Buildings/CIV4BuildingClassInfos.xml", forces + "CIV4BuildingClassInfos.xml",
         Adds(Record("BuildingClassInfo",
                     {"<Type>BUILDINGCLASS_PALISADE</Type>",
                      "<DefaultBuilding>BUILDING_PALISADE</DefaultBuilding>"}))},
        // The stable's class has two buildings: both are cheaper.
        {"Buildings/CIV4BuildingInfos.xml", "XML/CIV4BuildingInfos.xml",
         Adds({"<iCost>50</iCost>", "<iCost>50</iCost>"},
              {stable_cost_removed, stable_cost_removed})}},
       {{"Assets/Art/Units/Hoplite/Hoplite.nif",
         "Components/Early units/Forces/Assets/Art/Units/Hoplite/Hoplite.nif"},
        {"Assets/XML/Text/CIV4GameText_EarlyUnits.xml",
         "Components/Early units/Eng/Assets/XML/Text/CIV4GameText_EarlyUnits.xml"}}},
      {"additional civilizations with a flag for Canada",
       flags,
       AddAdditionalCivilizations,
       {{"Art/CIV4ArtDefines_Building.xml", civs + "CIV4ArtDefines_Building.xml",
         Adds(Record("BuildingArtInfo", {"<Type>ART_DEF_BUILDING_CANADA_LODGE</Type>",
                                         "<NIF>Art/Structures/Buildings/Lodge/Lodge.nif</NIF>"}))},
        {"Buildings/CIV4BuildingInfos.xml", "XML/CIV4BuildingInfos.xml",
         Adds({"<bCanadaLodge>0</bCanadaLodge>", "<bCanadaLodge>0</bCanadaLodge>"})},
        // The flag edit found the record the pack had just added.
        {"Art/CIV4ArtDefines_Civilization.xml", "XML/CIV4ArtDefines_Civilization.xml",
         Adds(Record("CivilizationArtInfo",
                     {"<Type>ART_DEF_CIVILIZATION_CANADA</Type>",
                      "<Path>art\\interface\\TeamColor\\Canada.dds</Path>",
                      "<Button>,Art/Interface/Buttons/Civilizations/Canada.dds</Button>",
                      "<bWhiteFlag>1</bWhiteFlag>"}))},
        {"Art/CIV4ArtDefines_Unit.xml", "XML/CIV4ArtDefines_Unit.xml",
         Adds(UnitArt("ART_DEF_UNIT_MOUNTIE", "Mountie"))},
        {"Civilizations/CIV4CivilizationInfos.xml", "XML/CIV4CivilizationInfos.xml",
         Adds(Record(
             "CivilizationInfo",
             {"<Type>CIVILIZATION_CANADA</Type>", "<ArtStyleType>ARTSTYLE_EUROPEAN</ArtStyleType>",
              "<UnitArtStyleType>UNIT_ARTSTYLE_EUROPEAN</UnitArtStyleType>"}))},
        {"Units/CIV4UnitInfos.xml", "XML/CIV4UnitInfos.xml",
         Adds(Unit("UNITCLASS_AXEMAN", "UNIT_CANADA_MOUNTIE", "DOMAIN_LAND", 35))},
        {"Civilizations/CIV4LeaderHeadInfos.xml", civs + "CIV4LeaderHeadInfos.xml",
         Adds(Record("LeaderHeadInfo", {"<Type>LEADER_MACDONALD</Type>",
                                        "<ArtDefineTag>ART_DEF_LEADER_MACDONALD</ArtDefineTag>"}))},
        {"Interface/CIV4ColorVals.xml", civs + "CIV4ColorVals.xml",
         Adds(Record("ColorVal",
                     {"<Type>COLOR_MAPLE_RED</Type>", "<fRed>0.85</fRed>", "<fGreen>0.10</fGreen>",
                      "<fBlue>0.10</fBlue>", "<fAlpha>1.00</fAlpha>"}))},
        {"Interface/CIV4PlayerColorInfos.xml", civs + "CIV4PlayerColorInfos.xml",
         Adds(Record("PlayerColorInfo", {"<Type>PLAYERCOLOR_MAPLE</Type>",
                                         "<ColorTypePrimary>COLOR_MAPLE_RED</ColorTypePrimary>"}))},
        // Without the animated leaders, the new leader wears a model the game has.
        {"Art/CIV4ArtDefines_Leaderhead.xml", civs + "CIV4ArtDefines_Leaderhead.xml",
         Adds(
             Record("LeaderheadArtInfo", {"<Type>ART_DEF_LEADER_MACDONALD</Type>",
                                          "<NIF>Art/LeaderHeads/Catherine/Catherine.nif</NIF>"}))}},
       {{"Assets/XML/Text/CIV4GameText_Civilizations.xml",
         "Components/Additional Civilizations/Eng/Assets/XML/Text/CIV4GameText_Civilizations.xml"},
        {"Assets/Art/Interface/TeamColor/FlagDECAL_Canada.dds",
         "Components/Additional Civilizations/Assets/Art/Interface/TeamColor/"
         "FlagDECAL_Canada.dds"}}},
      {"improved marines with the Russian style",
       Options({keys::kImprovedMarines, keys::kRussianArtStyle}),
       AddImprovedUnits,
       {{"Art/CIV4ArtDefines_Unit.xml", "XML/CIV4ArtDefines_Unit.xml",
         Adds(Join({UnitArt("ART_DEF_UNIT_MARINE_ADV", "AdvMarine"),
                    UnitArt("ART_DEF_UNIT_MARINE", "Marine")}))},
        {"Units/CIV4UnitClassInfos.xml", "XML/CIV4UnitClassInfos.xml",
         Adds(UnitClass("UNITCLASS_MARINE_ADV", "UNIT_MARINE_ADV"))},
        {"Units/CIV4UnitInfos.xml", "XML/CIV4UnitInfos.xml",
         Adds(Unit("UNITCLASS_MARINE_ADV", "UNIT_MARINE_ADV", "DOMAIN_LAND", 90))},
        {"Civilizations/CIV4UnitArtStyleTypeInfos.xml", "XML/CIV4UnitArtStyleTypeInfos.xml",
         Adds(Record("StyleUnit", {"<UnitType>UNIT_MARINE_ADV</UnitType>",
                                   "<UnitMeshGroup>ART_DEF_UNIT_MARINE_ADV_5</UnitMeshGroup>"}))}},
       {{"Assets/Art/Units/Marine/Marine.nif",
         "Components/Modern units/Marine/Assets/Art/Units/Marine/Marine.nif"},
        {"Assets/XML/Text/CIV4GameText_ModernUnits.xml",
         "Components/Modern units/Eng/Assets/XML/Text/CIV4GameText_ModernUnits.xml"}}},
      {"city styles with the early units' layout",
       Options({keys::kCityStyles, keys::kEarlyUnits}),
       AddCityStyles,
       {{"Civilizations/CIV4CivilizationInfos.xml", "XML/CIV4CivilizationInfos.xml",
         Adds({"<ArtStyleType>ARTSTYLE_STEPPE</ArtStyleType>"},
              {"<ArtStyleType>ARTSTYLE_ASIAN</ArtStyleType>"})},
        {"Buildings/CIV4CityLSystem.xml", forces + "CIV4CityLSystem1.xml", {}}},
       {{"Assets/Art/Structures/Styles/Steppe/House.nif",
         "Components/City styles/Assets/Art/Structures/Styles/Steppe/House.nif"}}},
      {"additional resources without the core library",
       Options({keys::kAdditionalResources}),
       AddAdditionalResources,
       {{"Buildings/CIV4BuildingInfos.xml", "XML/CIV4BuildingInfos.xml",
         Adds({"<iCost>280</iCost>"}, {"<iCost>250</iCost>"})},
        {"Terrain/CIV4ImprovementInfos.xml", "XML/CIV4ImprovementInfos.xml",
         Adds({"<BonusTypeStructs><BonusTypeStruct><BonusType>BONUS_SALT</BonusType></"
               "BonusTypeStruct></BonusTypeStructs>"})},
        {"Units/CIV4UnitInfos.xml", "XML/CIV4UnitInfos.xml",
         Adds({"<Builds><Build><BuildType>BUILD_SALT_PAN</BuildType><bBuild>1</bBuild></Build></"
               "Builds>",
               "<BonusType>BONUS_OIL</BonusType>"},
              {"<Builds/>", "<BonusType>NONE</BonusType>"})},
        {"GameInfo/CIV4CorporationInfo.xml", "XML/CIV4CorporationInfo.xml",
         Adds({"<BonusType>BONUS_SALT</BonusType>"})}},
       {{"Assets/Python/Resources.py",
         "Components/Additional resources/Without dll Eng/Assets/Python/Resources.py"},
        {"Assets/XML/Text/CIV4GameText_Resources.xml",
         "Components/Additional resources/Eng/Assets/XML/Text/CIV4GameText_Resources.xml"}}},
  };
  for (const PackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty mod, so no file left by an earlier case can satisfy this one.
    fs::remove_all(Mod());
    RunStages(c.options, {c.stage});
    // Collects the XML files the case says the stage changed. The written set must end up equal to
    // this, so a stage writing any other XML file fails the case.
    std::set<std::string> expected_files;
    for (const FileChange& file : c.changes) {
      expected_files.insert(file.file);
      EXPECT_EQ(Diff(Data(file.base), ModFile("Assets/XML/" + file.file)), file.change)
          << file.file;
    }
    for (const auto& [mod_file, data_file] : c.copies) {
      EXPECT_EQ(ModFile(mod_file), Data(data_file)) << mod_file;
      // Copied XML files are not patched files. They leave the expected set here and the written
      // set below.
      expected_files.erase(fs::path(mod_file).lexically_relative("Assets/XML").generic_string());
    }
    std::set<std::string> written = XmlFiles();
    for (const auto& [mod_file, data_file] : c.copies) {
      written.erase(fs::path(mod_file).lexically_relative("Assets/XML").generic_string());
    }
    EXPECT_EQ(written, expected_files);
    // GoogleTest streams the message only when the check fails. front() is therefore called only
    // on a non-empty list.
    EXPECT_TRUE(log_->missing_sources().empty()) << log_->missing_sources().front();
    EXPECT_TRUE(log_->misses().empty()) << log_->misses().front().what;
    EXPECT_TRUE(log_->warnings().empty()) << log_->warnings().front();
    EXPECT_TRUE(log_->problems().empty()) << log_->problems().front();
  }
}

// The marines' art record comes with the art styles and again with the improved marines: the
// second patch adds a record the file already holds, and the run names it.
TEST_F(PackRunTest, ARecordAddedTwiceIsAWarningByName) {
  // The stages run in this order, so AddImprovedUnits patches a file in which AddArtStyles already
  // added ART_DEF_UNIT_MARINE.
  RunStages(Options({keys::kImprovedMarines, keys::kRussianArtStyle}),
            {AddArtStyles, AddImprovedUnits});
  // Exactly one warning. It names the patch, the record and the target file, and the run goes on.
  EXPECT_EQ(log_->warnings(),
            Lines{"XML\\Modern units\\Marine\\CIV4ArtDefines_Unit.ini adds the record "
                  "ART_DEF_UNIT_MARINE to Assets/XML/Art/CIV4ArtDefines_Unit.xml, which already "
                  "holds it"});
  // Called only for its well-formedness checks of every XML file the run wrote.
  XmlFiles();
}

// A pack's folder, or a file in it, that is a link out of the data folder is not copied: each is
// named as a missing source, and the rest of the pack goes in.
TEST_F(PackRunTest, LinksOutOfTheDataFolderAreRefusedAndNamed) {
  // Write returns the path of the file it created, which the link below points to.
  const fs::path outside = root_.Write("Outside/Secret/secret.txt", "not the data's");
  const fs::path medics = root_ / "DATA/Components/Early units/Medics/Assets/Art";
  // A file link inside the medics' art folder, pointing out of the data folder.
  fs::create_symlink(outside, medics / "secret.txt");
  const fs::path styles = root_ / "DATA/Components/City styles/Assets";
  // The city styles folder is replaced by a link to a folder outside the data, so the whole folder
  // copy is refused.
  fs::remove_all(styles);
  fs::create_directory_symlink(outside.parent_path(), styles);
  RunStages(Options({keys::kEarlyMedics, keys::kCityStyles}), {AddEarlyUnits, AddCityStyles});
  // No secret.txt may appear anywhere in the mod, whether through the file link or the folder
  // link.
  for (const auto& entry : fs::recursive_directory_iterator(Mod())) {
    EXPECT_NE(entry.path().filename(), "secret.txt") << entry.path();
  }
  const auto missing = log_->missing_sources();
  // Two missing sources, the file link and the styles folder. The check below accepts either name
  // for each.
  EXPECT_EQ(missing.size(), 2u);
  for (const fs::path& source : missing) {
    EXPECT_TRUE(source.string().find("secret.txt") != std::string::npos ||
                source.string().find("City styles") != std::string::npos)
        << source;
  }
  // The rest of the medics pack is still copied, so a refused link does not stop the pack.
  EXPECT_TRUE(fs::exists(Mod() / "Assets/Art/Units/Healer/Healer.nif"));
  XmlFiles();
}

// A pack's patch that would leave its file ill-formed is reported, and the file stays as it was;
// the run goes on.
TEST_F(PackRunTest, APatchThatWouldBreakTheMarkupLeavesTheFileAsItWas) {
  // Replaces the medics' promotion patch with one this test expects to leave the promotions file
  // ill-formed once applied.
  root_.Write("DATA/XML/Early units/Medics/CIV4PromotionInfos.ini",
              "<Type>PROMOTION_MEDIC1</Type>\r\n</PromotionInfo>\r\n{\r\n\t\t</PromotionInfo>\r\n"
              "\t\t<PromotionInfo>\r\n\t\t\t<Type>PROMOTION_OPEN</Type>\r\n}\r\n");
  RunLog log;
  auto options = Options({keys::kEarlyMedics});
  options.GridRow("ValueListEditor5", "RUSSIA", "Imperial");
  // The full generation runs here, not single stages. The mod goes to the fixture's game folder,
  // under "Game/Mods/My Mod".
  const RunResult result = RunGeneration(Inputs(options), log);
  ASSERT_TRUE(result.succeeded) << result.failure;
  // The left-out patch is logged as a problem, but the run still succeeds and counts no errors.
  EXPECT_EQ(result.errors_reported, 0);
  ASSERT_EQ(log.problems().size(), 1u);
  EXPECT_NE(log.problems()[0].find("XML\\Early units\\Medics\\CIV4PromotionInfos.ini is left out"),
            std::string::npos)
      << log.problems()[0];
  const fs::path mod = root_ / "Game/Mods/My Mod";
  const std::string promotions =
      platform::ReadFileBytes(mod / "Assets/XML/Units/CIV4PromotionInfos.xml").value_or("");
  // Nothing of the refused patch is in the file, and the file is still well-formed. The file is
  // kept as it was before that patch.
  EXPECT_EQ(promotions.find("PROMOTION_OPEN"), std::string::npos);
  EXPECT_EQ(testing_support::XmlProblem(promotions), "");
  // The medics' unit still reaches CIV4UnitInfos.xml, so the other patches of the pack went in.
  EXPECT_NE(platform::ReadFileBytes(mod / "Assets/XML/Units/CIV4UnitInfos.xml")
                .value_or("")
                .find("UNIT_HEALER"),
            std::string::npos);
}

}  // namespace
}  // namespace generation
