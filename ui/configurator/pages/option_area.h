// The scrolling area that holds a page's options. The main window scrolls it by one step per
// wheel notch wherever the pointer and the focus are, so the area does not scroll by itself.
#pragma once

#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {

class OptionArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit OptionArea(QWidget* parent);
  QVBoxLayout* content() const { return content_; }

  // One scroll-bar step up (notches > 0) or down; nothing at the ends.
  void ScrollNotches(int notches);

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  QVBoxLayout* content_;
};

}  // namespace ui
