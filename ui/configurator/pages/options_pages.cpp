/*
 * Builds the pages made mostly of catalogue options. OptionsPage lays out a tab's options in a
 * scrolling area with its standard-values button below; LinesPage fills a check list from the line
 * items and tells the rules of each user toggle. ReligionsPage adds eight religion pictures to an
 * options page and, on each entry, shows either the Russian or the English four according to the
 * interface language.
 */
#include "ui/configurator/pages/options_pages.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <string>

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/paths.h"
#include "ui/configurator/pages/option_builder.h"
#include "ui/configurator/window_controls.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {

OptionsPage::OptionsPage(const char* tab, const char* header, ControlRegistry& controls,
                         config::OptionRules& rules, QWidget* parent)
    : Page(tab, U(header), parent) {
  OptionArea* area = AddOptionArea();
  OptionBuilder builder(controls, rules);
  // -1 takes the options that belong to no inner page.
  builder.AddOptions(tab, -1, area->widget(), area->content());
  builder.AddPageButton(tab, this, body());
  FindStandardButton(controls, tab);
}

LinesPage::LinesPage(ControlRegistry& controls, config::OptionRules& rules, QWidget* parent)
    : Page("Lines", U("Изменение линий развития"), parent) {
  list_ = controls.Add(new CheckListBox(this), std::string(config::kLinesList).c_str());
  for (const auto& item : config::LineItems()) {
    list_->AddItem(U(item.caption));
    if (!item.hint.empty()) list_->item(item.item)->setToolTip(U(item.hint));
  }
  // Headings are set in a second pass, once every row exists, since item.item indexes the list's
  // rows.
  for (const auto& item : config::LineItems()) list_->SetHeading(item.item, item.heading());
  connect(list_, &CheckListBox::ItemToggledByUser, this,
          [&rules](int) { errors::Guarded("01.030-01", [&] { rules.LinesClicked(); }); });
  body()->addWidget(list_, 1);
  OptionBuilder(controls, rules).AddPageButton("Lines", this, body());
  FindStandardButton(controls, "Lines");
}

ReligionsPage::ReligionsPage(ControlRegistry& controls, config::OptionRules& rules,
                             const std::filesystem::path& data_folder, QWidget* parent)
    : OptionsPage("rel", "Религии", controls, rules, parent) {
  auto* pictures = new QHBoxLayout();
  // i 1 to 4 loads Rus1 to Rus4 and i 5 to 8 loads Eng1 to Eng4: i = 6 gives
  // "Interface\Religions\Eng2.jpg", shown by the control ImageReligion6.
  for (int i = 1; i <= 8; ++i) {
    const bool russian = i <= 4;
    auto* picture = controls.Add(new QLabel(this), QString("ImageReligion%1").arg(i).toLatin1());
    picture->setFixedSize(kPictureSize, kPictureSize);
    picture->setAlignment(Qt::AlignCenter);
    const std::string file = std::string("Interface\\Religions\\") + (russian ? "Rus" : "Eng") +
                             std::to_string(russian ? i : i - 4) + ".jpg";
    // A file that cannot be resolved inside the data folder, or cannot be read, leaves the label
    // empty but still placed and counted.
    if (const auto path = platform::ResolveInside(data_folder, file)) {
      const QPixmap image(QString::fromStdString(path->string()));
      if (!image.isNull()) {
        picture->setPixmap(
            image.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
      }
    }
    (russian ? russian_ : english_).push_back(picture);
    pictures->addWidget(picture);
  }
  pictures->addStretch();
  // Inserted at index 1, the row comes second in the body instead of below the standard-values
  // button.
  body()->insertLayout(1, pictures);
}

void ReligionsPage::ShowPicturesFor(bool russian) {
  for (QLabel* picture : russian_) picture->setVisible(russian);
  for (QLabel* picture : english_) picture->setVisible(!russian);
}

// The pictures follow the interface language each time the page is entered.
void ReligionsPage::Entered() { ShowPicturesFor(lang::IsRussian(lang::InterfaceLanguage())); }

}  // namespace ui
