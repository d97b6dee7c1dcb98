// What the unit and civilization packs put into the mod: early units, ships, pirate ships and
// medics; the additional civilizations; the improved marines, paratroopers and saboteurs; the city
// styles and city layout; the additional resources. Each pack is its component folder copied into
// the mod and its patch files applied to the game's files, adapted to the core library, the art
// styles and the new units chosen. The lists are data, in the order they run; packs.h runs them.
#pragma once

#include "config/option_snapshot.h"
#include "generation/dll_component_tables.h"

namespace generation {

CopyPlan EarlyUnitsPlan(const config::OptionSnapshot& o);
// The additional civilizations in two parts: the flag edit of the civilization art definitions
// falls between them.
CopyPlan AdditionalCivilizationsArtPlan(const config::OptionSnapshot& o);
CopyPlan AdditionalCivilizationsPlan(const config::OptionSnapshot& o);
CopyPlan ImprovedUnitsPlan(const config::OptionSnapshot& o);
CopyPlan CityStylesPlan(const config::OptionSnapshot& o);
CopyPlan AdditionalResourcesPlan(const config::OptionSnapshot& o);

// A new unit of the air, sea or land grid is chosen (its value is not "{None}").
bool NewUnitChosen(const config::OptionSnapshot& o, std::string_view identifier);

}  // namespace generation
