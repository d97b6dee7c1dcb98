// The stages that copy interface buttons for what the mod adds.
#pragma once

#include "generation/stage_context.h"

namespace generation {

// The buttons of the helicopter and jet-engine technologies.
void CopyTechnologyButtons(StageContext& context);
// The button of the city's idle process ("Развитие").
void CopyIdleButton(StageContext& context);

}  // namespace generation
