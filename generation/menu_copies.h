// The main-menu backgrounds and the loading screen: each of the four menus whose folder the data
// holds, with the chosen loading screen under that menu's file name, then the file that lists the
// menus.
#pragma once

#include "generation/stage_context.h"

namespace generation {

void CopyMenusAndLoadingScreens(StageContext& context);

}  // namespace generation
