// The page of the external components: the category selector (ComboBox5), one scroll box per
// category with a panel per loaded component, and the button that switches every component option
// off (Button10). The rows' state lives in exact::ComponentOptions; the widgets show it and
// forward the user's clicks to its rules.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <vector>

#include "exact/component_options.h"
#include "exact/component_scan.h"
#include "ui/configurator/control_registry.h"
#include "ui/configurator/pages/page.h"

namespace ui {

class ExactPage : public Page {
  Q_OBJECT

 public:
  ExactPage(ControlRegistry& controls, std::filesystem::path data_folder, QWidget* parent);

  // Scans <data>/EXACT once and builds the panels; each refused component is a warning box owned
  // by `owner`. Later calls do nothing.
  void Scan(QWidget* owner);
  bool scanned() const { return scanned_; }
  int found() const { return found_; }
  int loaded() const { return static_cast<int>(options_.components().size()); }
  const std::array<int, 4>& totals() const { return totals_; }

  exact::ComponentOptions& options() { return options_; }
  const exact::ComponentOptions& options() const { return options_; }
  // The texts in the language kind of the interface language (Russian or English).
  void ShowLanguage(bool russian);
  // The selector's category (0 to 6).
  void ShowCategory(int category);
  QComboBox* selector() const { return selector_; }
  QPushButton* switch_off_button() const { return switch_off_; }

  // The widgets of one row, as far as it has them.
  struct RowWidgets {
    QWidget* frame = nullptr;
    QCheckBox* check_box = nullptr;
    QRadioButton* radio = nullptr;
    QComboBox* list = nullptr;
    QSpinBox* editor = nullptr;
    QLabel* caption = nullptr;
    QPushButton* screenshot = nullptr;
  };
  // Builds the panels first when they are not built yet.
  const RowWidgets& row(size_t component, size_t row) {
    BuildPanels();
    return rows_[component][row];
  }
  // The panels are made when the page is first shown, not at start-up: a hundred components
  // would otherwise slow down every start.
  void BuildPanels();
  void Entered() override { BuildPanels(); }

 private:
  // The selector's items: each category's count and its caption in the page's language.
  void TitleCategories();
  void BuildPanel(size_t component);
  void BuildRow(size_t component, size_t row, QWidget* panel, QVBoxLayout* layout);
  void ShowScreenshot(size_t component, size_t row);
  // Puts the model's state into the widgets.
  void Sync();

  ControlRegistry& controls_;
  std::filesystem::path data_folder_;
  exact::ComponentOptions options_;
  QComboBox* selector_ = nullptr;
  QPushButton* switch_off_ = nullptr;
  std::array<QScrollArea*, exact::kCategoryCount> categories_{};
  std::array<QVBoxLayout*, exact::kCategoryCount> category_layouts_{};
  std::array<int, exact::kCategoryCount> per_category_{};
  std::array<int, 4> totals_{};
  std::vector<std::vector<RowWidgets>> rows_;
  std::vector<QLabel*> headers_;
  QObject* link_hover_ = nullptr;  // colours the panels' links under the pointer
  bool scanned_ = false;
  bool built_ = false;
  bool syncing_ = false;
  bool russian_ = true;
  int found_ = 0;
};

}  // namespace ui
