/*
 * Provides the features' dialog services with Qt. A message box's platform flags become a
 * QMessageBox's icon and buttons, and the button pressed becomes the platform's answer code.
 * MessageBox moves the box to the interface thread and waits for it. ShowBox picks the parent,
 * applies system modality and runs the box. ShellOpen hands links and local files to the desktop.
 */
#include "ui/qt_edge/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/gui_thread.h"

namespace ui {
namespace {

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & platform::kMbIconMask) {
    case platform::kMbIconStop:
      return QMessageBox::Critical;
    case platform::kMbIconQuestion:
      return QMessageBox::Question;
    case platform::kMbIconExclamation:
      return QMessageBox::Warning;
    case platform::kMbIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  switch (flags & platform::kMbButtonMask) {
    case platform::kMbOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case platform::kMbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case platform::kMbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// A box closed without a button (Escape, the title bar) gives the safe answer.
int AnswerOf(int button, unsigned flags) {
  switch (button) {
    case QMessageBox::Ok:
      return platform::kIdOk;
    case QMessageBox::Cancel:
      return platform::kIdCancel;
    case QMessageBox::Yes:
      return platform::kIdYes;
    case QMessageBox::No:
      return platform::kIdNo;
    default:
      return platform::SafeAnswer(flags);
  }
}

}  // namespace

int QtDialogs::MessageBox(platform::WindowRef owner, std::string_view text,
                          std::string_view caption, unsigned flags) {
  int answer = platform::SafeAnswer(flags);
  // Captured by reference: RunOnGuiThread either calls the lambda directly or blocks until it
  // returns, so answer, text and caption stay alive while the box runs.
  RunOnGuiThread([&] { answer = ShowBox(owner, text, caption, flags); });
  return answer;
}

int QtDialogs::ShowBox(platform::WindowRef owner, std::string_view text, std::string_view caption,
                       unsigned flags) {
  QWidget* parent = WidgetOf(owner);
  // An owner named by the caller wins; the default owner is used only while visible, so a hidden
  // window never becomes a box's parent.
  if (!parent && owner_ && owner_->isVisible()) parent = owner_;
  QMessageBox box(IconOf(flags), FromAnsiForDisplay(caption), FromAnsiForDisplay(text),
                  ButtonsOf(flags), parent);
  if (flags & platform::kMbSystemModal) {
    // The nearest to a system-modal box: over every window of the program.
    box.setWindowModality(Qt::ApplicationModal);
    if (system_modal_ == SystemModal::kProgramModalOnTop) {
      box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
  }
  platform::ModalWindowScope modal;
  return AnswerOf(box.exec(), flags);
}

void QtDialogs::BringToFront(platform::WindowRef window) {
  // A null window means the default owner; with neither, nothing is raised.
  QWidget* widget = window ? WidgetOf(window) : owner_;
  if (widget) {
    widget->raise();
    widget->activateWindow();
  }
}

void QtDialogs::Beep() { QApplication::beep(); }

bool QtDialogs::ShellOpen(std::string_view target) {
  const QString text = FromAnsi(target);
  const QUrl url =
      text.contains("://") || text.startsWith("mailto:") ? QUrl(text) : QUrl::fromLocalFile(text);
  return QDesktopServices::openUrl(url);
}

}  // namespace ui
