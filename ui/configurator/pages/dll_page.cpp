/*
 * Builds the DLL components page: a switch and a variant list wired to the option rules, and a
 * stacked widget of four inner pages, the two variants' option areas followed by the switched-off
 * and wrong-version text pages. The order in which the pages are added must match InnerPage,
 * because currentIndex is compared against those values. The constructor leaves the stack on
 * kDisabled.
 */
#include "ui/configurator/pages/dll_page.h"

#include <QLabel>
#include <QListWidget>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "ui/configurator/pages/option_builder.h"
#include "ui/configurator/window_controls.h"

namespace ui {

DllPage::DllPage(ControlRegistry& controls, config::OptionRules& rules,
                 std::filesystem::path data_folder, QWidget* parent)
    : Page("DLL", QString::fromUtf8("DLL (SDK) компоненты"), parent),
      rules_(rules),
      data_folder_(std::move(data_folder)) {
  const config::OptionInfo* dll = config::FindOption(config::option_keys::kDllComponent);
  dll_switch_ =
      controls.Add(new QCheckBox(QString::fromUtf8(dll->caption.data()), this), "CheckBox36");
  dll_switch_->setToolTip(QString::fromUtf8(dll->hint.data()));
  // The click is forwarded to the rules under the switch's registered name, inside errors::Guarded
  // with its code.
  connect(dll_switch_, &QCheckBox::clicked, this,
          [&rules] { errors::Guarded("01.029-01", [&] { rules.CheckBoxClicked("CheckBox36"); }); });
  body()->addWidget(dll_switch_);
  auto* variants = controls.Add(new QListWidget(this), "NTCListBox3");
  // The item's size is passed explicitly rather than taken from a terminating zero.
  for (const auto item : config::ListItems(config::option_keys::kDllVariantList)) {
    variants->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
  }
  variants->setMaximumHeight(48);
  variants->setToolTip(
      QString::fromUtf8(config::FindOption(config::option_keys::kDllVariantList)->hint.data()));
  connect(variants, &QListWidget::itemClicked, this,
          [&rules] { errors::Guarded("01.029-01", [&] { rules.DllVariantClicked(); }); });
  body()->addWidget(variants);
  inner_pages_ = controls.Add(new QStackedWidget(this), "PageControl2");
  inner_pages_->setFixedHeight(438);
  const char* names[] = {"TabSheetDllMod", "TabSheetRevDcm"};
  // Variants 0 and 1 land at stack indexes 0 and 1, matching kDllMod and kRevDcm; OptionBuilder
  // puts that variant's DLL options into the area's content.
  for (int variant = 0; variant < 2; ++variant) {
    variant_areas_[variant] = controls.Add(new OptionArea(inner_pages_), names[variant]);
    inner_pages_->addWidget(variant_areas_[variant]);
    OptionBuilder(controls, rules)
        .AddOptions("DLL", variant, variant_areas_[variant]->widget(),
                    variant_areas_[variant]->content());
  }
  const auto add_text_page = [&](const char* name, const char* text) {
    auto* label = controls.Add(new QLabel(QString::fromUtf8(text), inner_pages_), name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    inner_pages_->addWidget(label);
  };
  add_text_page("TabSheetDisabled", "Отключено");
  add_text_page("TabSheetWrongVersion", "Версия вашей игры не подходит (Требуется версия 3.19)");
  body()->addWidget(inner_pages_);
  body()->addStretch();
  inner_pages_->setCurrentIndex(kDisabled);
}

OptionArea* DllPage::option_area() const {
  const int shown = inner_pages_->currentIndex();
  // The two text pages have no option area to scroll, so they give nullptr.
  return shown == kDllMod || shown == kRevDcm ? variant_areas_[shown] : nullptr;
}

void DllPage::Entered() {
  // The data folder is checked again on every entry, so libraries that appear later are seen.
  rules_.DllPageEntered(config::CivilizationLibrariesPresent(data_folder_));
}

}  // namespace ui
