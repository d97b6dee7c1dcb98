/*
 * A resizable, frameless scroll area whose inner widget holds a top-aligned vertical layout; its
 * own wheel scrolling is switched off, and it moves only through ScrollNotches, one 24-pixel step
 * per notch.
 */
#include "ui/configurator/pages/option_area.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

OptionArea::OptionArea(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(this);
  content_ = new QVBoxLayout(inner);
  content_->setAlignment(Qt::AlignTop);
  setWidget(inner);
  verticalScrollBar()->setSingleStep(24);
}

void OptionArea::ScrollNotches(int notches) {
  QScrollBar* bar = verticalScrollBar();
  if (notches > 0 && bar->value() == bar->minimum()) return;
  if (notches < 0 && bar->value() == bar->maximum()) return;
  // Positive notches scroll up: at value 100, two notches give 100 - 2 * 24 = 52; the scroll bar
  // clamps values past its range.
  bar->setValue(bar->value() - notches * bar->singleStep());
}

// Accepting without calling the base class neither scrolls nor passes the wheel event to the
// parent.
void OptionArea::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace ui
