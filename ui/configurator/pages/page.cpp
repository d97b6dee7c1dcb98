/*
 * Builds the common frame of a page: a vertical layout whose first row is a bold header two points
 * larger than the default font, with an optional scrolling option area added below it that takes
 * the spare height. A page that adds a standard-values button calls FindStandardButton after
 * adding it, so that SetStandardValues can later press that button.
 */
#include "ui/configurator/pages/page.h"

#include <QLabel>

#include "config/option_catalogue.h"

namespace ui {

Page::Page(const QString& tab_name, const QString& header, QWidget* parent) : QWidget(parent) {
  setObjectName(tab_name);
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(8, 6, 8, 6);
  auto* title = header_ = new QLabel(header, this);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 2);
  title->setFont(font);
  body_->addWidget(title);
}

QString Page::header() const { return header_->text(); }

void Page::SetHeader(const QString& header) { header_->setText(header); }

OptionArea* Page::AddOptionArea() {
  option_area_ = new OptionArea(this);
  body_->addWidget(option_area_, 1);
  return option_area_;
}

void Page::FindStandardButton(const ControlRegistry& controls, std::string_view tab) {
  for (const auto& button : config::Buttons()) {
    // When several catalogue buttons match the tab, the last one in catalogue order is kept, and
    // kDeleteLoadingScreenButton is never taken.
    if (button.page == tab && button.name != config::kDeleteLoadingScreenButton) {
      standard_button_ = controls.FindAs<QAbstractButton>(button.name);
    }
  }
}

void Page::SetStandardValues() {
  // The button's own handler runs the rules, so the page and the button never disagree.
  if (standard_button_) standard_button_->click();
}

}  // namespace ui
