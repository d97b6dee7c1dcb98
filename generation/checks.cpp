/*
 * Decides before a run whether the mod can be generated. CheckWarnings locates the game folders,
 * reports each required data file that does not exist, and flags option combinations, writing
 * every finding into a Memo. RequiredFiles builds the required list as pairs of a base folder and
 * a path text. A list file (a Check.ini) adds its own lines after itself, read against the data
 * folder or a component folder. Findings written before the blocking mark keep the run from
 * starting, while later ones only warn. Exists and AllListedFilesExist share Appended, so a path
 * that leaves its folder counts as missing in both.
 */
#include "generation/checks.h"

#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/option_groups.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/game_location.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using platform::Ansi;

// Checked on every run whatever the options, each relative to the XML folder rather than the data
// folder.
constexpr const char* kAlwaysRequired[] = {
    "CIV4SpecialUnitInfos.xml",
    "CIV4UnitInfos.xml",
    "CIV4UnitArtStyleTypeInfos.xml",
    "CIV4UnitClassInfos.xml",
    "CIV4TechInfos.xml",
    "CIV4ProjectInfo.xml",
    "TECH_Hellicopters.ini",
    "TECH_JetEngines.ini",
    "HellicopterCargo.ini",
    "Hellicopters.ini",
    "Trim.ini",
    "CIV4GameTextInfos_Objects.ini",
    "Other\\CIV4UnitInfos0.ini",
    "Other\\CIV4UnitInfos.ini",
    "Text_XML_Language_Eng.ini",
    "Text_XML_Language.ini",
    "VK_CIV4GameTextInfos_Objects.xml",
    "VK_CIV4GameTextInfos_Objects0.xml",
    "VK_CIV4GameText_Civilopedia_Units.xml",
    "VK_CIV4GameTextInfos_2_Rus.xml",
    "VK_CIV4GameTextInfos_2_Eng.xml",
    "Sea cities\\CIV4BuildingInfos.ini",
    "Sea cities\\CIV4BuildingInfos1.ini",
    "CIV4GameSpeedInfo.xml",
};

// Added with the prefix "RevolutionDCM\" under XML, and only when the DLL component and
// RevolutionDCM are both on.
constexpr const char* kRevDcmRequired[] = {
    "CIV4ArtDefines_Unit.xml",    "CIV4BuildInfos.xml",         "CIV4BuildingInfos.xml",
    "CIV4CivilizationInfos0.xml", "CIV4CivilizationInfos1.xml", "CIV4FeatureInfos.xml",
    "CIV4TechInfos.xml",          "CIV4UnitClassInfos.xml",     "CIV4VictoryInfo.xml",
    "CIV4UnitInfos.xml",          "GlobalDefinesAlt.ini",       "Check.ini",
};

// Pairs an art-style option with the prefix of its list file, "<code> ArtStyle\Check.ini" under
// XML.
struct ArtStyle {
  int option;
  const char* code;
};
// Visited in this order, so the missing files of the styles reach the memo in this order.
constexpr ArtStyle kArtStyles[] = {
    {keys::kRussianArtStyle, "Rus"},       {keys::kAfricanArtStyle, "Afr"},
    {keys::kEuropeanArtStyle, "Eur"},      {keys::kSouthAmericanArtStyle, "SAm"},
    {keys::kMiddleEasternArtStyle, "MEs"}, {keys::kGrecoRomanArtStyle, "GRo"},
    {keys::kAsianArtStyle, "Asi"},         {keys::kMongolKazakhArtStyle, "MNG"},
    {keys::kAmericanArtStyle, "Col"},      {keys::kBarbarianArtStyle, "Bar"}};

// Game rules that each need one more unit patch file: "Other\CIV4UnitInfos<n>.ini".
struct UnitPatch {
  int option;
  int file;
};
// For example, kDoubleWarshipCost on adds "Other\CIV4UnitInfos3.ini" under XML.
constexpr UnitPatch kUnitPatches[] = {
    {keys::kShipsInterceptAircraft, 1},     {keys::kArmoredCarToAmphibiousTank, 2},
    {keys::kDoubleWarshipCost, 3},          {keys::kWeakerTransports, 4},
    {keys::kSaboteursInterceptAircraft, 5}, {keys::kSaboteursParadrop, 6}};

// A path text appended to a folder ("<data>" + "\Assets\..."): leading separators belong to the
// concatenation. Empty when the text would leave the folder, also through a link: a file the run
// would refuse to read is missing here too.
fs::path Appended(const fs::path& base, std::string_view text) {
  while (!text.empty() && (text.front() == '\\' || text.front() == '/')) text.remove_prefix(1);
  // With the separators stripped, "\Assets\a.xml" and "Assets\a.xml" resolve to the same path.
  const auto resolved = platform::ResolveInsideRealPath(base, text);
  return resolved ? *resolved : fs::path();
}

bool Exists(const fs::path& base, std::string_view text) {
  // A text of blanks and separators names the folder itself (trailing blanks of a Windows path
  // drop out), and a folder is not a file.
  if (platform::Trim(text).find_first_not_of("\\/") == std::string_view::npos) return false;
  const fs::path path = Appended(base, text);
  // The empty path that Appended gives for a text outside base fails here before IsFile is
  // reached.
  return !path.empty() && platform::IsFile(path);
}

// The lines of a list file of the data folder (none when it is missing). Blank lines stay: each
// names the folder the list is read against, which is then missing as a file.
std::vector<std::string> ListLines(const fs::path& file) {
  // An empty path, which Appended gives for a list outside the folder, reads as no lines.
  if (file.empty()) return {};
  const auto bytes = platform::ReadFileBytes(file);
  // A missing or unreadable list adds nothing, but its list file is still required on its own and
  // is reported as missing.
  if (!bytes) return {};
  return platform::SplitLines(*bytes);
}

// One required file: its folder and its path text under it.
struct Required {
  fs::path base;
  std::string text;
};

// Builds the list in checking order: the fixed XML files, the DLL-component files, each enabled
// option's list file followed by its lines, then single patch files, and finally
// CIV4ArtDefines_Unit.xml. Nothing is de-duplicated, so a file named twice is reported twice when
// it is missing.
std::vector<Required> RequiredFiles(const CheckInputs& in) {
  const config::OptionSnapshot& o = in.options;
  // The XML folder is resolved once and is the base of every list file and patch file below.
  const fs::path xml = platform::ResolveCase(in.data_folder / "XML");
  std::vector<Required> files;
  const auto add = [&](const fs::path& base, std::string text) {
    files.push_back({base, std::move(text)});
  };
  // A list file under XML, then each of its lines under the data folder.
  const auto list = [&](const std::string& list_file) {
    add(xml, list_file);
    // A list's lines are read against the data folder, not against XML.
    for (auto& line : ListLines(Appended(xml, list_file))) add(in.data_folder, std::move(line));
  };
  for (const char* file : kAlwaysRequired) add(xml, file);
  // The Evolution of War list is expanded directly instead of through list, because its Check.ini
  // is already added in the loop just above.
  if (o.DllComponentOn() && o.EvolutionOfWar()) {
    for (const char* file :
         {"EoW\\Check.ini", "EoW\\GlobalDefinesAlt.ini", "EoW\\CIV4UnitInfos.xml"}) {
      add(xml, file);
    }
    for (auto& line : ListLines(Appended(xml, "EoW\\Check.ini"))) add(in.data_folder, line);
  }
  if (o.DllComponentOn() && o.RevolutionDcm()) {
    for (const char* file : kRevDcmRequired) add(xml, std::string("RevolutionDCM\\") + file);
    const fs::path component =
        platform::ResolveCase(in.data_folder / "DLL Components" / "RevolutionDCM");
    // RevolutionDCM's Check.ini joins the list through kRevDcmRequired, but its lines are read
    // against DLL Components\RevolutionDCM instead of the data folder.
    for (auto& line : ListLines(Appended(xml, "RevolutionDCM\\Check.ini"))) add(component, line);
  }
  const auto on = [&o](int key) { return o.Checked(key); };
  if (on(keys::kNextWar)) list("Next War\\Check.ini");
  if (on(keys::kFutureLife)) list("Future Life\\Check.ini");
  if (on(keys::kMagneticRoads)) list("Magnetic road\\Check.ini");
  if (on(keys::kAdditionalResources)) list("Additional resources\\Check.ini");
  if (on(keys::kLargeMapSizes)) list("Add Sizes\\Check.ini");
  // The shared Early units list is added once when any of the four early options is on; each
  // option then adds its own sublist below.
  if (on(keys::kEarlyUnits) || on(keys::kEarlyShips) || on(keys::kPirateShips) ||
      on(keys::kEarlyMedics)) {
    list("Early units\\Check.ini");
  }
  if (on(keys::kEarlyUnits)) list("Early units\\Forces\\Check.ini");
  if (on(keys::kEarlyShips)) list("Early units\\Ships\\Check.ini");
  if (on(keys::kPirateShips)) list("Early units\\Pirate ships\\Check.ini");
  if (on(keys::kEarlyMedics)) list("Early units\\Medics\\Check.ini");
  for (const auto& style : kArtStyles) {
    if (on(style.option)) list(std::string(style.code) + " ArtStyle\\Check.ini");
  }
  if (on(keys::kAsianShipStyle)) list("Asi Fleet ArtStyle\\Check.ini");
  if (on(keys::kCityStyles)) list("City styles\\Check.ini");
  if (on(keys::kSlowHealing)) list("Slow Heals\\Check.ini");
  if (on(keys::kAdditionalCivilizations)) list("Additional Civilizations\\Check.ini");
  if (on(keys::kChangedReligions)) list("Religions\\Check.ini");
  // This list depends on the speeds page being off its standard state, not on a check box.
  if (!in.speeds_standard) list("New speed\\Check.ini");
  if (on(keys::kUniversalisCivics)) list("New Civics\\Check.ini");
  // The Others list is added once when any of these three options is on.
  if (on(keys::kSpearmenBonusOnlyDefending) || on(keys::kMountedForestPenalty) ||
      on(keys::kPavedRoads)) {
    list("Early units\\Others\\Check.ini");
  }
  if (on(keys::kSettlementDefenceBonus)) add(xml, "Other\\CIV4ImprovementInfos.ini");
  for (const UnitPatch& patch : kUnitPatches) {
    if (on(patch.option)) add(xml, "Other\\CIV4UnitInfos" + std::to_string(patch.file) + ".ini");
  }
  if (on(keys::kImprovedMarinesCityAssault) || on(keys::kMarinesCityAssault) ||
      on(keys::kImprovedParatroopersCityAssault) || on(keys::kParatroopersCityAssault)) {
    // i runs from 0 to 4 inclusive, so the five files CIV4PromotionInfos0.ini to
    // CIV4PromotionInfos4.ini join the unit and combat patches.
    for (int i = 0; i <= 4; ++i) add(xml, "Other\\CIV4PromotionInfos" + std::to_string(i) + ".ini");
    add(xml, "Other\\CIV4UnitInfos7.ini");
    add(xml, "Other\\CIV4UnitCombatInfos0.ini");
  }
  if (on(keys::kImprovedMarinesEnemyRoads)) add(xml, "Other\\CIV4UnitInfos11.ini");
  if (on(keys::kNoImprovedMarineAndParatrooperInterception)) {
    add(xml, "Other\\CIV4UnitInfos12.ini");
  }
  if (on(keys::kEarlyVisibleStrategicResources)) {
    add(xml, "Other\\CIV4BonusInfos.ini");
    add(xml, "CIV4BonusInfos.xml");
  }
  // Always required, and always checked last.
  add(xml, "CIV4ArtDefines_Unit.xml");
  return files;
}

// Tests the ANSI bytes: any byte at or above 192, or exactly 168 or 184, counts, so a pure ASCII
// path gives false. The cast to unsigned char keeps bytes above 127 from comparing as negative.
bool HasCyrillic(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 192 || byte == 168 || byte == 184) return true;
  }
  return false;
}

// A grid row counts as chosen when the grid has it and its value is anything but "{None}"; an
// absent row is never chosen.
bool Chosen(const config::OptionSnapshot& o, std::string_view grid, std::string_view identifier) {
  const auto value = o.GridValue(grid, identifier);
  return value && *value != "{None}";
}

bool AnyChosen(const config::OptionSnapshot& o, std::string_view grid,
               std::initializer_list<std::string_view> identifiers) {
  for (const auto identifier : identifiers) {
    if (Chosen(o, grid, identifier)) return true;
  }
  return false;
}

// True only when every page is at its standard state, no external component or DLL component is
// on, none of the listed check boxes is checked, and every grid row holds its default value. Any
// single difference makes the result false.
bool NothingChosen(const CheckInputs& in) {
  const config::OptionSnapshot& o = in.options;
  if (!in.lines_standard || !in.other_standard || !in.interface_standard || !in.speeds_standard ||
      !in.external_off) {
    return false;
  }
  for (int key : {keys::kHorizontalFlagFromIndustrialEra, keys::kHorizontalFlagFromMedievalEra,
                  keys::kHorizontalFlagInAllEras, keys::kChangedReligions, keys::kNextWar,
                  keys::kFutureLife, keys::kMagneticRoads}) {
    if (o.Checked(key)) return false;
  }
  if (o.DllComponentOn()) return false;
  const auto& flags = o.Grid("ValueListEditor5");
  for (size_t row = 0; row < flags.size(); ++row) {
    // Rows from index 35 on count only when additional civilizations is on. For example, with that
    // option off, a non-standard value in row 40 still leaves the result true.
    if ((row < 35 || o.Checked(keys::kAdditionalCivilizations)) && flags[row].value != "{Standart}")
      return false;
  }
  // ValueListEditor2 is compared against "{Standart}", like the flag grid; the three grids below
  // are compared against "{None}".
  for (const auto& row : o.Grid("ValueListEditor2")) {
    if (row.value != "{Standart}") return false;
  }
  for (const char* grid : {"ValueListEditor3", "ValueListEditor4", "ValueListEditor1"}) {
    for (const auto& row : o.Grid(grid)) {
      if (row.value != "{None}") return false;
    }
  }
  return true;
}

// The memo as the checks fill it; the clean mark tells whether a separator goes before a finding.
class Memo {
 public:
  explicit Memo(std::string header) : lines_{std::move(header), " "} {}
  void Finding(const std::string& text) {
    if (!clean_) lines_.push_back(" ");
    lines_.push_back(text);
    clean_ = false;
  }
  void Line(const std::string& text) { lines_.push_back(text); }
  // Stays true until the first Finding; Line never changes it.
  bool clean() const { return clean_; }
  // Callable only on an rvalue, so the lines are moved out once, after the checks.
  std::vector<std::string> lines() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
  bool clean_ = true;
};

}  // namespace

// The texts are aggregate-initialized in the order of CheckTexts' fields, so a new text must go in
// at its field's place.
CheckTexts CheckTexts::BuiltIn() {
  return {
      Ansi("Задан не верный путь к папке Civilization 4, зайдите в настройки программы и измените "
           "его."),
      Ansi("Задан не верный путь к папке настроек, зайдите в настройки программы и измените его."),
      Ansi("Отсутствуют файлы конфигурации:"),
      Ansi("Не выбрано ни одного изменения, сгенерированный мод не будет отличаться от "
           "оригинальной игры"),
      Ansi("На вкладке \"Скорости игры\" включены новые скорости, но не отключено такое же "
           "количество сложностей"),
      Ansi("Выбрана возможность улучшать Капер до Рейдерской ПЛ и не добавлена Рейдерской ПЛ (не "
           "критическая ошибка)."),
      Ansi("Выбрана возможность улучшать Эсминец до БПК и не добавлен БПК (не критическая "
           "ошибка)."),
      Ansi("Включены авиационные юниты вертикального взлета и посадки и не включен ни один "
           "носитель для них (не критическая ошибка)."),
      Ansi("Включены морские юниты с возможностью нести авиационные юниты вертикального взлета и "
           "посадки и не включен ни один из них (не критическая ошибка)."),
      Ansi("Включены атомные бомбардировщики и не включен ни один DLL (SDK) компонент. "
           "\r\nАтомные бомбардировщики будут отключены (не критическая ошибка)."),
      Ansi("Обнаружены ошибки в настройках, исправьте их перед генерацией:"),
  };
}

// Each path is made relative to the data folder. An XML base therefore gives "XML" joined with the
// text, and the RevolutionDCM base gives "DLL Components/RevolutionDCM" joined with the text.
std::vector<std::string> RequiredDataFiles(const CheckInputs& inputs) {
  std::vector<std::string> texts;
  for (const auto& file : RequiredFiles(inputs)) {
    texts.push_back(platform::PathToAnsi(file.base.lexically_relative(inputs.data_folder) /
                                         platform::ToSlashes(file.text)));
  }
  return texts;
}

// Runs under guard 03.003-03 with false as its fallback. The list file must exist as a file, and a
// line that names nothing, names a folder or leaves the data folder makes the result false.
bool AllListedFilesExist(const fs::path& data_folder, std::string_view list_file) {
  return errors::GuardedOr("03.003-03", false, [&] {
    const fs::path list = Appended(data_folder, list_file);
    if (list.empty() || !platform::IsFile(list)) return false;
    for (const auto& line : ListLines(list)) {
      if (!Exists(data_folder, line)) return false;
    }
    return true;
  });
}

// Each check runs in its own guard inside the outer one. The two folder checks, the missing files,
// nothing chosen and the level count come before result.blocking is set, so they block the run.
// The Cyrillic, ship-line, VTOL and bomber findings come after it and only warn.
CheckResult CheckWarnings(const CheckInputs& in) {
  CheckResult result;
  const CheckTexts& t = in.texts;
  Memo memo(t.memo_header);
  const config::OptionSnapshot& o = in.options;
  errors::Guarded("03.006-01", [&] {
    errors::Guarded("03.001-01", [&] {
      result.game_folder = shell::FindMarkerFolder(in.game_folder, shell::kGameExecutable);
      // A folder that is not found leaves result.game_folder as nullopt and adds a blocking
      // finding.
      if (!result.game_folder) memo.Finding(kBullet + t.game_folder_wrong);
    });
    errors::Guarded("03.002-01", [&] {
      result.game_settings_folder =
          shell::FindMarkerFolder(in.game_settings_folder, shell::kGameSettingsFile);
      if (!result.game_settings_folder) memo.Finding(kBullet + t.settings_folder_wrong);
    });
    errors::Guarded("03.004-01", [&] {
      bool header_shown = false;
      // Only the first missing file adds the heading as a finding; every missing path follows it
      // as a plain line, the base path and the text joined with "/".
      for (const auto& file : RequiredFiles(in)) {
        if (Exists(file.base, file.text)) continue;
        if (!header_shown) memo.Finding(kBullet + t.files_missing);
        header_shown = true;
        memo.Line(platform::PathToAnsi(file.base) + "/" + platform::ToSlashes(file.text));
      }
    });
    errors::Guarded("03.005-03", [&] {
      if (NothingChosen(in)) memo.Finding(kBullet + t.nothing_chosen);
    });
    errors::Guarded("03.005-07", [&] {
      // The two levels the game always keeps count as well.
      const int checked = 2 + CheckedLevelsAndSpeeds(o);
      // For example, 8 checked levels and speeds give 10, which is a finding, while 7 give 9,
      // which passes.
      if (checked >= 10) memo.Finding(kBullet + t.speeds);
    });
    // Set here, so no finding added below can block the run.
    result.blocking = !memo.clean();

    errors::Guarded("03.004-02", [&] {
      // Checked only for a Russian interface with RevolutionDCM installed; the game path and the
      // settings path can each add their own finding.
      if (!o.IsRussian() || !o.DllComponentOn() || !o.RevolutionDcm()) return;
      const std::string advice = Ansi(
          " имеются символы кириллицы и выбрано установить \r\ndll-компонент RevolutionDCM. "
          "Рекомендуется отключить данный компонент \r\nили переименовать папку. Иначе "
          "возможны ошибки в работе игры.");
      if (HasCyrillic(in.game_folder)) memo.Finding(kBullet + Ansi("В пути к папке игры") + advice);
      if (HasCyrillic(in.game_settings_folder)) {
        memo.Finding(kBullet + Ansi("В пути к папке настроек") + advice);
      }
    });
    errors::Guarded("03.005-02", [&] {
      // Line item 7 without a chosen Navy_PrivateerSub row warns, and so does line item 11 without
      // a chosen Navy_BPK row.
      if (o.LineItem(7) && !Chosen(o, "ValueListEditor4", "Navy_PrivateerSub")) {
        memo.Finding(kBullet + t.privateer_line);
      }
      if (o.LineItem(11) && !Chosen(o, "ValueListEditor4", "Navy_BPK")) {
        memo.Finding(kBullet + t.destroyer_line);
      }
    });
    errors::Guarded("03.005-01", [&] {
      const bool aircraft =
          AnyChosen(o, "ValueListEditor3",
                    {"AV_AVFL", "AV_Future_AVFL", "AV_ASHellicopter", "AV_GydroPlane"});
      const bool carriers = AnyChosen(o, "ValueListEditor4",
                                      {"Navy_AirSub", "Navy_AntiSub_carrier", "Navy_HeavyCruiser"});
      // A warning comes only when one side is entirely absent; both sides chosen, or neither, stay
      // silent.
      if (aircraft && !carriers) memo.Finding(kBullet + t.vtol_aircraft);
      if (carriers && !aircraft) memo.Finding(kBullet + t.vtol_carriers);
    });
    errors::Guarded("03.005-06", [&] {
      // With no DLL component on, a chosen atomic bomber row both warns and sets
      // result.atomic_bombers.
      if (!o.DllComponentOn() &&
          AnyChosen(o, "ValueListEditor3",
                    {"AV_Atom_Bomber", "AV_Atom_Jet_Bomber", "AV_Atom_Stealth_Bomber"})) {
        memo.Finding(kBullet + t.atomic_bombers);
        result.atomic_bombers = true;
      }
    });
    // Any finding at all, blocking or not, sends the window to the warnings page.
    result.warnings_page = !memo.clean();
    const fs::path interface_folder = platform::ResolveCase(in.data_folder / "Interface");
    // Icon 0 is Vornak.ico and icons 1 to 6 are Vornak1.ico to Vornak6.ico, each tested under the
    // Interface folder.
    for (int icon = 0; icon < 7; ++icon) {
      const std::string name = icon == 0 ? "Vornak.ico" : "Vornak" + std::to_string(icon) + ".ico";
      result.icons[static_cast<size_t>(icon)] =
          platform::IsFile(platform::ResolveCase(interface_folder / name));
    }
  });
  // Taken after the outer guard returns, so the result carries every line written up to that
  // point.
  result.memo = std::move(memo).lines();
  return result;
}

}  // namespace generation
