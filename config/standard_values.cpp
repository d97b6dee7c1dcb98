// The standard-values buttons, the consistency check of the game rules, the initial state of the
// controls and the DLL page's enabling rules.
#include <stdexcept>
#include <string>

#include "config/dll_game_version.h"
#include "config/option_keys.h"
#include "config/option_rules.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace config {
namespace {

// The order in which the consistency check clamps the counters' texts.
namespace keys = option_keys;
// These counters are clamped in this order. Each key must be a catalogue counter, because
// CheckOtherSet dereferences FindOption without a check.
constexpr int kClampOrder[] = {
    keys::kFortAirCapacity,
    keys::kStormProbability,
    keys::kSdiInterceptPercent,
    keys::kTacticalNukeEvasionPercent,
    keys::kCruiseMissileEvasionPercent,
    keys::kNationalWondersPerCity,
    keys::kAnimalMaxExperience,
    keys::kBarbarianMaxExperience,
    keys::kExperienceAfterUpgrade,
    keys::kRandomEventProbability,
    keys::kDominationPopulationPercent,
    keys::kDominationLandPercent,
    keys::kMinCityDistance,
    keys::kCityAirCapacity,
    keys::kVoteCandidates,
    keys::kVassalRevoltPopulationPercent,
    keys::kVassalRevoltLandPercent,
    keys::kJungleGrowth,
    keys::kForestGrowth,
    keys::kMaxAirDamagePercent,
    keys::kSiegeCollateralReductionPercent,
    keys::kMountedPenaltyPercent,
};

// Sets a counter's position and its text.
void WriteCounter(OptionControls& controls, const OptionInfo& counter, int value) {
  // The position and the text are both written, because PageAtStandard compares the text, not the
  // position.
  controls.SetPosition(counter.control, value);
  controls.SetText(counter.counter.edit, std::to_string(value));
}

bool HasStandard(const OptionInfo& option, std::string_view page) {
  // Only options on the given page with a standard value take part in the page's standard checks
  // and resets.
  return option.page == page && option.standard.has_value();
}

}  // namespace

void OptionRules::CheckOtherSet() {
  errors::Guarded("01.021-01", [&] {
    // A clamped text is set without running the check again: this check goes on with the rest.
    for (int key : kClampOrder) {
      // An empty text is left as it is, since there is no number to clamp.
      const OptionInfo& option = *FindOption(key);
      const std::string text = controls_.Text(option.counter.edit);
      if (text.empty()) continue;
      const auto value = platform::ParseInt64(text);
      // A non-numeric text throws out of the guarded lambda, so the counters after it stay
      // unclamped and the button stays as it was.
      if (!value) throw std::invalid_argument("counter text is not a number: " + text);
      // A counter with, say, clamp_max 100 and text "150" is rewritten to 100 in both the text and
      // the arrows; values in range keep their text unchanged.
      if (*value > option.counter.clamp_max) {
        WriteCounter(controls_, option, option.counter.clamp_max);
      } else if (*value < option.counter.clamp_min) {
        WriteCounter(controls_, option, option.counter.clamp_min);
      }
    }
    controls_.SetEnabled(kOtherStandardButton, !PageAtStandard("Other"));
  });
}

void OptionRules::SetCounter(const OptionInfo& counter, int value) {
  const std::string text = std::to_string(value);
  // The text is compared before the write; the check runs only if the new text differs, so writing
  // the same value again does not re-run it.
  const bool changed = controls_.Text(counter.counter.edit) != text;
  WriteCounter(controls_, counter, value);
  if (changed) CheckOtherSet();
}

bool OptionRules::PageAtStandard(std::string_view page) const {
  // A page with no standard options counts as standard; list options are never compared.
  for (const OptionInfo& option : Options()) {
    if (!HasStandard(option, page)) continue;
    if (option.kind == OptionKind::kCheckBox) {
      // A standard of 0 means unchecked, and any other value means checked.
      if (controls_.IsChecked(option.control) != (*option.standard != 0)) return false;
    } else if (option.kind == OptionKind::kCounter) {
      // The typed text counts, not the arrows' position: "075" is not the standard "75".
      if (controls_.Text(option.counter.edit) != std::to_string(*option.standard)) return false;
    }
  }
  return true;
}

void OptionRules::DecidePageButton(std::string_view button, std::string_view page) {
  controls_.SetEnabled(button, !PageAtStandard(page));
}

void OptionRules::SetPageStandard(std::string_view button, std::string_view page) {
  for (const OptionInfo& option : Options()) {
    if (!HasStandard(option, page)) continue;
    if (option.kind == OptionKind::kCheckBox) {
      // Only check boxes and counters are reset; lists keep their selection.
      SetCheckBox(option.control, *option.standard != 0);
    } else if (option.kind == OptionKind::kCounter) {
      SetCounter(option, *option.standard);
    }
  }
  // Disabled last. A counter write inside the loop may run CheckOtherSet, which can enable the
  // Other button again before all values are reset.
  controls_.SetEnabled(button, false);
}

void OptionRules::ButtonPressed(std::string_view name) {
  // Button names are compared without case, and an unknown name does nothing.
  if (platform::EqualsNoCase(name, kOtherStandardButton)) {
    errors::Guarded("01.031-01", [&] { SetPageStandard(kOtherStandardButton, "Other"); });
  } else if (platform::EqualsNoCase(name, kMmenuStandardButton)) {
    errors::Guarded("01.032-01", [&] { SetPageStandard(kMmenuStandardButton, "MMenu"); });
  } else if (platform::EqualsNoCase(name, kSpeedStandardButton)) {
    errors::Guarded("01.033-01", [&] { SetPageStandard(kSpeedStandardButton, "Speed"); });
  } else if (platform::EqualsNoCase(name, kLinesStandardButton)) {
    errors::Guarded("01.034-01", [&] { SetStandardLines(); });
  }
}

void OptionRules::SetStandardLines() {
  for (const LineItemInfo& item : LineItems()) {
    // Headings are skipped and keep whatever check state they have.
    if (!item.heading()) controls_.SetItemChecked(kLinesList, item.item, item.standard);
  }
  controls_.SetEnabled(kLinesStandardButton, false);
}

void OptionRules::DecideLinesButton() {
  bool standard = true;
  for (const LineItemInfo& item : LineItems()) {
    // A single differing non-heading item is enough to enable the button.
    if (!item.heading() && controls_.IsItemChecked(kLinesList, item.item) != item.standard) {
      standard = false;
    }
  }
  controls_.SetEnabled(kLinesStandardButton, !standard);
}

void OptionRules::LinesClicked() {
  errors::Guarded("01.030-01", [&] { DecideLinesButton(); });
}

void OptionRules::InitialiseControls() {
  errors::Guarded("01.041-01", [&] {
    for (const OptionInfo& option : Options()) {
      switch (option.kind) {
        case OptionKind::kCheckBox:
          // A nonzero initial value means checked.
          controls_.SetChecked(option.control, option.initial != 0);
          break;
        case OptionKind::kCounter:
          controls_.SetPosition(option.control, option.initial);
          controls_.SetText(option.counter.edit, std::to_string(option.initial));
          break;
        case OptionKind::kList:
          controls_.SetItemIndex(option.control, option.initial);
          break;
      }
      // Every option control gets its initial enabled state after its value is written.
      controls_.SetEnabled(option.control, option.initially_enabled);
    }
    for (const FixedLevelInfo& level : FixedLevels()) {
      // Fixed difficulty levels are always checked and can never be changed by the user.
      controls_.SetChecked(level.control, true);
      controls_.SetEnabled(level.control, false);
    }
    // Every button starts disabled; the lines button is then handled by the standard-lines reset
    // below.
    for (const ButtonInfo& button : Buttons()) controls_.SetEnabled(button.name, false);
    // Goes through ButtonPressed, so the standard lines are applied and the lines button is
    // disabled under that button's own guard code.
    ButtonPressed(kLinesStandardButton);
    controls_.ShowPage(kDllPages, kDllDisabledPage);
  });
}

bool CivilizationLibrariesPresent(const std::filesystem::path& data_folder) {
  // All three libraries must exist; a missing one, or a path that ResolveInside rejects, gives
  // false.
  for (const char* count : {"32", "22", "18"}) {
    const auto library = platform::ResolveInside(
        data_folder,
        std::string("DLL Components\\RevolutionDCM\\Alt_dll\\CvGameCoreDLL_") + count + ".dll");
    if (!library || !platform::IsFile(*library)) return false;
  }
  return true;
}

void OptionRules::DllPageEntered(bool civilization_libraries_present) {
  errors::Guarded("01.035-01", [&] {
    const std::string_view list = FindOption(keys::kCivilizationCount)->control;
    controls_.SetEnabled(list, civilization_libraries_present);
    // Without the libraries the list falls back to its first item and cannot be changed.
    if (!civilization_libraries_present) controls_.SetItemIndex(list, 0);
  });
}

void OptionRules::GameVersionCheck(const std::optional<std::string>& version) {
  errors::Guarded("01.001-02", [&] {
    const std::string_view dll = FindOption(keys::kDllComponent)->control;
    // A missing version is handled like a wrong one.
    if (version && *version == kDllGameVersion) {
      // The disabled page is shown only when the box was disabled before, so a repeat check with
      // the right version leaves the page as it is.
      if (!controls_.IsEnabled(dll)) {
        controls_.ShowPage(kDllPages, kDllDisabledPage);
        controls_.SetEnabled(dll, true);
      }
      return;
    }
    // Cleared first: its rule shows the "Disabled" page, which must not hide the page that says
    // why the component is unavailable.
    SetCheckBox(dll, false);
    // Shown before the box is disabled, and after the clearing rule has shown its page.
    controls_.ShowPage(kDllPages, kWrongGameVersionPage);
    controls_.SetEnabled(dll, false);
  });
}

}  // namespace config
