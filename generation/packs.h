// The stages of the unit and civilization packs: each runs its pack's list of copies and patches
// (pack_tables.h) on the mod.
#pragma once

#include "generation/stage_context.h"

namespace generation {

void AddEarlyUnits(StageContext& context);
void AddAdditionalCivilizations(StageContext& context);
void AddImprovedUnits(StageContext& context);
void AddCityStyles(StageContext& context);
void AddAdditionalResources(StageContext& context);

}  // namespace generation
