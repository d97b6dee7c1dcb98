// The stages that edit the game's rule files by option: each takes its file from the set of open
// game files (made anew from its base, or the mod's copy edited), applies its line edits and lists
// every edit that found nothing to change in the run's report.
#pragma once

#include "generation/rule_edit_tables.h"
#include "generation/stage_context.h"

namespace generation {

// Runs one plan under its location code; false when its file could not be read.
bool RunRuleFilePlan(StageContext& context, const RuleFilePlan& plan);

// Technologies for the new aircraft, buildings for the early gunship and the nuclear plant.
void BuildTechAndBuildingFiles(StageContext& context);
void BuildProjectFile(StageContext& context);      // strategic defence interception
void BuildImprovementFile(StageContext& context);  // gold from city ruins
void BuildHandicapFile(StageContext& context);     // barbarian cities
void BuildProcessFile(StageContext& context);      // espionage and development processes
void BuildBuildInfosFile(StageContext& context);   // hammers from clearing jungle
void BuildVictoryFile(StageContext& context);      // domination victory
void BuildFeatureFile(StageContext& context);      // jungle and forest growth
void BuildCivArtFile(StageContext& context);       // flags of the civilizations

// The editing steps, for the rows that call them.
void EditMountedCityPenalty(StageContext& context);
void EditAirCombatLimit(StageContext& context);
void EditCannonInterception(StageContext& context);
void EditWorkboatReveal(StageContext& context);
void EditSubmarineTargets(StageContext& context);
void EditSiegeCollateral(StageContext& context);
void EditWonderFreeBuilding(StageContext& context, Wonder wonder);
void EditStormGrowth(StageContext& context);
void EditFutureTechPrereqs(StageContext& context);
void EditAddedCivFlags(StageContext& context);
// Ranged bombardment (RevolutionDCM), helicopters over sea and hills, forest planting and
// stability (Evolution of War) in the unit file.
void EditUnitFileLate(StageContext& context);
// The rule edits inside the unit-file step, on the unit file it has open.
void EditUnitFileStep(StageContext& context);
void AddFutureUpgrade(StageContext& context, std::string_view record_key,
                      std::string_view upgrade_class);

}  // namespace generation
