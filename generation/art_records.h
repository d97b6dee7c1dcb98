// The unit art definitions: an art record for every new unit, appended to the collection, and the
// elements that a replaced standard unit's model supplies written over the game's art record.
#pragma once

#include <string>
#include <string_view>

#include "generation/stage_context.h"

namespace generation {

// The empty-animation rule: with the option set, an empty "<KFM></KFM>" of a template becomes the
// first line of Alt_KFM.ini beside the template, or the kind's standard animation, unless
// Not_KFM.ini lies beside it. `line` is the line as stored (indentation and a tab in front).
// Alt_KFM.ini is read only when it lies inside the data folder, links resolved.
std::string AnimationLine(std::string line, bool standard_animation, const fs::path& data_folder,
                          const fs::path& template_folder, int kind, int row);

// CIV4ArtDefines_Unit.xml made afresh from its base with the units' art.
void BuildArtDefinesFile(StageContext& context);

}  // namespace generation
