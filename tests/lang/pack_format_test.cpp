/*
 * Tests the pack format: ClassifyLine sorts single lines, ParsePackText splits a file into
 * identification, credit, store and malformed lines, ParseSections groups store lines into
 * sections of blocks, and LoadLanguageStore stacks the defaults, English and the chosen pack into
 * a TranslationStore.
 */
#include "lang/pack_format.h"

#include <gtest/gtest.h>

#include "lang/translation_store.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace lang {
namespace {

TEST(PackFormatTest, LinesAreClassifiedAsTheFormatSays) {
  // A header counts only when its brackets open and close the line around a non-empty name;
  // trailing spaces are allowed, a leading space makes a value, the Hint- prefix matches in any
  // case, and NTCEdit1's text block is ignored while its hint block is not.
  const struct {
    const char* line;
    LineKind kind;
    const char* name;
  } kCases[] = {
      {"// a comment", LineKind::kComment, ""},
      {"\\\\ another comment", LineKind::kComment, ""},
      {"[|TFormVKMain|]", LineKind::kSection, "TFormVKMain"},
      {"[|TForm4|]  ", LineKind::kSection, "TForm4"},
      {"<|CheckBox12|>", LineKind::kTextBlock, "CheckBox12"},
      {"<|Hint-CheckBox12|>", LineKind::kHintBlock, "CheckBox12"},
      {"<|hint-Label3|>", LineKind::kHintBlock, "Label3"},
      {"<|NTCEdit1|>", LineKind::kIgnoredBlock, "NTCEdit1"},
      {"<|Hint-NTCEdit1|>", LineKind::kHintBlock, "NTCEdit1"},
      {"", LineKind::kValue, ""},
      {"Generate the mod...", LineKind::kValue, ""},
      {" <|Label|>", LineKind::kValue, ""},
      {"[|TForm4", LineKind::kMalformed, ""},
      {"<|Label1", LineKind::kMalformed, ""},
      {"[||]", LineKind::kMalformed, ""},
      {"<|Hint-|>", LineKind::kMalformed, ""},
  };
  for (const auto& c : kCases) {
    const PackLine line = ClassifyLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    EXPECT_EQ(line.name, c.name) << c.line;
  }
}

TEST(PackFormatTest, AFileKeepsItsSectionsDropsCommentsEverywhereAndSkipsMalformedLines) {
  const PackFile file = ParsePackText(
      "// English pack\r\nEnglish\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n"
      "TranslateAuthor=Ann Example\r\ntranslateauthorurl=https://example.org\r\n"
      "[|TForm4|]\r\n<|Label1|>\r\nFirst line\r\n// dropped inside a block\r\n"
      "<|Label2\r\nSecond line\r\n[|TFormVKMain|]\r\n<|Button1|>\r\nExit\r\n");
  EXPECT_EQ(file.identification,
            (std::vector<std::string>{"English", "< Lang.Pack for Vornak.TQ 1.0 >"}));
  EXPECT_EQ(file.credit.author, "Ann Example");
  EXPECT_EQ(file.credit.url, "https://example.org");
  // Credit keys are matched in any case and taken out of the file, comments are dropped even
  // inside a block, and the malformed <|Label2 line is skipped.
  EXPECT_EQ(file.store_lines,
            (std::vector<std::string>{"[|TForm4|]", "<|Label1|>", "First line", "Second line",
                                      "[|TFormVKMain|]", "<|Button1|>", "Exit"}));
  ASSERT_EQ(file.malformed.size(), 1u);
  EXPECT_EQ(file.malformed[0].line, 10);
}

TEST(PackFormatTest, SectionsGatherBlocksAndIgnoreNtcTextBlocks) {
  // Lines before the first section and values before the first block are dropped, and empty lines
  // inside a block stay as values.
  const auto sections =
      ParseSections({"stray", "[|TForm4|]", "before any block", "<|Memo1|>", "one", "", "three",
                     "<|NTCEdit1|>", "kept designed", "<|Hint-NTCEdit1|>", "a hint"});
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0].blocks.size(), 2u);
  EXPECT_EQ(sections[0].blocks[0].values, (std::vector<std::string>{"one", "", "three"}));
  EXPECT_TRUE(sections[0].blocks[1].hint);
  EXPECT_EQ(sections[0].blocks[1].control, "NTCEdit1");
}

TEST(PackFormatTest, TheStoreTakesDefaultsThenEnglishThenTheLanguage) {
  testing_support::TempFolder folder;
  folder.Write("English/English.txt", "English\r\nsig\r\n[|W|]\r\n<|A|>\r\nEn A\r\n");
  folder.Write("English/ULanguage.txt", "[|U|]\r\n<|B|>\r\nEn B\r\n");
  folder.Write("German/German.txt",
               "Deutsch\r\nsig\r\ntranslateauthor=Hans\r\n[|W|]\r\n<|A|>\r\nDe A\r\n");
  const std::vector<std::string> defaults{"[|W|]", "<|A|>", "Ru A"};
  TranslationStore store;
  // Section names match in any case, and each layer adds its own section in order: defaults,
  // English, German.
  const auto credit = LoadLanguageStore(store, defaults, folder.path(), "German");
  EXPECT_EQ(credit.author, "Hans");
  const auto w = store.SectionsOf("w");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].blocks[0].values[0], "Ru A");
  EXPECT_EQ(w[1].blocks[0].values[0], "En A");
  EXPECT_EQ(w[2].blocks[0].values[0], "De A");
  EXPECT_EQ(store.SectionsOf("U").size(), 1u);

  // Each load starts the store afresh, and here a Russian load leaves only the defaults.
  LoadLanguageStore(store, defaults, folder.path(), "English");
  EXPECT_EQ(store.SectionsOf("W").size(), 2u);  // English once, not as its own fallback
  LoadLanguageStore(store, defaults, folder.path(), "Russian");
  EXPECT_EQ(store.SectionsOf("W").size(), 1u);
  // A language name that would leave the Language folder loads no file at all.
  folder.Write("Secret.txt", "[|W|]\r\n<|A|>\r\nleak\r\n");
  LoadLanguageStore(store, defaults, folder.path() / "English", "..");
  EXPECT_EQ(store.SectionsOf("W").size(), 1u);
}

TEST(PackFormatTest, PlaceholdersAndProgramNameAreFoundNotFormatted) {
  // Only %s and %d are kept, in order; %% is an escaped percent sign.
  EXPECT_EQ(PlaceholdersOf("File %s: %d of %d, 100%% done"), "%s%d%d");
  EXPECT_EQ(PlaceholdersOf("%n%x%p %"), "");
  EXPECT_EQ(ReplaceProgramName("[%pn] - settings [%pn] %s", "Vornak.TQ"),
            "Vornak.TQ - settings Vornak.TQ %s");
}

}  // namespace
}  // namespace lang
