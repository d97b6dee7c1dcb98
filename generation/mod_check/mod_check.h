// The mod check: what the game would refuse or show wrongly when it loads a mod, found without
// starting it. It reads every XML file of the mod with libxml2 and, for the references and the
// schemas, the game's own XML files (the Beyond the Sword, Warlords and base game Assets trees, in
// that order; each file from the first tree that has it):
//   - every XML file is well-formed;
//   - every file that names a schema (xmlns="x-schema:NAME") is valid against it, the schema
//     taken beside the file in the mod, else from the same folder of the game (none: a warning);
//   - every record type appears once in its file;
//   - every unit class, unit, technology, building, building class and unit art define that a
//     record names is a record of the mod or of the game; a text key that none defines is a
//     warning (the game shows the raw key);
//   - art files (NIF, KFM, DDS) that a unit art define names in a folder the mod carries are
//     there (a warning: the game looks in its packed archives next).
// Nothing is written; links in the mod are not followed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace generation::mod_check {

namespace fs = std::filesystem;

enum class Severity { kError, kWarning };

struct Finding {
  Severity severity = Severity::kError;
  std::string file;  // relative to the mod folder, with '/'
  int line = 0;
  std::string message;
};

struct ModCheckReport {
  std::vector<Finding> findings;  // by file, then line
  size_t files_checked = 0;       // the mod's XML files
  size_t game_files_read = 0;     // the game's XML files read for their records

  int errors() const;
  int warnings() const;
};

// The game's Assets folders that exist, in the order the game looks: <game>/Assets,
// <game>/../Warlords/Assets, <game>/../Assets. Empty for an empty path.
std::vector<fs::path> GameAssetFolders(const fs::path& game_folder);

// Checks the mod folder against the game folder (the Beyond the Sword folder; may be empty).
ModCheckReport CheckMod(const fs::path& mod_folder, const fs::path& game_folder);

// "Assets/XML/Units/CIV4UnitInfos.xml:12: error: UnitInfo UNIT_TANK: ..."
std::string FormatFinding(const Finding& finding);
// The report as text: a heading, one line per finding and the totals; LF line ends.
std::string FormatReport(const ModCheckReport& report, const fs::path& mod_folder);
// "2 errors, 1 warning in 40 XML files"
std::string Totals(const ModCheckReport& report);

}  // namespace generation::mod_check
