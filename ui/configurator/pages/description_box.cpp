/*
 * Lays out one or two description pictures in a row that shrinks them by one common factor to fit,
 * and builds the description box that shows a catalogue panel's pictures, read-only text and
 * optional preview and info buttons. Each area added to PictureRow is positioned by Place, which
 * sets the label geometries and rescales a picture through ShowScaled only when that area's size
 * changed. SetPicture keeps the original pixmap, so every later resize scales from it.
 * DescriptionBox registers each widget it creates with the ControlRegistry under the names given,
 * and Show loads the panel's files and reports whether all of them could be read.
 */
#include "ui/configurator/pages/description_box.h"

#include <QVBoxLayout>
#include <algorithm>

#include "ui/qt_edge/ansi_text.h"

namespace ui {

PictureRow::PictureRow(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QLabel* PictureRow::AddArea(const QSize& size) {
  auto* label = new QLabel(this);
  label->setAlignment(Qt::AlignCenter);
  // The area starts without a picture; updateGeometry makes the layout ask for the new size hint
  // before Place sizes the label.
  areas_.push_back({label, size, QPixmap()});
  updateGeometry();
  Place();
  return label;
}

void PictureRow::SetPicture(QLabel* label, const QPixmap& picture) {
  for (Area& area : areas_) {
    if (area.label != label) continue;
    area.picture = picture;
    ShowScaled(area);
  }
}

int PictureRow::NaturalWidth() const {
  int width = 0;
  for (const Area& area : areas_) width += area.size.width();
  // Gaps come only between areas: widths 256 and 128 give 256 + 128 + 6 = 390, and with no areas
  // the max keeps the gap count at zero.
  return width + kGap * std::max(0, static_cast<int>(areas_.size()) - 1);
}

QSize PictureRow::sizeHint() const {
  int height = 0;
  for (const Area& area : areas_) height = std::max(height, area.size.height());
  return {NaturalWidth(), height};
}

// A minimum width of zero lets the row be squeezed, with Place shrinking the areas, while the
// height stays that of the tallest area.
QSize PictureRow::minimumSizeHint() const { return {0, sizeHint().height()}; }

void PictureRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void PictureRow::Place() {
  const int natural = NaturalWidth();
  // Areas only ever shrink: in a 195-pixel row with a natural width of 390 the factor is 0.5, so a
  // 256x192 area becomes 128x96; a wider row keeps factor 1.
  const double factor = natural > width() ? static_cast<double>(width()) / natural : 1.0;
  int x = 0;
  for (Area& area : areas_) {
    const QSize size(static_cast<int>(area.size.width() * factor),
                     static_cast<int>(area.size.height() * factor));
    const QRect old = area.label->geometry();
    area.label->setGeometry(x, 0, size.width(), size.height());
    // Scaling happens only when an area's size changed, and always from the stored original, so
    // repeated shrinking and growing loses no detail.
    if (old.size() != size) ShowScaled(area);
    x += size.width() + static_cast<int>(kGap * factor);
  }
}

void PictureRow::ShowScaled(Area& area) {
  // A label that has not been sized yet has no room to scale into, so it is cleared like an area
  // without a picture.
  if (area.picture.isNull() || area.label->width() <= 0 || area.label->height() <= 0) {
    area.label->clear();
    return;
  }
  area.label->setPixmap(
      area.picture.scaled(area.label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

DescriptionBox::DescriptionBox(ControlRegistry& controls, const Names& names, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pictures_ = new PictureRow(this);
  picture_ = controls.Add(pictures_->AddArea(kPictureSize), names.picture);
  if (names.second_picture) {
    second_picture_ = controls.Add(pictures_->AddArea(kSecondPictureSize), names.second_picture);
  }
  layout->addWidget(pictures_);
  text_ = controls.Add(new QTextEdit(this), names.text);
  text_->setReadOnly(true);
  layout->addWidget(text_, 1);
  auto* buttons = new QHBoxLayout();
  if (names.preview_button) {
    preview_ = controls.Add(new QPushButton(QString::fromUtf8("Просмотр 3D модели..."), this),
                            names.preview_button);
    preview_->setEnabled(false);
    buttons->addWidget(preview_);
  }
  if (names.info_button) {
    info_ = controls.Add(new QPushButton(QString::fromUtf8("Информация о юните..."), this),
                         names.info_button);
    info_->setEnabled(false);
    buttons->addWidget(info_);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
}

bool DescriptionBox::Show(const catalogue::DescriptionPanel& panel) {
  bool complete = !panel.text_missing;
  QLabel* labels[] = {picture_, second_picture_};
  // Each existing label takes the panel's picture at the same index; a missing index leaves a null
  // pixmap that empties the area without counting as a failure, while a file that fails to load
  // does count.
  for (size_t i = 0; i < 2; ++i) {
    if (!labels[i]) continue;
    QPixmap picture;
    if (i < panel.pictures.size()) {
      picture.load(QString::fromStdString(panel.pictures[i].string()));
      if (picture.isNull()) complete = false;
    }
    pictures_->SetPicture(labels[i], picture);
  }
  // The buttons are enabled only as the panel says, and the two paths are kept for whatever acts
  // on those buttons.
  text_->setPlainText(FromAnsi(panel.text));
  model_folder_ = panel.model_folder;
  unit_info_file_ = panel.unit_info_file;
  if (preview_) preview_->setEnabled(panel.preview_enabled);
  if (info_) info_->setEnabled(panel.unit_info_enabled);
  return complete;
}

}  // namespace ui
