// Patch files of the data folder applied to the mod's open game files: the stages that switch on a
// pack of art or rules edit the game's files through the patch language, on the document the run
// holds for that file (opened from the mod's copy or, when the mod has none, from the base).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "generation/stage_context.h"
#include "xmlengine/key_index.h"

namespace generation {

struct DataPatch {
  std::string_view patch;   // the patch file, relative to the data folder ("XML\...\X.ini")
  std::string_view target;  // the game file of the mod ("Assets\XML\Art\...xml")
  std::string_view base;    // its base in the data folder, used when the mod has no copy yet
  xmlengine::KeyKind key_kind = xmlengine::KeyKind::kType;
  // Value mode: "[VALUE]" reads this number (an external component's value editor).
  std::optional<int64_t> value = std::nullopt;
};

// Applies the patch; "[if checked]" reads the run's option state. A missing patch file is a
// missing source of the run and leaves the target alone; entries that changed nothing are listed
// as misses of the target. A patch that fails part of the way (a condition that names no check box)
// is reported and leaves the file as it was. False when the patch was not applied.
bool ApplyDataPatch(StageContext& context, const DataPatch& patch);

}  // namespace generation
