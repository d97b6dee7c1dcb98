// The window TUFormNewVerExists: a newer version is out, with its version, date, size, list of
// changes and a link to its download page.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "ui/configurator/control_registry.h"
#include "updates/new_version_check.h"

namespace ui {

class NewVersionWindow : public QDialog {
  Q_OBJECT

 public:
  NewVersionWindow(updates::NewVersionCheck& check, QWidget* owner);
  ~NewVersionWindow() override;

  // False when the description could not be read; the window then closes at its first show.
  bool read_ok() const { return read_ok_; }
  const std::string& download_page() const { return download_page_; }
  const ControlRegistry& controls() const { return controls_; }

  void DoNotRemind();       // Button1
  void OpenDownloadPage();  // Button3
  void LanguageChosen(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseSuffix();
  bool ReadDescription();

  updates::NewVersionCheck& check_;
  ControlRegistry controls_;
  std::string suffix_;
  std::string download_page_;
  bool read_ok_ = false;
  QWidget* language_panel_;
  QComboBox* language_;
  QLineEdit* version_;
  QLineEdit* date_;
  QPlainTextEdit* changes_;
  QLabel* size_format_;
  QLabel* status_;
  QPushButton* open_page_;
};

}  // namespace ui
