// The pages that hold numbered options: the game rules, the speeds, the future components and the
// religions (one scrolling list each) and the lines of development.
#pragma once

#include <QLabel>
#include <filesystem>
#include <vector>

#include "config/option_rules.h"
#include "ui/configurator/control_registry.h"
#include "ui/configurator/pages/page.h"
#include "ui/widgets/check_list_box.h"

namespace ui {

// A page whose options scroll in one list, with the page's standard-values button below.
class OptionsPage : public Page {
  Q_OBJECT

 public:
  OptionsPage(const char* tab, const char* header, ControlRegistry& controls,
              config::OptionRules& rules, QWidget* parent);
};

// The lines of development.
class LinesPage : public Page {
  Q_OBJECT

 public:
  LinesPage(ControlRegistry& controls, config::OptionRules& rules, QWidget* parent);
  CheckListBox* list() const { return list_; }

 private:
  CheckListBox* list_;
};

// The religions, with four pictures in Russian and four in English. The pictures are files of the
// data folder, Interface\Religions\Rus1.jpg to Rus4.jpg and Eng1.jpg to Eng4.jpg; an area whose
// file is missing stays empty.
class ReligionsPage : public OptionsPage {
  Q_OBJECT

 public:
  static constexpr int kPictureSize = 96;

  ReligionsPage(ControlRegistry& controls, config::OptionRules& rules,
                const std::filesystem::path& data_folder, QWidget* parent);
  // Shows the Russian pictures for a Russian interface, the English ones otherwise.
  void ShowPicturesFor(bool russian);
  // Entering the page shows the pictures of the interface language.
  void Entered() override;

 private:
  std::vector<QLabel*> russian_;
  std::vector<QLabel*> english_;
};

}  // namespace ui
