// The frame TUFrame1 of the program settings window: whether and how often the new-version check
// runs, its status line and "Проверить сейчас".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/configurator/control_registry.h"
#include "ui/configurator/update_hosts.h"

namespace ui {

class UpdateSettingsFrame : public QFrame {
  Q_OBJECT

 public:
  UpdateSettingsFrame(UpdateCheckHost& host, QWidget* parent);

  // Fill from the settings (kind 6).
  void Fill();
  // While a description is waiting, the check at start is switched off and cannot be switched on.
  void DisabledStep();
  void ShowStatus(const std::string& status);
  void EnableCheckNow(bool enabled) { check_now_->setEnabled(enabled); }
  void CheckNow();

  const ControlRegistry& controls() const { return controls_; }

 private:
  UpdateCheckHost& host_;
  ControlRegistry controls_;
  QCheckBox* check_enabled_;
  QCheckBox* check_internet_;
  QLabel* interval_label_;
  QComboBox* interval_;
  QPushButton* check_now_;
  QLabel* status_;
};

}  // namespace ui
