#include "generation/packs.h"

#include "generation/dll_components.h"
#include "generation/pack_tables.h"
#include "generation/rule_edits.h"

namespace generation {
namespace {

// Each patch reports its own failure and the pack goes on; a copy that cannot write ends the run.
void Run(StageContext& c, const CopyPlan& plan) { RunCopyPlan(c, plan); }

}  // namespace

void AddEarlyUnits(StageContext& c) { Run(c, EarlyUnitsPlan(c.options())); }

void AddAdditionalCivilizations(StageContext& c) {
  Run(c, AdditionalCivilizationsArtPlan(c.options()));
  // The flags chosen for the added civilizations, on the art definitions the pack just added.
  EditAddedCivFlags(c);
  Run(c, AdditionalCivilizationsPlan(c.options()));
}

void AddImprovedUnits(StageContext& c) { Run(c, ImprovedUnitsPlan(c.options())); }
void AddCityStyles(StageContext& c) { Run(c, CityStylesPlan(c.options())); }
void AddAdditionalResources(StageContext& c) { Run(c, AdditionalResourcesPlan(c.options())); }

}  // namespace generation
