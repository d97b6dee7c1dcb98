// What generation needs to know about a component's files: which core library an option needs
// (Requires_dll.ini), what a patch file's name says (the game file it edits and its key kind), and
// where the base copy of a game file comes from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exact {

struct DllNeed {
  bool revolution_dcm = false;
  bool evolution_of_war = false;
  // The option's entry lacks its two lines: no requirement can be met.
  bool malformed = false;
  bool any() const { return revolution_dcm || evolution_of_war || malformed; }
};

// The need of option `id` by the lines of Requires_dll.ini: the first line "ID=" + id (exact
// text) is followed by "1" when it needs RevolutionDCM, then "1" when it needs Evolution of War.
DllNeed DllNeedOf(const std::vector<std::string>& lines, std::string_view id);

// Whether an option with that need is applied: a need is met only with the DLL component on and
// the variant it names chosen; a malformed entry never.
bool DllNeedMet(const DllNeed& need, bool dll_on, bool evolution_of_war, bool revolution_dcm);

struct PatchName {
  std::string game_file;  // the name without its last two characters
  int key_kind = -1;      // the last character, 0 to 4; -1 when it is none of them
};

// A patch file's name ("CIV4UnitInfos01.ini"): nullopt when it is no patch file (not ".ini" in
// any case, or a base name shorter than three characters).
std::optional<PatchName> ParsePatchName(std::string_view file_name);

// The game files whose base copy is the data folder's XML folder (compared exactly).
bool HasBaseInDataXml(std::string_view game_file);

}  // namespace exact
