// Stage conditions over groups of options, derived from the group column of the option table.
#pragma once

#include "config/option_snapshot.h"

namespace generation {

// A game rule applied by patch files differs from the game's standard.
bool RuleOptionsChanged(const config::OptionSnapshot& options);
// The difficulty levels and speeds differ from the game's: a level off or a new speed on.
bool SpeedsChanged(const config::OptionSnapshot& options);
// How many of the removable levels and the new speeds are checked.
int CheckedLevelsAndSpeeds(const config::OptionSnapshot& options);

}  // namespace generation
