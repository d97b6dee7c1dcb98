// The stage rows of the game-rule options applied by files: each runs the steps its option state
// asks for (rule_file_steps.h). A step that fails or misses its source is reported and named, and
// the steps after it run all the same.
#pragma once

#include "generation/stage_context.h"

namespace generation {

// Runs the steps of row 3, 28, 36, 38 to 42, 45 or 46.
void RunRuleFileRow(StageContext& context, int row);

// The handicap and game-speed files of the mod, each the lines of its fragments in order with CR
// LF line ends. A file one of whose fragments is missing is not written (the run names the
// fragment): the mod keeps the file it had, or the game its own.
void WriteSpeedFiles(StageContext& context);

// The doubled barbarian cities, on the handicap file the fragments made: written whole, that file
// would otherwise drop the option's edits made before it. The levels the mod leaves out are not
// looked for.
void KeepBarbarianCities(StageContext& context);

}  // namespace generation
