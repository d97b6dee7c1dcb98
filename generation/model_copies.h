// The chosen models of replaced and new units copied into the mod, where their art records point:
// Art\Units\ + the art folder name of the unit and its model. A model that is a reference to
// another model of the library is that model's folder, copied once however many units share it.
#pragma once

#include "generation/stage_context.h"

namespace generation {

// The replaced models, then the new air, sea and land units' models.
void CopyModels(StageContext& context);

}  // namespace generation
