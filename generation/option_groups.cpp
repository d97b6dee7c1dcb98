/*
 * Answers stage conditions by scanning the whole option catalogue and testing each option by its
 * group, read against the run's option snapshot.
 */
#include "generation/option_groups.h"

#include "config/option_catalogue.h"

namespace generation {

using config::OptionGroup;
using config::OptionInfo;

bool RuleOptionsChanged(const config::OptionSnapshot& options) {
  for (const OptionInfo& option : config::Options()) {
    if (option.group == OptionGroup::kPatchedRule &&
        options.Value(option.key) != option.standard.value_or(0)) {
      return true;
    }
  }
  return false;
}

bool SpeedsChanged(const config::OptionSnapshot& options) {
  for (const OptionInfo& option : config::Options()) {
    // Returns at the first level that is unchecked or the first new speed that is checked.
    if (option.group == OptionGroup::kDifficultyLevel && !options.Checked(option.key)) return true;
    if (option.group == OptionGroup::kNewSpeed && options.Checked(option.key)) return true;
  }
  return false;
}

int CheckedLevelsAndSpeeds(const config::OptionSnapshot& options) {
  int checked = 0;
  for (const OptionInfo& option : config::Options()) {
    // Levels and new speeds are counted together, so two levels and one speed give 3.
    if ((option.group == OptionGroup::kDifficultyLevel || option.group == OptionGroup::kNewSpeed) &&
        options.Checked(option.key)) {
      ++checked;
    }
  }
  return checked;
}

}  // namespace generation
