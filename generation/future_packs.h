// The two built-in packs that take the game past its last era: Next War (its buildings,
// technologies, promotions and units) and Future Life (future air, sea and land units, which
// reuse part of Next War). Both put whole blocks into records of the game's files and apply patch
// files; the order of the steps and which of them run decide the technology tree the mod gets.
#pragma once

#include <span>
#include <string_view>

#include "config/option_snapshot.h"
#include "generation/stage_context.h"
#include "xmlengine/key_index.h"

namespace generation {

// What the packs' steps depend on, read once from the option state.
struct FutureChoices {
  bool next_war = false;
  bool domes = false;
  bool cyborgs = false;
  bool bio = false;
  bool future_life = false;
  bool air = false;
  bool navy = false;
  bool land = false;
  bool revdcm = false;  // the DLL component on, with its RevolutionDCM core
  bool russian = false;
  bool mechanoid_animation_off = false;
  bool standard_animation = false;  // new models keep the standard animation
  bool biplane_bomber = false;      // the air rows chosen as new units
  bool jet_bomber = false;

  static FutureChoices From(const config::OptionSnapshot& options);
  // Future Life's land units: they need the Next War technologies the domes need.
  bool future_land() const { return land && future_life; }
};

// The line a fragment goes after, and the records it goes into.
struct AnchorPair {
  std::string_view after_line;
  std::string_view record_key;
};

enum class FutureAction {
  kCopyFolder,   // a component folder of the data into the mod's Assets folder
  kInsert,       // a fragment of the Next War folder
  kPatch,        // a patch file
  kTechPrereqs,  // the future technology's requirements, for Future Life without Next War
  kUpgrades,     // the upgrades to Future Life's units
};

struct FutureStep {
  FutureAction action;
  bool (*when)(const FutureChoices&);
  std::string_view name;       // fragment or patch (without ".ini"), or the folder to copy
  std::string_view game_file;  // below the mod's XML folder, without extension
  xmlengine::KeyKind kind = xmlengine::KeyKind::kType;
  const AnchorPair* anchors = nullptr;  // insert steps
  std::string_view folder = {};         // patch steps: the patch folder of the data
  std::string_view base = {};           // the base folder of the game file (the data's XML folder
                                        // when empty)
};

// "In the unit record whose key line holds `record_key`, an upgrade to `upgrade_class`."
struct FutureUpgrade {
  bool (*when)(const FutureChoices&);
  std::string_view record_key;
  std::string_view upgrade_class;
};

std::span<const FutureStep> NextWarSteps();
std::span<const FutureStep> FutureLifeSteps();
std::span<const FutureUpgrade> FutureUpgrades();

// The stage rows.
void CopyNextWarProjectFile(StageContext& context);  // the projects' base for Next War
void AddNextWar(StageContext& context);
// Future Life, and the core library's unit patch that every mod gets.
void AddFutureLife(StageContext& context);

}  // namespace generation
