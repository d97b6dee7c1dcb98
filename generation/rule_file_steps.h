// The game-rule options that take effect through files of the data folder, as data: for each stage
// row, the patch files applied to the mod's game files, the whole-file variants copied over them,
// the folders copied into the mod, the rule edits called, the speed and difficulty files assembled
// from fragments, and the progress steps between them, each with the option state it needs.
// Running the steps is rule_file_stages.h's business.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/option_snapshot.h"
#include "generation/stage_context.h"
#include "xmlengine/key_index.h"

namespace generation {

// A patch file applied to a game file of the mod: the patch is `folder` + `patch` + ".ini" below
// the data folder; the game file, below the mod's XML folder, gets the extension ".xml"; when the
// mod has no copy yet, its base is `base_folder` + the file's name + ".xml" of the data folder.
struct PatchStep {
  std::string_view game_file;  // "Units\\CIV4UnitInfos"
  std::string_view patch;      // "CIV4UnitInfos1"
  xmlengine::KeyKind kind;
  std::string_view folder;  // "XML\\Other\\"
  std::string_view base_folder = "XML\\";
};

// A whole file of the data folder copied into the mod, over what the mod had there (an open game
// file included: the copy replaces it).
struct FileCopy {
  std::string_view source;         // "XML\\RevolutionDCM\\CIV4CivilizationInfos0.xml"
  std::string_view target_folder;  // "Assets\\XML\\Civilizations"
  std::string_view name;           // "CIV4CivilizationInfos.xml"
};

// A folder of the data folder copied into the mod's Assets folder.
struct FolderCopy {
  std::string_view source;  // "Components\\Magnetic road\\Assets"
};

// One of the rule edits of the game's files.
struct RuleEditStep {
  std::string_view name;
  void (*edit)(StageContext&);
};

// The new game speeds and difficulty levels, written from their fragments.
struct SpeedFiles {};

// Lets the window repaint between the parts of a row.
struct ProgressStep {};

using RuleFileAction =
    std::variant<PatchStep, FileCopy, FolderCopy, RuleEditStep, SpeedFiles, ProgressStep>;

// The actions of a stage row (3, 28, 36, 38 to 42, 45 or 46) for the option state, in order.
std::vector<RuleFileAction> RuleFileSteps(int row, const config::OptionSnapshot& options);

// One line for an action, as the tests and reports name it:
//   "Units\CIV4UnitInfos <- XML\Other\CIV4UnitInfos1.ini, 0"  (", base XML\..." when not XML\)
//   "file XML\...\X.xml -> Assets\XML\...\Y.xml", "folder Components\...\Assets",
//   "edit air damage", "speeds and levels", "step".
std::string Describe(const RuleFileAction& action);

// A part of the handicap or game-speed file assembled from fragments.
struct SpeedFragment {
  std::string_view file;  // below the data folder
  int option;             // 0: always; else the check box that includes it
};

// The mod's two files made of fragments, each target with its fragments in order.
struct SpeedFile {
  std::string_view target;  // "Assets\\XML\\GameInfo\\CIV4HandicapInfo.xml"
  std::vector<SpeedFragment> fragments;
};
const std::vector<SpeedFile>& SpeedFileFragments();

}  // namespace generation
