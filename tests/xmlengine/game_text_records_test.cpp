// The texts of the game's text files: the character references of the Cyrillic letters, the
// language elements of a record, and where a record goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "xmlengine/cyrillic_references.h"
#include "xmlengine/game_text_records.h"

namespace xmlengine {
namespace {

using platform::Ansi;
using Lines = std::vector<std::string>;

// The table has 66 letters. The 32 uppercase and 32 lowercase letters take consecutive numbers
// from 192 to 255, and Ё and ё follow at 256 and 257.
TEST(CyrillicReferences, EveryLetterOfTheAlphabetHasItsCodePoint) {
  struct Case {
    const char* letter;
    int code_point;
  };
  constexpr Case kCases[] = {
      {"А", 192}, {"Б", 193}, {"В", 194}, {"Г", 195}, {"Д", 196}, {"Е", 197}, {"Ж", 198},
      {"З", 199}, {"И", 200}, {"Й", 201}, {"К", 202}, {"Л", 203}, {"М", 204}, {"Н", 205},
      {"О", 206}, {"П", 207}, {"Р", 208}, {"С", 209}, {"Т", 210}, {"У", 211}, {"Ф", 212},
      {"Х", 213}, {"Ц", 214}, {"Ч", 215}, {"Ш", 216}, {"Щ", 217}, {"Ъ", 218}, {"Ы", 219},
      {"Ь", 220}, {"Э", 221}, {"Ю", 222}, {"Я", 223}, {"а", 224}, {"б", 225}, {"в", 226},
      {"г", 227}, {"д", 228}, {"е", 229}, {"ж", 230}, {"з", 231}, {"и", 232}, {"й", 233},
      {"к", 234}, {"л", 235}, {"м", 236}, {"н", 237}, {"о", 238}, {"п", 239}, {"р", 240},
      {"с", 241}, {"т", 242}, {"у", 243}, {"ф", 244}, {"х", 245}, {"ц", 246}, {"ч", 247},
      {"ш", 248}, {"щ", 249}, {"ъ", 250}, {"ы", 251}, {"ь", 252}, {"э", 253}, {"ю", 254},
      {"я", 255}, {"Ё", 256}, {"ё", 257},
  };
  // Because of this size check, a letter the function knows but the table lacks fails the test.
  ASSERT_EQ(CyrillicReferences().size(), std::size(kCases));
  for (const Case& c : kCases) {
    EXPECT_EQ(CyrillicToReferences(Ansi(c.letter)), "&#" + std::to_string(c.code_point) + ";")
        << c.letter;
  }
}

TEST(CyrillicReferences, WordsBecomeReferencesAndEverythingElseStays) {
  // Only the Cyrillic letters change. Digits, the hyphen, the other signs, the tags, an existing
  // "&#192;" and the empty line all stay as they were.
  Lines lines = {Ansi("Танк"), Ansi("Ёж"), Ansi("\t<Text>Т-34 № 5 «А»</Text> &#192;"), ""};
  CyrillicToReferences(lines);
  EXPECT_EQ(lines, (Lines{"&#210;&#224;&#237;&#234;", "&#256;&#230;",
                          "\t<Text>&#210;-34 " + Ansi("№") + " 5 " + Ansi("«") + "&#192;" +
                              Ansi("»") + "</Text> &#192;",
                          ""}));
}

// A unit's name: English and Russian in its template, French from a file of its own, German from
// nowhere (the English text with the Russian gender and plural).
TEST(LanguageElements, NamesTakeTheirOwnElementsOtherFilesAndTheEnglishFallback) {
  // The fragment holds English as a single line and Russian as an element with Text, Gender and
  // Plural children.
  const Lines fragment = {
      "\t\t\t<English>Biplane</English>", "\t\t\t<Russian>",
      "\t\t\t\t<Text>&#193;</Text>",      "\t\t\t\t<Gender>Male</Gender>",
      "\t\t\t\t<Plural>0</Plural>",       "\t\t\t</Russian>",
  };
  const Lines languages = {"<English>", "<French>", "<German>", "<Russian>"};
  std::vector<std::string> asked;
  // The callback is asked only for languages the fragment lacks, by bare name. Returning nullopt
  // for German makes the builder fall back to the English text.
  const OtherLanguageLines other = [&](std::string_view name) -> std::optional<Lines> {
    asked.emplace_back(name);
    if (name == "French") return Lines{"\t\t\t<French>Biplan</French>"};
    return std::nullopt;
  };
  Lines record;
  // The output follows the order of the language list, not of the fragment. Each element starts
  // with the given indent.
  BuildLanguageElements({TextMode::kName, "\t\t\t", languages, other}, fragment, record);
  EXPECT_EQ(record, (Lines{
                        "\t\t\t<English>Biplane</English>",
                        "\t\t\t<French>Biplan</French>",
                        "\t\t\t<German>",
                        "\t\t\t\t<Text>Biplane</Text>",
                        "\t\t\t\t<Gender>Male</Gender>",
                        "\t\t\t\t<Plural>0</Plural>",
                        "\t\t\t</German>",
                        "\t\t\t<Russian>",
                        "\t\t\t\t<Text>&#193;</Text>",
                        "\t\t\t\t<Gender>Male</Gender>",
                        "\t\t\t\t<Plural>0</Plural>",
                        "\t\t\t</Russian>",
                    }));
  // English and Russian come from the fragment, so only French and German are asked for, in list
  // order.
  EXPECT_EQ(asked, (std::vector<std::string>{"French", "German"}));
}

// Articles are one line per language; a Russian article over several lines is joined. With the
// English language list the Russian element is not written.
TEST(LanguageElements, ArticlesAreOneLinePerLanguage) {
  const Lines fragment = {"\t\t\t<English>A fighter", "\t\t\tof wood.</English>",
                          "\t\t\t<Russian>&#193;", "\t\t\t&#194;</Russian>"};
  struct Case {
    Lines languages;
    Lines record;
  } cases[] = {
      {{"<English>", "<Spanish>", "<Russian>"},
       {"\t\t\t<English>A fighterof wood.</English>", "\t\t\t<Spanish>A fighterof wood.</Spanish>",
        "\t\t\t<Russian>&#193;\t\t\t&#194;</Russian>"}},
      {{"<English>", "<Spanish>"},
       {"\t\t\t<English>A fighterof wood.</English>",
        "\t\t\t<Spanish>A fighterof wood.</Spanish>"}},
  };
  for (const Case& c : cases) {
    Lines record;
    // With no callback, Spanish is missing from the fragment and takes the English text under its
    // own tag. A list without Russian writes no Russian line.
    BuildLanguageElements({TextMode::kArticle, "\t\t\t", c.languages, {}}, fragment, record);
    EXPECT_EQ(record, c.record) << c.languages.size();
  }
}

TEST(TextRecords, GoInFrontOfTheRootsClosingTagAndNowhereElse) {
  // The line of a space and a tab is dropped, and the record is wrapped in TEXT lines indented two
  // tabs.
  const Lines record =
      TextRecord("<Tag>TXT_KEY_A</Tag>", "\t\t\t", Lines{"\t\t\t<English>A</English>", " \t"});
  EXPECT_EQ(record, (Lines{"\t\t<TEXT>", "\t\t\t<Tag>TXT_KEY_A</Tag>", "\t\t\t<English>A</English>",
                           "\t\t</TEXT>"}));

  Document document(
      "<?xml version=\"1.0\"?>\r\n<Civ4GameText>\r\n\t<TEXT/>\r\n</civ4gametext>\r\n");
  // The record goes before the root's closing line, which is found even in lowercase, not after
  // the existing "<TEXT/>".
  ASSERT_TRUE(AppendTextRecord(document, record));
  EXPECT_EQ(document.Text(),
            "<?xml version=\"1.0\"?>\r\n<Civ4GameText>\r\n\t<TEXT/>\r\n\t\t<TEXT>\r\n"
            "\t\t\t<Tag>TXT_KEY_A</Tag>\r\n\t\t\t<English>A</English>\r\n\t\t</TEXT>\r\n"
            "</civ4gametext>\r\n");

  // What the closing line holds in front of the tag stays.
  Document one_line("<Civ4GameText><TEXT/></Civ4GameText>");
  // Here the closing tag shares its line with other text. The line is cut: the text before the tag
  // stays, the record follows, and the tag gets a line of its own.
  ASSERT_TRUE(AppendTextRecord(one_line, Lines{"<TEXT/>"}));
  EXPECT_EQ(one_line.Text(), "<Civ4GameText><TEXT/>\r\n<TEXT/>\r\n</Civ4GameText>\r\n");

  // Without a closing root line, AppendTextRecord returns false and leaves the document as it was.
  Document open("<Civ4GameText>\r\n\t<TEXT/>\r\n");
  EXPECT_FALSE(AppendTextRecord(open, record));
  EXPECT_EQ(open.Text(), "<Civ4GameText>\r\n\t<TEXT/>\r\n");
}

// The key matches regardless of case, both in "txt_key_idle" and in "<TAG>". The block is the
// lines after the key's tag line up to the next tag line, and an unknown key gives nullopt.
TEST(TextBlocks, RunFromTheKeysTagToTheNextTag) {
  const Lines file = {
      "<Tag>TXT_KEY_IDLE_HELP</Tag>", "help", "<Tag>TXT_KEY_IDLE</Tag>", "idle 1", "idle 2",
      "<TAG>TXT_KEY_OTHER</TAG>",     "other"};
  EXPECT_EQ(TextBlock(file, "txt_key_idle"), (Lines{"idle 1", "idle 2"}));
  EXPECT_EQ(TextBlock(file, "TXT_KEY_OTHER"), (Lines{"other"}));
  EXPECT_EQ(TextBlock(file, "TXT_KEY_IDLE_H"), (Lines{"help"}));  // no whole tag: a line with it
  EXPECT_EQ(TextBlock(file, "TXT_KEY_NONE"), std::nullopt);
}

// Empty lines are skipped, spaces are trimmed, and a bare name such as German gets its angle
// brackets.
TEST(LanguageLists, HoldOneElementPerLine) {
  EXPECT_EQ(LanguageList("<English>\r\n\r\n  <French> \r\nGerman\r\n"),
            (Lines{"<English>", "<French>", "<German>"}));
}

}  // namespace
}  // namespace xmlengine
