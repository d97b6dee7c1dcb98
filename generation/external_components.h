// Row 48: the external components' options that are on, applied to the mod after every built-in
// stage. Per option: its files (Files for copy), then its patch files (XML, then the folder of the
// chosen core library under XML Req_dll), each named after the game file it edits and its key kind.
#pragma once

#include "generation/stage_context.h"

namespace generation {

void ApplyExternalComponents(StageContext& context);

}  // namespace generation
