/*
 * Builds the update settings frame and binds its controls to the new-version check reached through
 * the host. Each handler writes straight into the check's settings, and the settings window's
 * confirm or cancel later saves or reloads them. Fill copies the settings back into the widgets,
 * and "check now" goes through the host so the timers follow the started check.
 */
#include "ui/configurator/update_settings_frame.h"

#include <QGridLayout>

#include "errors/guard.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

UpdateSettingsFrame::UpdateSettingsFrame(UpdateCheckHost& host, QWidget* parent)
    : QFrame(parent), host_(host) {
  setObjectName("TUFrame1");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QGridLayout(this);
  // Each widget is registered by name in controls_, the registry that TranslateFrame and the
  // window catalogue work on.
  auto* header = controls_.Add(new QLabel(U(" Проверка наличия обновлений:"), this), "Label1");
  layout->addWidget(header, 0, 0, 1, 3);
  check_enabled_ = controls_.Add(
      new QCheckBox(U("Проверять наличие новой версии при запуске программы"), this), "CheckBox7");
  layout->addWidget(check_enabled_, 1, 0, 1, 3);
  check_internet_ = controls_.Add(
      new QCheckBox(U("Если интернет отключен - не подключаться"), this), "CheckBox1");
  layout->addWidget(check_internet_, 2, 0, 1, 3);
  interval_label_ = controls_.Add(new QLabel(U("Минимальный интервал в сутках"), this), "Label7");
  layout->addWidget(interval_label_, 3, 0);
  interval_ = controls_.Add(new QComboBox(this), "NTCComboBox4");
  // The item index is stored, not the number shown: choosing the third item, "5", stores
  // interval_index 2.
  interval_->addItems({"1", "3", "5", "10", "15", "20", "30"});
  layout->addWidget(interval_, 3, 1);
  check_now_ = controls_.Add(new QPushButton(U("Проверить сейчас"), this), "Button2");
  layout->addWidget(check_now_, 3, 2);
  status_ = controls_.Add(new QLabel(this), "Panel2");
  status_->setFrameShape(QFrame::Panel);
  status_->setFrameShadow(QFrame::Sunken);
  layout->addWidget(status_, 4, 0, 1, 3);

  // clicked and activated fire only on user action, so Fill's setChecked and setCurrentIndex do
  // not reach these handlers.
  connect(check_enabled_, &QCheckBox::clicked, this, [this](bool checked) {
    errors::Guarded("AUS.003-01", [&] {
      interval_->setEnabled(checked);
      check_internet_->setEnabled(checked);
      host_.new_version_check().settings().check_enabled = checked;
      // Toggling the check rebuilds the status line at once as a result.
      ShowStatus(host_.new_version_check().RefreshStatus(1));
    });
  });
  connect(check_internet_, &QCheckBox::clicked, this, [this](bool checked) {
    errors::Guarded("AUS.006-01",
                    [&] { host_.new_version_check().settings().check_internet = checked; });
  });
  connect(interval_, &QComboBox::activated, this, [this](int index) {
    errors::Guarded("AUS.005-01",
                    [&] { host_.new_version_check().settings().interval_index = index; });
  });
  connect(check_now_, &QPushButton::clicked, this, &UpdateSettingsFrame::CheckNow);
}

void UpdateSettingsFrame::Fill() {
  errors::Guarded("AUS.002-01", [&] {
    updates::NewVersionCheck& check = host_.new_version_check();
    DisabledStep();
    interval_->setCurrentIndex(check.settings().interval_index);
    check_enabled_->setChecked(check.settings().check_enabled);
    interval_->setEnabled(check.settings().check_enabled);
    check_internet_->setEnabled(check.settings().check_enabled);
    check_internet_->setChecked(check.settings().check_internet);
    // Without the checking module every control of the check is disabled, whatever the settings
    // say; the status line is still shown.
    if (!check.module_present()) {
      for (QWidget* widget : std::initializer_list<QWidget*>{
               interval_label_, interval_, check_enabled_, check_internet_, check_now_}) {
        widget->setEnabled(false);
      }
    }
    ShowStatus(check.RefreshStatus(1));
  });
}

// Only the widgets change here; the check's settings value is not touched.
void UpdateSettingsFrame::DisabledStep() {
  if (!host_.new_version_check().SwitchOffWhileDescriptionPresent()) return;
  check_enabled_->setChecked(false);
  check_enabled_->setEnabled(false);
  interval_label_->setEnabled(false);
}

void UpdateSettingsFrame::ShowStatus(const std::string& status) {
  status_->setText(FromAnsiForDisplay(status));
}

// The button is disabled before the attempt. After a start it stays off until the ready tick
// re-enables it; otherwise it comes back only when the module is present.
void UpdateSettingsFrame::CheckNow() {
  check_now_->setEnabled(false);
  if (host_.CheckNewVersionNow()) {
    ShowStatus(host_.new_version_check().status());
  } else {
    check_now_->setEnabled(host_.new_version_check().module_present());
    ShowStatus(host_.new_version_check().RefreshStatus(1));
  }
}

}  // namespace ui
