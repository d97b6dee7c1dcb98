// The option controls of a window as the features see them: config::OptionControls over the
// window's registry of named widgets.
#pragma once

#include <functional>

#include "config/option_controls.h"
#include "ui/configurator/control_registry.h"

namespace ui {

// Nothing is cached: each call looks its name up in the registry again, so widgets registered
// later are found too.
class WindowControls : public config::OptionControls {
 public:
  // registry_ is a reference, so the window's registry must outlive this object.
  explicit WindowControls(const ControlRegistry& registry) : registry_(registry) {}

  // True for any registered widget, of any kind.
  bool Exists(std::string_view name) const override;
  bool IsEnabled(std::string_view name) const override;
  void SetEnabled(std::string_view name, bool enabled) override;
  bool IsCheckBox(std::string_view name) const override;
  bool IsChecked(std::string_view name) const override;
  void SetChecked(std::string_view name, bool checked) override;
  // Position, Text and their setters accept either the counter's name or the name of one of its
  // parts.
  int Position(std::string_view up_down) const override;
  void SetPosition(std::string_view up_down, int position) override;
  std::string Text(std::string_view edit) const override;
  void SetText(std::string_view edit, std::string_view text) override;
  int ItemIndex(std::string_view list) const override;
  void SetItemIndex(std::string_view list, int index) override;
  int ItemCount(std::string_view list) const override;
  std::string ItemText(std::string_view list, int index) const override;
  bool IsItemChecked(std::string_view check_list, int item) const override;
  void SetItemChecked(std::string_view check_list, int item, bool checked) override;
  int RowCount(std::string_view grid) const override;
  std::string RowKey(std::string_view grid, int row) const override;
  std::string RowValue(std::string_view grid, int row) const override;
  void SetRowValue(std::string_view grid, int row, std::string_view value) override;
  int PageIndex(std::string_view page_control) const override;
  void ShowPage(std::string_view page_control, int index) override;
  // Null until set_external is called; the pointer is not owned here.
  const config::ExternalSettings* external_settings() const override { return external_; }
  config::ExternalSettings* external_settings() override { return external_; }
  // The external components' options (the component page's).
  void set_external(config::ExternalSettings* external) { external_ = external; }

 private:
  const ControlRegistry& registry_;
  config::ExternalSettings* external_ = nullptr;
};

// The label that belongs to a control and is enabled and disabled with it.
void SetBuddyLabel(QWidget* control, QWidget* label);

}  // namespace ui
