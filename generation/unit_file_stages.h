// The stages that copy the unit files and the mod's text file whole from the data folder.
#pragma once

#include "generation/stage_context.h"

namespace generation {

// The special-unit file into XML/Units.
void CopySpecialUnits(StageContext& context);
// The game's unit file when no stage has written one, and the mod's own text file in the
// interface's language.
void CopyUnitFallbackAndText(StageContext& context);

}  // namespace generation
