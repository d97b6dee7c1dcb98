/*
 * Captures the window's option state as an OptionSnapshot, either from live OptionControls through
 * TakeSnapshot or from the catalogue's initial values through Builder::InitialState. The Builder
 * fills maps of check boxes, lists and grids, keyed by lower-cased control names, together with
 * option values keyed by option key, a vector of line items and the external settings. A later
 * builder call for the same name or key overwrites the earlier one. The snapshot's lookups ignore
 * case in names and return neutral results for missing entries: kAbsent, 0, empty rows, nullopt,
 * nullptr or an empty string.
 */
#include "config/option_snapshot.h"

#include <algorithm>

#include "config/option_catalogue.h"
#include "platform/text.h"

namespace config {
namespace {

// Grid returns a reference, so an unknown grid needs a lasting empty vector to point at.
const std::vector<GridRow> kNoRows;

}  // namespace

CheckBoxState OptionSnapshot::CheckBox(std::string_view name) const {
  const auto box = boxes_.find(platform::AsciiLower(name));
  if (box == boxes_.end()) return CheckBoxState::kAbsent;
  if (!box->second.is_check_box) return CheckBoxState::kNotCheckBox;
  // A checked but disabled box reads as kOff, so the fixed difficulty levels of InitialState are
  // off here.
  return box->second.checked && box->second.enabled ? CheckBoxState::kOn : CheckBoxState::kOff;
}

std::optional<OptionValue> OptionSnapshot::Option(int key) const {
  const auto option = options_.find(key);
  if (option == options_.end()) return std::nullopt;
  return option->second;
}

// A missing key also gives 0, which cannot be told apart from a stored 0; Option tells the two
// apart.
int OptionSnapshot::Value(int key) const {
  const auto option = options_.find(key);
  return option == options_.end() ? 0 : option->second.value;
}

const std::vector<GridRow>& OptionSnapshot::Grid(std::string_view grid) const {
  const auto rows = grids_.find(platform::AsciiLower(grid));
  return rows == grids_.end() ? kNoRows : rows->second;
}

std::optional<std::string> OptionSnapshot::GridValue(std::string_view grid,
                                                     std::string_view identifier) const {
  for (const GridRow& row : Grid(grid)) {
    // The first matching row wins, and a later row with the same identifier is never returned.
    if (platform::EqualsNoCase(row.identifier, identifier)) return row.value;
  }
  return std::nullopt;
}

// A negative or out-of-range item reads as unchecked.
bool OptionSnapshot::LineItem(int item) const {
  return item >= 0 && static_cast<size_t>(item) < line_items_.size() && line_items_[item];
}

const ListState* OptionSnapshot::List(std::string_view name) const {
  const auto list = lists_.find(platform::AsciiLower(name));
  return list == lists_.end() ? nullptr : &list->second;
}

std::string OptionSnapshot::SelectedText(std::string_view list) const {
  const ListState* state = List(list);
  // An empty string covers a missing list, no selection (a negative index) and an index past the
  // stored items alike.
  if (!state || state->index < 0 || static_cast<size_t>(state->index) >= state->items.size()) {
    return {};
  }
  return state->items[state->index];
}

bool OptionSnapshot::IsRussian() const {
  return interface_language_ == "Russian" || interface_language_ == "Russkii";
}

OptionSnapshot::Builder OptionSnapshot::Builder::InitialState() {
  Builder builder;
  for (const OptionInfo& option : Options()) {
    if (option.kind == OptionKind::kList) {
      std::vector<std::string> items;
      // Items pass through platform::Ansi here, and TakeSnapshot stores them as ItemText returns
      // them.
      for (std::string_view item : ListItems(option.key)) items.push_back(platform::Ansi(item));
      builder.List(option.control, option.initial, std::move(items), option.initially_enabled);
    } else {
      builder.Option(option.key, option.initial, option.initially_enabled);
    }
  }
  for (const FixedLevelInfo& level : FixedLevels()) builder.CheckBox(level.control, true, false);
  for (const LineItemInfo& item : LineItems()) builder.LineItem(item.item, item.standard);
  return builder;
}

// The value is also mirrored by catalogue kind. A check box is checked when the value is nonzero,
// a counter marks both its control and its edit as non-check-box, and a list changes only the
// index and enabling while keeping its items. An uncatalogued key lives only in options_.
OptionSnapshot::Builder& OptionSnapshot::Builder::Option(int key, int value, bool enabled) {
  snapshot_.options_[key] = OptionValue{value, enabled};
  if (const OptionInfo* option = FindOption(key)) {
    if (option->kind == OptionKind::kCheckBox) {
      CheckBox(option->control, value != 0, enabled);
    } else {
      NotCheckBox(option->control);
      if (option->kind == OptionKind::kCounter) NotCheckBox(option->counter.edit);
      if (option->kind == OptionKind::kList) {
        ListState& list = snapshot_.lists_[platform::AsciiLower(option->control)];
        list.index = value;
        list.enabled = enabled;
      }
    }
  }
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::CheckBox(std::string_view name, bool checked,
                                                           bool enabled) {
  snapshot_.boxes_[platform::AsciiLower(name)] = Box{true, checked, enabled};
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::NotCheckBox(std::string_view name) {
  snapshot_.boxes_[platform::AsciiLower(name)] = Box{false, false, false};
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::GridRow(std::string_view grid,
                                                          std::string_view identifier,
                                                          std::string_view value) {
  snapshot_.grids_[platform::AsciiLower(grid)].push_back(
      config::GridRow{std::string(identifier), std::string(value)});
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::LineItem(int item, bool checked) {
  if (item < 0) return *this;
  if (snapshot_.line_items_.size() <= static_cast<size_t>(item)) {
    // The vector grows with false: item 5 in an empty vector gives size 6, with items 0 to 4
    // unchecked.
    snapshot_.line_items_.resize(item + 1, false);
  }
  snapshot_.line_items_[item] = checked;
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::List(std::string_view name, int index,
                                                       std::vector<std::string> items,
                                                       bool enabled) {
  // The whole list state is replaced, and a catalogued list's option value is mirrored as well,
  // the reverse of Option's list branch.
  snapshot_.lists_[platform::AsciiLower(name)] = ListState{index, std::move(items), enabled};
  NotCheckBox(name);
  if (const OptionInfo* option = FindOptionByControl(name)) {
    snapshot_.options_[option->key] = OptionValue{index, enabled};
  }
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::Language(std::string_view language) {
  snapshot_.interface_language_ = std::string(language);
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::External(ExternalOption option) {
  ExternalComponent(option.component);
  snapshot_.external_.push_back(std::move(option));
  return *this;
}

OptionSnapshot::Builder& OptionSnapshot::Builder::ExternalComponent(std::string_view folder) {
  auto& components = snapshot_.external_components_;
  // The folder is compared exactly, with case counting. Folders keep the order of their first
  // appearance.
  if (std::find(components.begin(), components.end(), folder) == components.end()) {
    components.emplace_back(folder);
  }
  return *this;
}

bool OptionSnapshot::AnyExternalOptionOn() const {
  return std::any_of(external_.begin(), external_.end(),
                     [](const ExternalOption& option) { return option.on(); });
}

OptionSnapshot TakeSnapshot(const OptionControls& controls, std::string_view interface_language,
                            std::span<const std::string_view> extra_controls) {
  OptionSnapshot::Builder builder;
  builder.Language(interface_language);
  // A missing control is skipped. A present control that is not a check box is recorded so that
  // CheckBox reports kNotCheckBox rather than kAbsent.
  auto any_control = [&](std::string_view name) {
    if (!controls.Exists(name)) return;
    if (controls.IsCheckBox(name)) {
      builder.CheckBox(name, controls.IsChecked(name), controls.IsEnabled(name));
    } else {
      builder.NotCheckBox(name);
    }
  };
  for (const OptionInfo& option : Options()) {
    if (!controls.Exists(option.control)) continue;
    switch (option.kind) {
      case OptionKind::kCheckBox:
        if (controls.IsCheckBox(option.control)) {
          builder.Option(option.key, controls.IsChecked(option.control) ? 1 : 0,
                         controls.IsEnabled(option.control));
        } else {
          // Such an option gets no options_ entry, so Option(key) yields nullopt.
          builder.NotCheckBox(option.control);
        }
        break;
      case OptionKind::kCounter:
        builder.Option(option.key, controls.Position(option.control),
                       controls.IsEnabled(option.control));
        break;
      case OptionKind::kList: {
        std::vector<std::string> items;
        const int count = controls.ItemCount(option.control);
        for (int item = 0; item < count; ++item)
          items.push_back(controls.ItemText(option.control, item));
        builder.List(option.control, controls.ItemIndex(option.control), std::move(items),
                     controls.IsEnabled(option.control));
        break;
      }
    }
  }
  for (const FixedLevelInfo& level : FixedLevels()) any_control(level.control);
  for (const ButtonInfo& button : Buttons()) any_control(button.name);
  any_control(kDllPages);
  if (controls.Exists(kLinesList)) {
    builder.NotCheckBox(kLinesList);
    for (const LineItemInfo& item : LineItems()) {
      builder.LineItem(item.item, controls.IsItemChecked(kLinesList, item.item));
    }
  }
  if (const ExternalSettings* external = controls.external_settings()) {
    for (const std::string& folder : external->Components()) builder.ExternalComponent(folder);
    for (ExternalOption& option : external->Options()) builder.External(std::move(option));
  }
  for (const GridInfo& grid : Grids()) {
    if (!controls.Exists(grid.grid)) continue;
    builder.NotCheckBox(grid.grid);
    const int rows = controls.RowCount(grid.grid);
    // Rows are read from 1 to RowCount inclusive; row 0 is not read.
    for (int row = 1; row <= rows; ++row) {
      builder.GridRow(grid.grid, controls.RowKey(grid.grid, row),
                      controls.RowValue(grid.grid, row));
    }
  }
  // The extra controls come last, so they overwrite any earlier entry under the same name.
  for (std::string_view name : extra_controls) any_control(name);
  return builder.Build();
}

}  // namespace config
