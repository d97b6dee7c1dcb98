// The regional art styles of units: each style's models copied into the mod and its patch files
// applied to the unit art definitions, the civilizations and the style types; the marines' models
// that every style needs; the separate ships of the Asian styles. A style that is off still gets
// the patch that keeps the style types right without it.
#pragma once

#include "generation/stage_context.h"

namespace generation {

void AddArtStyles(StageContext& context);

}  // namespace generation
