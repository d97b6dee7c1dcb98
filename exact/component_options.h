// The state of the loaded components' option rows and the rules between them: a top-level check
// box enables its rows, a sub-option enables its value editor, dependency groups check and uncheck
// in a chain, radio buttons form exclusive groups (also shown as a drop-down list), value editors
// keep to their range, and one command switches every option off. The component page shows this
// state and forwards the user's clicks; configuration files, the report and the snapshot read it
// through config::ExternalSettings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/configuration_file.h"
#include "config/external_settings.h"
#include "exact/component.h"

namespace exact {

// The section beside "Settings of EXACT" that keeps a listed check box's own state apart from its
// list's index (they share one key there). Files without it read as before.
inline constexpr std::string_view kListedStatesSection = config::kExactListedSection;

struct RowState {
  bool checked = false;
  bool enabled = false;
  int position = 0;     // value editors
  int list_index = -1;  // a listed top-level check box
  bool list_enabled = false;
  bool sub_option_checked = false;  // a second-level value editor remembers its owner's state
};

class ComponentOptions : public config::ExternalSettings {
 public:
  ComponentOptions() = default;
  explicit ComponentOptions(std::vector<Component> components);

  const std::vector<Component>& components() const { return components_; }
  const RowState& state(size_t component, size_t row) const { return states_[component][row]; }

  // What the user does, by component and row; each runs the rules that follow from it.
  void ClickCheckBox(size_t component, size_t row, bool checked);
  void ClickRadioButton(size_t component, size_t row, bool checked);
  void SelectListItem(size_t component, size_t row, int index);
  // A value editor's new value, kept inside its range.
  void SetPosition(size_t component, size_t row, int position);
  // The arrows: one step up or down, wrapping around at the ends.
  void Step(size_t component, size_t row, bool up);
  // Every check box off (with their rules), every value editor at its default.
  void SwitchAllOff();
  // Some check box is enabled and checked, or some value editor enabled: the switch-all-off
  // button is enabled.
  bool AnyOn() const;

  // Called after every change of state, for the view.
  void set_on_change(std::function<void()> on_change) { on_change_ = std::move(on_change); }

  // config::ExternalSettings
  std::vector<config::ExternalSetting> Settings() const override;
  std::vector<config::ExternalSetting> ListedCheckBoxes() const override;
  void Read(const platform::IniFile& file) override;
  std::vector<config::ExternalOption> Options() const override;
  std::vector<std::string> Components() const override;

 private:
  // The rows a top-level check box or a sub-option governs: [row + 1, end).
  size_t EndOfTopLevel(size_t component, size_t row) const;
  size_t EndOfSubOption(size_t component, size_t row) const;
  void TopLevelClicked(size_t component, size_t row, bool checked);
  void SubOptionStep(size_t component, size_t row, bool checked);
  void SetCheckBox(size_t component, size_t row, bool checked, bool propagate);
  void Changed() {
    if (on_change_) on_change_();
  }

  std::vector<Component> components_;
  std::vector<std::vector<RowState>> states_;
  std::function<void()> on_change_;
};

}  // namespace exact
