// The help button frame TUFrameHlpBtn of the windows that offer help: a "?" button that opens the
// help page of the language in force and, when several languages have help pages, a drop-down
// button whose menu picks the language of the help.
#pragma once

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ui {

class HelpButtonFrame : public QWidget {
  Q_OBJECT

 public:
  explicit HelpButtonFrame(QWidget* parent);

  QPushButton* help_button() const { return help_; }
  QToolButton* language_button() const { return languages_; }
  QMenu* menu() const { return menu_; }

  // HlpBtnClick: opens the help page in force.
  void OpenHelp() const;
  // InitPopUpMenu: one checkable item per language with help, the help language checked.
  void InitPopUpMenu();
  // ChangePopUpMenu: the checked item becomes the help language, saved with the settings.
  void ChangePopUpMenu(QAction* item);

 private:
  QPushButton* help_;
  QToolButton* languages_;
  QMenu* menu_;
};

}  // namespace ui
