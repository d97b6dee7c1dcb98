// The screenshot window TForm5 "Скриншот компонента...": the picture of an external component's
// option, shrunk to fit 800 × 600 pixels, with a close button and the help button. The language
// packs translate it like every window.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QSize>

#include "ui/configurator/control_registry.h"

namespace ui {

// The picture box for a picture of w × h pixels: at least 180 each way, and a larger picture
// shrunk in proportion to fit 800 × 600.
QSize ScreenshotBoxSize(int width, int height);

class ScreenshotWindow : public QDialog {
  Q_OBJECT

 public:
  // A null picture gives the window as designed (what the language packs translate).
  ScreenshotWindow(const QPixmap& picture, QWidget* owner);
  const ControlRegistry& controls() const { return controls_; }

 private:
  ControlRegistry controls_;
};

}  // namespace ui
