/*
 * Tests how signed language packs are found, how a chosen language is saved and read back through
 * a settings service kept in a temporary folder, and how the folder for help is picked.
 */
#include "lang/language_settings.h"

#include <gtest/gtest.h>

#include "lang/pack_format.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace lang {
namespace {

class LanguageSettingsTest : public ::testing::Test {
 protected:
  // The lookup expects a folder and a text file that both carry the language's name.
  void Pack(const std::string& name, const std::string& lines) const {
    folder_.Write("Language/" + name + "/" + name + ".txt", lines);
  }
  std::filesystem::path languages() const { return folder_ / "Language"; }

  testing_support::TempFolder folder_;
  shell::SettingsService service_{[this] { return folder_ / "Settings"; },
                                  [](platform::WindowRef, int, int) {}};
};

TEST_F(LanguageSettingsTest, OnlyPacksSignedOnTheirSecondLineAreOffered) {
  // The comment line before English is not counted, so its signature is still the second line;
  // German's extra line moves its signature to the third line and drops it, and Empty has no pack
  // file.
  Pack("English", "// comment first\r\nEnglish\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n");
  Pack("German", "Deutsch\r\nextra line\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n");
  Pack("Russian", "Russkii\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n");
  folder_.Write("Language/Empty/readme.txt", "x");
  const auto installed = FindInstalledLanguages(languages());
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed[0].Caption(), platform::Ansi("Russian [Русский]"));
  EXPECT_EQ(installed[1].Caption(), "English [English]");
}

TEST_F(LanguageSettingsTest, AChoiceIsKeptAndAGoneOrUnsafeLanguageIsAskedForAgain) {
  EXPECT_TRUE(LoadLanguageSettings(service_, languages(), 0).first_run);  // no file
  Pack("German", "Deutsch\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n");
  LanguageSettings chosen;
  chosen.language = "German";
  ASSERT_TRUE(SaveLanguageSettings(service_, chosen));
  LanguageSettings read = LoadLanguageSettings(service_, languages(), 0);
  EXPECT_FALSE(read.first_run);
  EXPECT_EQ(read.language, "German");

  // Once the saved language's pack is gone, the result counts as a first run again and falls back
  // to Russian, even though no Russian pack exists here.
  std::filesystem::remove(languages() / "German/German.txt");
  read = LoadLanguageSettings(service_, languages(), 0);
  EXPECT_TRUE(read.first_run);
  EXPECT_EQ(read.language, "Russian");

  folder_.Write("Outside/Outside.txt", "x\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n");
  // A name that leaves the Language folder, or an empty name, is treated like a missing pack, even
  // though "../Outside" leads to a signed pack.
  for (const char* unsafe : {"../Outside", "..", "/etc", ""}) {
    chosen.language = unsafe;
    ASSERT_TRUE(SaveLanguageSettings(service_, chosen));
    read = LoadLanguageSettings(service_, languages(), 0);
    EXPECT_TRUE(read.first_run) << unsafe;
    EXPECT_EQ(read.language, "Russian") << unsafe;
  }
}

TEST_F(LanguageSettingsTest, HelpFallsBackToEnglishThenRussian) {
  folder_.Write("Language/Russian/Help/index.htm", "ru");
  HelpState help = DetectHelp(languages(), "English", "English");
  EXPECT_TRUE(help.available);
  EXPECT_EQ(help.help_language, "Russian");
  EXPECT_FALSE(help.several_languages);  // one folder with help: nothing to choose

  folder_.Write("Language/English/Help/index.htm", "en");
  // German has no help, so English's help is taken ahead of Russian's, and with two folders
  // holding help there is a choice.
  help = DetectHelp(languages(), "German", "German");
  EXPECT_EQ(help.file, languages() / "English/Help/index.htm");
  EXPECT_TRUE(help.several_languages);

  help = DetectHelp(folder_ / "Nowhere", "English", "English");
  EXPECT_FALSE(help.available);
}

}  // namespace
}  // namespace lang
