// The about window "О программе...": the program's name, version and maker, with the program's
// page and the maker's e-mail address.
#pragma once

#include <QDialog>
#include <string>

#include "ui/configurator/control_registry.h"

namespace ui {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(const std::string& language, QWidget* owner);
  const ControlRegistry& controls() const { return controls_; }

 private:
  ControlRegistry controls_;
};

// Opens the about window modally over `owner`.
void OpenAboutWindow(QWidget* owner);

}  // namespace ui
