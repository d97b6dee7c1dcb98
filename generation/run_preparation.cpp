/*
 * Fills standard texts into empty number fields of the option controls before a run and, when
 * atomic bombers were found, sets their grid entries to "{None}".
 */
#include "generation/run_preparation.h"

#include <string>
#include <utility>

#include "config/option_catalogue.h"
#include "config/option_keys.h"

namespace generation {

namespace keys = config::option_keys;

void PrepareControlsForRun(config::OptionControls& controls, bool atomic_bombers_found) {
  const std::pair<int, const char*> kStandardTexts[] = {
      {keys::kSdiInterceptPercent, "75"},
      {keys::kTacticalNukeEvasionPercent, "50"},
      {keys::kCruiseMissileEvasionPercent, "100"},
      {keys::kFortAirCapacity, "4"},
      {keys::kStormProbability, "100"},
      {keys::kMountedPenaltyPercent, "10"},
      {keys::kNationalWondersPerCity, "2"},
      {keys::kAnimalMaxExperience, "5"},
      {keys::kBarbarianMaxExperience, "10"},
      {keys::kExperienceAfterUpgrade, "10"},
      {keys::kRandomEventProbability, "100"},
  };
  for (const auto& [key, text] : kStandardTexts) {
    const std::string_view edit = config::FindOption(key)->counter.edit;
    // Only empty fields are filled, so a value the user typed stays. The "75" given here for the
    // interception percent is the value stage 7 treats as unchanged.
    if (controls.Text(edit).empty()) controls.SetText(edit, text);
  }
  if (!atomic_bombers_found) return;
  const std::string grid = "ValueListEditor3";
  for (const char* bomber : {"AV_Atom_Bomber", "AV_Atom_Jet_Bomber", "AV_Atom_Stealth_Bomber"}) {
    for (int row = 1; row <= controls.RowCount(grid); ++row) {
      // Every row whose key matches is set, so duplicate keys are all changed; rows are counted
      // from 1.
      if (controls.RowKey(grid, row) == bomber) controls.SetRowValue(grid, row, "{None}");
    }
  }
}

}  // namespace generation
