// The step that makes the mod's unit file afresh from its base: the rule edits of the step, the
// upgrade paths of the game's units (a fixed decision list over the lines-of-development choices
// and the new units added), the early art tags of the replaceable standard units and the records
// of the new units; then the unit-class file with the new units' classes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/option_snapshot.h"
#include "generation/stage_context.h"
#include "xmlengine/document.h"
#include "xmlengine/key_index.h"
#include "xmlengine/record_edit.h"

namespace generation {

// The new units that take part in the run, by identifier ("Navy_Cruiser"), with their bare class
// names as their templates write them ("UNITCLASS_CRUISER").
using AddedUnits = std::map<std::string, std::string>;

// One edit of the unit file: a line edit, or the removal of every upgrade of the first record the
// key selects (its whole upgrade container becomes the empty element).
struct UnitFileEdit {
  xmlengine::LineEdit line;
  bool clear_upgrades = false;
};

// The decision list: what the lines-of-development items and the new units ask of the game's
// units, in order.
std::vector<UnitFileEdit> UpgradeDecisions(const config::OptionSnapshot& options,
                                           const AddedUnits& added);
// The early art tags of the standard units whose models can be replaced.
std::vector<UnitFileEdit> EarlyArtTagEdits();

xmlengine::LineEditResult ApplyUnitFileEdit(xmlengine::Document& document,
                                            xmlengine::KeyIndex& index, const UnitFileEdit& edit);

// Stage row 2: CIV4UnitInfos.xml, then CIV4UnitClassInfos.xml. Sets the new-technology marks.
void BuildUnitFiles(StageContext& context);

}  // namespace generation
