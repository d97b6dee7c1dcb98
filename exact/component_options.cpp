/*
 * Holds the on-screen state of every component's option rows and applies the rules that tie rows
 * together. states_ runs parallel to components_, with one RowState per script row. A top-level
 * check box governs the rows up to the next top-level box, and any switch governs the value
 * editors up to the next switch. Dependency groups keep their checked members at the tail, and
 * checking a radio button clears the rest of its exclusive group. The click, step, switch-off and
 * Read methods change states and end in Changed; Settings, ListedCheckBoxes and Options read the
 * states out for configurations.
 */
#include "exact/component_options.h"

#include <algorithm>

#include "config/configuration_file.h"
#include "config/option_snapshot.h"

namespace exact {

// Only top-level check boxes and labels start enabled, so the rows under a box stay disabled until
// it is checked. Value editors start at their default, and a listed box starts at item 0, or -1
// when it has no items.
ComponentOptions::ComponentOptions(std::vector<Component> components)
    : components_(std::move(components)) {
  for (const Component& component : components_) {
    auto& states = states_.emplace_back(component.rows.size());
    for (size_t row = 0; row < component.rows.size(); ++row) {
      const ScriptRow& script = component.rows[row];
      RowState& state = states[row];
      state.enabled = script.kind == RowKind::kCheckBox1 || script.kind == RowKind::kLabel;
      state.position = script.default_value;
      if (script.listed) state.list_index = script.items_english.empty() ? -1 : 0;
    }
  }
}

// For the row kinds CheckBox1, Label, CheckBox2, ValueEditor1, CheckBox1 and row 0, the end is 4:
// it is the next top-level box, or the row count.
size_t ComponentOptions::EndOfTopLevel(size_t c, size_t row) const {
  const auto& rows = components_[c].rows;
  size_t end = row + 1;
  while (end < rows.size() && rows[end].kind != RowKind::kCheckBox1) ++end;
  return end;
}

// Any check box or radio button ends the range, so it holds only value editors and labels.
size_t ComponentOptions::EndOfSubOption(size_t c, size_t row) const {
  const auto& rows = components_[c].rows;
  size_t end = row + 1;
  while (end < rows.size() && !rows[end].IsSwitch()) ++end;
  return end;
}

// Enables or disables the box's own rows; a level-2 editor also needs its sub-option checked. On
// checking and unchecking alike, when no radio button in the range is checked, the first one gets
// checked.
void ComponentOptions::TopLevelClicked(size_t c, size_t row, bool checked) {
  const auto& rows = components_[c].rows;
  auto& states = states_[c];
  if (rows[row].listed) states[row].list_enabled = checked;
  const size_t end = EndOfTopLevel(c, row);
  std::optional<size_t> first_radio;
  bool radio_checked = false;
  for (size_t r = row + 1; r < end; ++r) {
    switch (rows[r].kind) {
      case RowKind::kCheckBox2:
      case RowKind::kValueEditor1:
        states[r].enabled = checked;
        break;
      case RowKind::kRadioButton:
        states[r].enabled = checked;
        if (!first_radio) first_radio = r;
        radio_checked = radio_checked || states[r].checked;
        break;
      case RowKind::kValueEditor2:
        states[r].enabled = checked && states[r].sub_option_checked;
        break;
      default:
        break;
    }
  }
  // ClickRadioButton also clears that button's group peers and calls Changed.
  if (first_radio && !radio_checked) {
    states[*first_radio].checked = true;
    ClickRadioButton(c, *first_radio, true);
  }
}

// Carries a switch's state to the level-2 editors up to the next switch. Each remembers the
// sub-option state and is enabled only when the switch is both checked and itself enabled.
void ComponentOptions::SubOptionStep(size_t c, size_t row, bool checked) {
  const auto& rows = components_[c].rows;
  auto& states = states_[c];
  const bool enabled = states[row].enabled;
  // The end is recomputed on each pass, but it stays the same because the loop changes only
  // states.
  for (size_t r = row + 1; r < EndOfSubOption(c, row); ++r) {
    if (rows[r].kind != RowKind::kValueEditor2) continue;
    states[r].enabled = checked && enabled;
    states[r].sub_option_checked = checked;
  }
}

// With `propagate`, the group rule below is applied once; the calls it makes pass false, so they
// spread no further.
void ComponentOptions::SetCheckBox(size_t c, size_t row, bool checked, bool propagate) {
  const auto& rows = components_[c].rows;
  auto& states = states_[c];
  states[row].checked = checked;
  if (rows[row].kind == RowKind::kCheckBox1) {
    TopLevelClicked(c, row, checked);
    return;
  }
  SubOptionStep(c, row, checked);
  const int group = rows[row].dependency_group;
  if (!propagate || group == 0) return;
  // The checked members of a group always form its tail: checking one checks every later one,
  // unchecking one unchecks every earlier one.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (r == row || rows[r].kind != RowKind::kCheckBox2 || rows[r].dependency_group != group) {
      continue;
    }
    // With group members at rows 2, 4 and 6, checking row 4 also checks row 6, and unchecking row
    // 4 also unchecks row 2.
    if ((checked && r > row) || (!checked && r < row)) SetCheckBox(c, r, checked, false);
  }
}

void ComponentOptions::ClickCheckBox(size_t c, size_t row, bool checked) {
  SetCheckBox(c, row, checked, true);
  Changed();
}

// Checking unchecks every other checked button of the same exclusive group and clears their
// editors. Unchecking touches only this row, and group 0 means no group.
void ComponentOptions::ClickRadioButton(size_t c, size_t row, bool checked) {
  const auto& rows = components_[c].rows;
  auto& states = states_[c];
  states[row].checked = checked;
  SubOptionStep(c, row, checked);
  const int group = rows[row].exclusive_group;
  if (checked && group != 0) {
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r == row || rows[r].kind != RowKind::kRadioButton || rows[r].exclusive_group != group ||
          !states[r].checked) {
        continue;
      }
      states[r].checked = false;
      SubOptionStep(c, r, false);
    }
  }
  Changed();
}

// Unlisted rows and out-of-range indexes are ignored, with no Changed. Otherwise the index picks
// the index-th radio button of the row's exclusive group, counted across the whole component:
// index 2 clicks the third one, whose ClickRadioButton calls Changed.
void ComponentOptions::SelectListItem(size_t c, size_t row, int index) {
  const auto& rows = components_[c].rows;
  auto& states = states_[c];
  if (!rows[row].listed || index < 0 || index >= static_cast<int>(rows[row].items_english.size())) {
    return;
  }
  states[row].list_index = index;
  const int group = rows[row].exclusive_group;
  if (group != 0) {
    int seen = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r].kind != RowKind::kRadioButton || rows[r].exclusive_group != group) continue;
      if (seen++ == index) {
        ClickRadioButton(c, r, true);
        return;
      }
    }
  }
  // Reached when the group is 0 or has no more buttons than the index.
  Changed();
}

void ComponentOptions::SetPosition(size_t c, size_t row, int position) {
  const ScriptRow& script = components_[c].rows[row];
  // A value out of range is pulled to the nearest bound: 150 in a 0 to 100 editor stores 100.
  states_[c][row].position = std::clamp(position, script.minimum, script.maximum);
  Changed();
}

void ComponentOptions::Step(size_t c, size_t row, bool up) {
  const ScriptRow& script = components_[c].rows[row];
  int& position = states_[c][row].position;
  // Stepping wraps at the bounds and is otherwise capped at them. With 0 to 10 and step 3,
  // stepping up from 9 gives 10, then 0.
  if (up) {
    position = position >= script.maximum ? script.minimum
                                          : std::min(script.maximum, position + script.step);
  } else {
    position = position <= script.minimum ? script.maximum
                                          : std::max(script.minimum, position - script.step);
  }
  Changed();
}

// Every checked check box is unchecked with propagation, so its rows and groups follow. Every
// value editor goes back to its default, and radio buttons are not unchecked here.
void ComponentOptions::SwitchAllOff() {
  for (size_t c = 0; c < components_.size(); ++c) {
    const auto& rows = components_[c].rows;
    for (size_t r = 0; r < rows.size(); ++r) {
      if ((rows[r].kind == RowKind::kCheckBox1 || rows[r].kind == RowKind::kCheckBox2) &&
          states_[c][r].checked) {
        SetCheckBox(c, r, false, true);
      }
      if (rows[r].IsValueEditor()) states_[c][r].position = rows[r].default_value;
    }
  }
  Changed();
}

bool ComponentOptions::AnyOn() const {
  for (size_t c = 0; c < components_.size(); ++c) {
    const auto& rows = components_[c].rows;
    for (size_t r = 0; r < rows.size(); ++r) {
      const RowState& state = states_[c][r];
      const bool check_box =
          rows[r].kind == RowKind::kCheckBox1 || rows[r].kind == RowKind::kCheckBox2;
      // Any enabled value editor counts as on, even at its default value.
      if (state.enabled && ((check_box && state.checked) || rows[r].IsValueEditor())) return true;
    }
  }
  return false;
}

std::vector<config::ExternalSetting> ComponentOptions::Settings() const {
  std::vector<config::ExternalSetting> settings;
  for (size_t c = 0; c < components_.size(); ++c) {
    const Component& component = components_[c];
    for (size_t r = 0; r < component.rows.size(); ++r) {
      const ScriptRow& row = component.rows[r];
      const RowState& state = states_[c][r];
      const std::string key = OptionKey(component.folder, row.id);
      // A listed box gives two entries under one key: its checked state as a switch, then its list
      // index.
      if (row.IsSwitch()) settings.push_back({key, true, state.checked ? 1 : 0});
      if (row.listed) settings.push_back({key, false, state.list_index});
      if (row.IsValueEditor()) settings.push_back({key, false, state.position});
    }
  }
  return settings;
}

// These are the listed boxes' own checked states, which the shared key cannot carry beside the
// list index; Read takes them from kListedStatesSection.
std::vector<config::ExternalSetting> ComponentOptions::ListedCheckBoxes() const {
  std::vector<config::ExternalSetting> settings;
  for (size_t c = 0; c < components_.size(); ++c) {
    const Component& component = components_[c];
    for (size_t r = 0; r < component.rows.size(); ++r) {
      if (!component.rows[r].listed) continue;
      settings.push_back(
          {OptionKey(component.folder, component.rows[r].id), true, states_[c][r].checked ? 1 : 0});
    }
  }
  return settings;
}

// Each row's saved value defaults to its current state. Rows are read in script order, so a later
// row's own value can undo what an earlier row's propagation set.
void ComponentOptions::Read(const platform::IniFile& file) {
  const std::string_view section = config::kExactSection;
  for (size_t c = 0; c < components_.size(); ++c) {
    const Component& component = components_[c];
    for (size_t r = 0; r < component.rows.size(); ++r) {
      const ScriptRow& row = component.rows[r];
      RowState& state = states_[c][r];
      const std::string key = OptionKey(component.folder, row.id);
      if (row.listed) {
        // The list's index stands under the shared key; the box's own state, when this program
        // wrote the file, in a section of its own.
        int index = static_cast<int>(file.GetInt(section, key, state.list_index));
        const int items = static_cast<int>(row.items_english.size());
        // An index outside the items becomes 0, or -1 when there are no items.
        if (index < 0 || index >= items) index = items > 0 ? 0 : -1;
        // When the shared key exists, index 0 means unchecked and any other index means checked.
        // An entry in the listed-states section overrides both.
        const bool checked = file.GetBool(kListedStatesSection, key,
                                          file.HasKey(section, key) ? index != 0 : state.checked);
        if (checked != state.checked) SetCheckBox(c, r, checked, true);
        state.list_index = index;
      } else if (row.kind == RowKind::kCheckBox1 || row.kind == RowKind::kCheckBox2) {
        const bool checked = file.GetBool(section, key, state.checked);
        if (checked != state.checked) SetCheckBox(c, r, checked, true);
      } else if (row.kind == RowKind::kRadioButton) {
        const bool checked = file.GetBool(section, key, state.checked);
        // Only a changed value is applied, so an unchanged button leaves its group as it stands.
        if (checked != state.checked) {
          state.checked = checked;
          ClickRadioButton(c, r, checked);
        }
      } else if (row.IsValueEditor()) {
        const int64_t value = file.GetInt(section, key, state.position);
        // When the maximum is below the minimum, the minimum serves as both bounds: 50 with bounds
        // 10 and 5 stores 10.
        state.position = static_cast<int>(
            std::clamp<int64_t>(value, row.minimum, std::max(row.minimum, row.maximum)));
      }
    }
  }
  Changed();
}

std::vector<config::ExternalOption> ComponentOptions::Options() const {
  std::vector<config::ExternalOption> options;
  for (size_t c = 0; c < components_.size(); ++c) {
    const Component& component = components_[c];
    for (size_t r = 0; r < component.rows.size(); ++r) {
      const ScriptRow& row = component.rows[r];
      // Each switch and value editor gives one option and labels give none; every option carries
      // the checked, position and enabled states whatever its kind.
      if (!row.IsSwitch() && !row.IsValueEditor()) continue;
      const RowState& state = states_[c][r];
      options.push_back({component.folder, row.id, row.IsValueEditor(), state.checked,
                         state.position, state.enabled});
    }
  }
  return options;
}

std::vector<std::string> ComponentOptions::Components() const {
  std::vector<std::string> folders;
  for (const Component& component : components_) folders.push_back(component.folder);
  return folders;
}

}  // namespace exact
