/*
 * Answers what generation asks about a component's side files, with no state shared between the
 * functions. DllNeedOf reads an option's entry in Requires_dll.ini, and DllNeedMet decides from it
 * and the chosen variant whether the option applies. ParsePatchName splits a patch file name into
 * its game file and key kind, and HasBaseInDataXml tells whether that game file's base copy is in
 * the data folder's XML folder.
 */
#include "exact/generation_rules.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace exact {

// Lines are trimmed before comparing, and only the first matching entry counts. For lines "ID=7",
// "1", "0", id "7" gives revolution_dcm only; "id=7" does not match, and an entry in the last two
// lines is malformed.
DllNeed DllNeedOf(const std::vector<std::string>& lines, std::string_view id) {
  const std::string entry = "ID=" + std::string(id);
  for (size_t n = 0; n < lines.size(); ++n) {
    if (platform::Trim(lines[n]) != entry) continue;
    DllNeed need;
    if (n + 2 >= lines.size()) {
      need.malformed = true;
      return need;
    }
    need.revolution_dcm = platform::Trim(lines[n + 1]) == "1";
    need.evolution_of_war = platform::Trim(lines[n + 2]) == "1";
    return need;
  }
  return {};
}

// With no need, the result is always true. Otherwise a malformed entry or the DLL being off fails,
// as does needing one variant while the other is chosen: need revolution_dcm with evolution_of_war
// chosen gives false.
bool DllNeedMet(const DllNeed& need, bool dll_on, bool evolution_of_war, bool revolution_dcm) {
  if (!need.any()) return true;
  if (need.malformed || !dll_on) return false;
  if (need.revolution_dcm && evolution_of_war) return false;
  if (need.evolution_of_war && revolution_dcm) return false;
  return true;
}

// "CIV4UnitInfos01.ini" has the base "CIV4UnitInfos01", which gives the game file "CIV4UnitInfos"
// and key kind 1. "ab.ini" gives nullopt. "Xyz7.ini" still returns the game file "Xy" but keeps
// key_kind at -1.
std::optional<PatchName> ParsePatchName(std::string_view file_name) {
  constexpr std::string_view kExtension = ".ini";
  if (file_name.size() <= kExtension.size() || !platform::EndsWithNoCase(file_name, kExtension)) {
    return std::nullopt;
  }
  const std::string_view base = file_name.substr(0, file_name.size() - kExtension.size());
  if (base.size() < 3) return std::nullopt;
  PatchName name;
  name.game_file = std::string(base.substr(0, base.size() - 2));
  const char last = base.back();
  if (last >= '0' && last <= '4') name.key_kind = last - '0';
  return name;
}

bool HasBaseInDataXml(std::string_view game_file) {
  static constexpr std::array<std::string_view, 25> kNames = {"CIV4ArtDefines_Civilization",
                                                              "CIV4ArtDefines_Unit",
                                                              "CIV4UnitCombatInfos",
                                                              "CIV4BuildingInfos",
                                                              "CIV4SpecialBuildingInfos",
                                                              "CIV4CivilizationInfos",
                                                              "CIV4LeaderHeadInfos",
                                                              "CIV4CivicInfos",
                                                              "CIV4GameSpeedInfo",
                                                              "CIV4HandicapInfo",
                                                              "CIV4ProjectInfo",
                                                              "CIV4ReligionInfo",
                                                              "CIV4VictoryInfo",
                                                              "CIV4RouteInfos",
                                                              "CIV4TechInfos",
                                                              "CIV4FeatureInfos",
                                                              "CIV4ImprovementInfos",
                                                              "CIV4BuildInfos",
                                                              "CIV4UnitClassInfos",
                                                              "CIV4UnitInfos",
                                                              "CIV4BonusInfos",
                                                              "CIV4ProcessInfo",
                                                              "CIV4MainMenus",
                                                              "CIV4SpecialUnitInfos",
                                                              "CIV4CorporationInfo"};
  // A case-sensitive linear search, so "civ4unitinfos" is not found.
  return std::find(kNames.begin(), kNames.end(), game_file) != kNames.end();
}

}  // namespace exact
