// The stages of the DLL components, the additional maps and scenarios, the larger map sizes and the
// image and music packs: they copy ready files of the data folder into the mod (the lists in
// dll_component_tables.h), a few of them before the rule edits so that those edit the component's
// own files.
#pragma once

#include "generation/dll_component_tables.h"
#include "generation/stage_context.h"

namespace generation {

// Runs the steps in order. Copies into the game settings folder wait until the new mod is in
// place (in a dry run they are only listed).
void RunCopyPlan(StageContext& context, const CopyPlan& plan);

void CopyDllBaseFiles(StageContext& context);
// Jungle chopping when chosen (it picks the component's base itself), else the component's build
// actions.
void BuildOrCopyBuildFiles(StageContext& context);
// The domination edit when the percentages differ from the standard, else the component's file.
void BuildOrCopyVictoryFile(StageContext& context);
// The growth edit when the rates differ from the standard, else the component's file.
void BuildOrCopyFeatureFile(StageContext& context);
void CopyImagePacks(StageContext& context);
void CopyMapsAndScenarios(StageContext& context);
void CopyDllComponentFiles(StageContext& context);
void CopyMapSizes(StageContext& context);
void ApplyCommanderPatches(StageContext& context);

}  // namespace generation
