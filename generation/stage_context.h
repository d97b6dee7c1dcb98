// What a stage of a run works with.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "config/option_snapshot.h"
#include "generation/game_files.h"
#include "generation/generation_inputs.h"
#include "generation/run_log.h"

namespace generation {

// Marks the unit file stage sets for the rows after it: a new unit needs the helicopter or the
// jet-engine technology. A run starts with both clear.
struct NewTechnologyMarks {
  bool needs_helicopter_technology = false;
  bool needs_jet_technology = false;
  bool any() const { return needs_helicopter_technology || needs_jet_technology; }
};

struct StageContext {
  const GenerationInputs& inputs;
  // The mod being built: its open game files, and every copy and write into it.
  GameFiles& mod;
  RunLog& log;
  fs::path final_mod;  // where the mod is once the run is complete
  NewTechnologyMarks marks;
  // Done only once the new mod has taken its place (the desktop shortcut points into it).
  std::vector<std::function<void()>> after_commit;
  // The user's files in the game settings folder that the question before the run named as
  // replaced: the run replaces no other file there.
  std::vector<fs::path> settings_files_asked = {};

  const config::OptionSnapshot& options() const { return inputs.options; }
  bool Russian() const { return inputs.options.IsRussian(); }
};

}  // namespace generation
