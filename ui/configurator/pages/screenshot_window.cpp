/*
 * Sizes and builds the screenshot dialog. ScreenshotBoxSize picks the label's fixed size from the
 * picture's dimensions, and the constructor scales the picture into that box while keeping its
 * proportions. The registered controls are passed to the window translation only after all of them
 * exist.
 */
#include "ui/configurator/pages/screenshot_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/configurator/help_button_frame.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

// f is the larger of w/8 and h/6, so the side that sets f maps to exactly 800 or 600 and the other
// side is scaled by 100/f; e.g. 1600 × 900 gives f = 200, width 800, height 900·100/200 = 450. A
// side under 180 becomes 180 whatever its scale, so a 100 × 300 picture gets 180 × 300.
QSize ScreenshotBoxSize(int w, int h) {
  const bool large = w > 800 || h > 600;
  const int f = large ? std::max(w / 8, h / 6) : 0;
  const int width = w < 180 ? 180 : !large ? w : (w / 8 == f ? 800 : w * 100 / f);
  const int height = h < 180 ? 180 : !large ? h : (h / 6 == f ? 600 : h * 100 / f);
  return {width, height};
}

ScreenshotWindow::ScreenshotWindow(const QPixmap& picture, QWidget* owner) : QDialog(owner) {
  setObjectName("TForm5");
  setWindowTitle(U("Скриншот компонента..."));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* image = controls_.Add(new QLabel(this), "Image1");
  // A null picture still gets the 180 × 180 box, so the window keeps the size the translation
  // expects.
  const QSize box =
      picture.isNull() ? QSize(180, 180) : ScreenshotBoxSize(picture.width(), picture.height());
  image->setFixedSize(box);
  image->setAlignment(Qt::AlignCenter);
  if (!picture.isNull()) {
    image->setPixmap(picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  layout->addWidget(image);
  auto* buttons = new QHBoxLayout();
  auto* help = new HelpButtonFrame(this);
  controls_.Add(help->help_button(), "ButtonHelp");
  buttons->addWidget(help);
  buttons->addStretch();
  auto* close = controls_.Add(new QPushButton(U("Закрыть"), this), "Button1");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  TranslateWindow(TranslationMode::kCreated, this, controls_);
}

}  // namespace ui
