// A patch file of the data folder applied to a game file of the mod through the set of open game
// files: the file is the mod's copy when the run has one (open or written), else its base from the
// data folder, and stays open for the stages after it.
#pragma once

#include <string_view>

#include "generation/stage_context.h"
#include "xmlengine/key_index.h"

namespace generation {

// Applies data/<patch> (the ".ini" file named in full) to the mod's file `target`, taking the
// data file `base` when the mod has none. A missing patch file is reported by name as a missing
// source and leaves the file alone; entries that change nothing are listed in the run's report.
// Returns whether the patch ran. Reports under the patch location code and returns false when the
// file cannot be read or the patch names a component that is not a check box.
bool ApplyDataPatch(StageContext& context, std::string_view target, std::string_view patch,
                    std::string_view base, xmlengine::KeyKind kind);

}  // namespace generation
