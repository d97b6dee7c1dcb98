/*
 * Builds the windows shown around start-up. The first is a frameless splash, centred on the
 * primary screen, that paints its own icon and title and is deleted when closed. The second is a
 * dialog saying the system is older than the given minimum. The third is a combo-box language
 * chooser. Only FirstChooseDialog::Choose runs a dialog itself; it returns 0 whenever no choice is
 * made, and otherwise the dialog's chosen().
 */
#include "ui/configurator/start_windows.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "errors/guard.h"
#include "shell/program_identity.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

// Uses the full geometry of the primary screen; when there is no screen, the window keeps its
// position.
void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    window->move(screen->geometry().center() - window->rect().center());
  }
}

}  // namespace

SplashWindow::SplashWindow() {
  setObjectName("TUFormSScreen");
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  // Because of WA_DeleteOnClose, closing the splash deletes it, so it has to live on the heap.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(320, 80);
  auto* loading = new QLabel(" Loading...", this);
  // The label covers the bottom 20 pixels of the 80-pixel window and fills its own background; the
  // 60 pixels above it are left to paintEvent.
  loading->setGeometry(0, 60, 320, 20);
  loading->setAutoFillBackground(true);
  CentreOnScreen(this);
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QIcon icon = style()->standardIcon(QStyle::SP_ComputerIcon);
  // The 49-pixel frame at 5,5 encloses the 48 × 48 icon, which is drawn one pixel inside it at
  // 6,6.
  painter.drawRect(5, 5, 49, 49);
  painter.drawPixmap(6, 6, icon.pixmap(48, 48));
  QFont title("Tahoma");
  title.setPixelSize(16);
  title.setBold(true);
  painter.setFont(title);
  const QString text = FromAnsi(shell::kSplashTitle);
  painter.setPen(Qt::gray);  // the shadow, one pixel right and below
  painter.drawText(67, 25, text);
  painter.setPen(Qt::black);
  painter.drawText(66, 24, text);
  QFont small("Tahoma");
  small.setPixelSize(11);
  painter.setFont(small);
  painter.drawText(66, 44, "For Sid Meier`s Civilization IV BTS...");
}

NotSupportedWindow::NotSupportedWindow(const QString& minimum_system_name) {
  setObjectName("TUFormNotSupportedOS");
  setWindowTitle(FromAnsi(shell::kProgramName) + " " + FromAnsi(shell::kProgramVersion) + "...");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      FromAnsi(shell::kProgramName) + " Version: " + FromAnsi(shell::kProgramVersion), this));
  auto* warning = new QLabel(
      U("Программа не совместима с вашей Windows!\n") + "The program is not combined with your OS!",
      this);
  warning->setStyleSheet("background: black; color: yellow; font-weight: bold; padding: 6px;");
  layout->addWidget(warning);
  layout->addWidget(new QLabel(U("Предназначена для Windows ") + minimum_system_name +
                                   U(" и выше.\n") + "For Windows " + minimum_system_name +
                                   " and high.",
                               this));
  auto* site = new QLabel(
      "<a href=\"https://vornak-tq.example.org\">vornak-tq.example.org</a>  "
      "<a href=\"mailto:ostrel@vornak-tq.example.org\">"
      "ostrel@vornak-tq.example.org</a>",
      this);
  site->setOpenExternalLinks(true);
  layout->addWidget(site);
  auto* ok = new QPushButton("&Ok", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignCenter);
}

FirstChooseDialog::FirstChooseDialog(const std::vector<QString>& languages) {
  setObjectName("TUFormFirstChoose");
  setWindowTitle(FromAnsi(shell::kProgramName) + " - First choose language...");
  setFixedSize(355, 94);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Choose your language:", this));
  list_ = new QComboBox(this);
  for (const auto& language : languages) list_->addItem(language);
  // Index 0 starts selected, the same index Choose returns when the dialog is dismissed.
  list_->setCurrentIndex(0);
  layout->addWidget(list_);
  auto* ok = new QPushButton(U("Ок"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
  setWindowFlag(Qt::WindowStaysOnTopHint);
}

int FirstChooseDialog::Choose(const std::vector<QString>& languages, bool first_run) {
  return errors::Guarded("FC.001-01", [&] {
    // Outside the first run, or with fewer than two languages to pick from, the dialog is not
    // shown and the result is 0.
    if (!first_run || languages.size() < 2) return 0;
    FirstChooseDialog dialog(languages);
    // Escape keeps the first language, as if nothing had been chosen.
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : 0;
  });
}

}  // namespace ui
