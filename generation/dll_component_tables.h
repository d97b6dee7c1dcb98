// What the DLL components (Evolution of War, RevolutionDCM), the additional maps and scenarios, the
// larger map sizes and the image and music packs put into the mod, as ordered lists of copies for
// an option state. The lists are data; dll_components.h runs them.
#pragma once

#include <string>
#include <vector>

#include "config/option_snapshot.h"
#include "xmlengine/key_index.h"

namespace generation {

enum class CopyKind {
  kFile,          // data file `source` into the mod folder `target`, as `name` when given
  kFileIfAbsent,  // data file `source` to the mod file `target`, only when the mod has none yet
  kFolder,        // the contents of data folder `source` into the mod folder `target`
  kPatch,         // the patch file `source` applied to the mod file `target` (base `base`)
  // The contents of data folder `source` into the game settings folder, once the new mod is in
  // place; when `base` is set, only while the settings folder has no subfolder of that name.
  kSettingsFolder,
};

struct CopyStep {
  CopyKind kind;
  std::string source;  // data folder path
  std::string target;  // mod path (relative to the mod folder); empty for kSettingsFolder
  std::string name = {};
  std::string base = {};
  // kPatch: the key the patch's entries select records by.
  xmlengine::KeyKind key_kind = xmlengine::KeyKind::kType;

  bool operator==(const CopyStep&) const = default;
};

using CopyPlan = std::vector<CopyStep>;

// Each returns the steps for the option state, in the order they run; empty when the state
// leaves the row nothing to do.
CopyPlan DllBaseFilesPlan(const config::OptionSnapshot& o);       // variant bases before edits
CopyPlan DllBuildFilesPlan(const config::OptionSnapshot& o);      // build actions, no chopping
CopyPlan DllVictoryFilePlan(const config::OptionSnapshot& o);     // standard domination
CopyPlan DllFeatureFilePlan(const config::OptionSnapshot& o);     // standard growth
CopyPlan ImagePacksPlan(const config::OptionSnapshot& o);         // static images, menu music
CopyPlan MapsAndScenariosPlan(const config::OptionSnapshot& o);   // into PrivateMaps
CopyPlan DllComponentFilesPlan(const config::OptionSnapshot& o);  // the core library and its files
CopyPlan MapSizesPlan(const config::OptionSnapshot& o);           // larger map sizes
CopyPlan CommanderPatchesPlan(const config::OptionSnapshot& o);   // EoW commanders

// The DLL component's variant with the component on.
bool EvolutionOfWarOn(const config::OptionSnapshot& o);
bool RevolutionDcmOn(const config::OptionSnapshot& o);

}  // namespace generation
