// The window TUFormAutoComponents ("Проверка наличия дополнений..."): the settings of the
// component check, the tree of the add-ons and patches that can be downloaded (those the
// installer has installed left out) and the description of the chosen one with its download page.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>
#include <string>

#include "ui/configurator/control_registry.h"
#include "ui/configurator/update_hosts.h"
#include "updates/component_list.h"

namespace ui {

class ComponentsWindow : public QDialog {
  Q_OBJECT

 public:
  ComponentsWindow(UpdateCheckHost& host, QWidget* owner);
  ~ComponentsWindow() override;

  // The check finished while the window is open: "Проверить сейчас" again, the result status.
  void CheckEnded();
  // A new list was taken over while the window is open.
  void ListChanged();

  void SelectEntry(const QString& name);  // as a click on the tree does
  void OpenDownloadPage();                // Button1
  void CheckNow();                        // Button2
  void Confirm();                         // "Ok"

  const ControlRegistry& controls() const { return controls_; }
  QTreeWidget* tree() const { return tree_; }
  const std::string& shown_link() const { return shown_link_; }

 private:
  void BuildTree();
  void ClearDescription();
  void ShowDescriptionText();
  void ShowStatus(bool requesting);
  // The text of a hidden label (translated with the window).
  QString HiddenText(const char* name) const;
  void BuildHiddenTexts();
  // The translated status texts become the check's (the window is where they are shown).
  void CopyStatusTexts();

  UpdateCheckHost& host_;
  ControlRegistry controls_;
  std::optional<updates::ComponentList> list_;
  QString shown_name_;
  std::string shown_link_;
  bool creating_ = true;
  QCheckBox* check_enabled_;
  QCheckBox* check_internet_;
  QComboBox* interval_;
  QPushButton* check_now_;
  QLabel* status_;
  QTreeWidget* tree_;
  QLabel* empty_note_;
  QLineEdit* name_;
  QLineEdit* version_;
  QLineEdit* date_;
  QLineEdit* size_;
  QLabel* language_label_;
  QComboBox* language_;
  QPlainTextEdit* text_;
  QPushButton* open_page_;
  QLabel* texts_;  // NTCText: caption EnT, hint RuT
  QLabel* links_;  // NTCURL: caption Lk, hint ELk
};

}  // namespace ui
