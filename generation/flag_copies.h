// The flags of the mod: the horizontal unit flags of the chosen eras, then the flag texture chosen
// for each civilization, which becomes its team-colour texture.
#pragma once

#include "generation/stage_context.h"

namespace generation {

void CopyFlags(StageContext& context);

}  // namespace generation
