// The unit information window TForm2: the statistics and the long description of a new unit,
// from the unit's InfoBigEng.txt / InfoBigRus.txt. Opened modally from the new-unit page.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <array>
#include <filesystem>

#include "ui/configurator/control_registry.h"

namespace ui {

class UnitInfoWindow : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 362;
  static constexpr int kClientHeight = 338;

  UnitInfoWindow(std::filesystem::path info_file, QWidget* owner);

  const ControlRegistry& controls() const { return controls_; }
  // Fills the labels and the description from the file (done at the first show). A missing or
  // short file leaves what could not be filled as it was and is reported as an error.
  void Fill();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::filesystem::path info_file_;
  ControlRegistry controls_;
  std::array<QLabel*, 4> statistics_{};
  QPlainTextEdit* description_ = nullptr;
  bool filled_ = false;
};

}  // namespace ui
