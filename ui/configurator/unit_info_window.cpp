/*
 * Builds the unit information dialog empty and fills it from the info file on its first show.
 * showEvent calls Fill once, guarded by filled_, so showing the window again does not append the
 * statistics a second time. Fill adds each statistic read to its caption and replaces the
 * description. When the file is incomplete, the window keeps what was read and the error is raised
 * afterwards in its own guard.
 */
#include "ui/configurator/unit_info_window.h"

#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>
#include <stdexcept>

#include "catalogue/unit_info.h"
#include "errors/guard.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

UnitInfoWindow::UnitInfoWindow(std::filesystem::path info_file, QWidget* owner)
    : QDialog(owner), info_file_(std::move(info_file)) {
  errors::Guarded("05.001-01", [&] {
    setObjectName("TForm2");
    setWindowTitle(U("Информация о юните..."));
    setFixedSize(kClientWidth, kClientHeight);
    // The window is not deleted when closed, so the caller can hold it on the stack or show it
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QGridLayout(this);
    const char* captions[] = {" Сила:", " Движение:", " Груз:", " Цена:"};
    const char* names[] = {"Label1", "Label2", "Label3", "Label4"};
    for (size_t i = 0; i < statistics_.size(); ++i) {
      statistics_[i] = controls_.Add(new QLabel(U(captions[i]), this), names[i]);
      // The four labels form a 2 × 2 grid, with i/2 as the row and i%2 as the column, so index 3
      // lands at row 1, column 1 and the description starts at row 2.
      layout->addWidget(statistics_[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    description_ = controls_.Add(new QPlainTextEdit(this), "Memo1");
    description_->setReadOnly(true);
    description_->clear();
    layout->addWidget(description_, 2, 0, 1, 2);
    auto* close_button = controls_.Add(new QPushButton(U("Закрыть"), this), "Button1");
    close_button->setDefault(true);
    layout->addWidget(close_button, 3, 1, Qt::AlignRight);
    connect(close_button, &QPushButton::clicked, this,
            [this] { errors::Guarded("05.003-01", [&] { close(); }); });
    TranslateWindow(TranslationMode::kCreated, this, controls_);
  });
}

void UnitInfoWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (filled_) return;
  filled_ = true;
  errors::Guarded("05.002-01", [&] { Fill(); });
}

void UnitInfoWindow::Fill() {
  const catalogue::UnitInfo info = catalogue::ReadUnitInfo(info_file_);
  // Only the first statistics_read labels change; the rest keep their bare captions.
  for (int i = 0; i < info.statistics_read; ++i) {
    QLabel* label = statistics_[static_cast<size_t>(i)];
    label->setText(label->text() + " " + FromAnsi(info.statistics[static_cast<size_t>(i)]));
  }
  QString text;
  for (const std::string& line : info.description) text += FromAnsi(line) + "\n";
  description_->setPlainText(text);
  if (!info.complete()) {
    // The throw sits after the labels and the description are set, so the report comes with a
    // window already showing whatever the file held.
    errors::Guarded("05.004-01", [&] {
      throw std::runtime_error("the unit information file is missing or short: " +
                               info_file_.string());
    });
  }
}

void UnitInfoWindow::closeEvent(QCloseEvent* event) {
  errors::Guarded("05.005-01", [&] { QDialog::closeEvent(event); });
}

}  // namespace ui
