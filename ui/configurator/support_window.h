// The support window, opened by "Поддержать программу...": two banners of the program (small.gif
// and big.gif of the Russian or the English language folder, by interface language), each with
// the HTML text that puts it on a web page with a link to the program's page, for the user to copy;
// and a button that opens the page of the maker's other programs (Help/OtherSoft.htm).
#pragma once

#include <QDialog>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ui/configurator/control_registry.h"

namespace ui {

class SupportWindow : public QDialog {
  Q_OBJECT

 public:
  // The language folder is <program folder>/Language/Russian for a Russian interface language
  // ("Russian", "Russkii"), else <program folder>/Language/English.
  SupportWindow(const std::filesystem::path& program_folder, const std::string& language,
                QWidget* owner);

  // The HTML that shows a banner (its file name and size) as a link to the program's page.
  static QString BannerHtml(const QString& banner, int width, int height, bool russian);

  const ControlRegistry& controls() const { return controls_; }
  // The page of the maker's other programs; empty when the language folder has none.
  const std::filesystem::path& other_programs_page() const { return other_programs_; }

 private:
  void AddBanner(const char* file, const char* picture_name, const char* text_name,
                 const char* copy_name, QGridLayout* layout, int row);
  void OpenOtherPrograms();

  ControlRegistry controls_;
  std::filesystem::path language_folder_;
  std::filesystem::path other_programs_;
  bool russian_ = false;
  std::vector<std::pair<QLabel*, QString>> missing_pictures_;
};

// Opens the support window modally over `owner`.
void OpenSupportWindow(const std::filesystem::path& program_folder, QWidget* owner);

}  // namespace ui
