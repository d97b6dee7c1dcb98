/*
 * Tests CheckPack, which compares a pack folder with the designed text of the program's windows
 * and sorts what it finds into problems, malformed lines, unknown names, placeholder mismatches
 * and missing translations; MissingAsPackText turns the missing entries into pack text that the
 * author can fill in.
 */
#include "lang/pack_check.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace lang {
namespace {

TEST(PackCheckTest, ListsWhatAPackAuthorMustFix) {
  testing_support::TempFolder folder;
  folder.Write("Klingon/Klingon.txt",
               "tlhIngan\r\n< Lang.Pack for Vornak.TQ 1.0 >\r\n"
               "[|TForm4|]\r\n<|TForm4|>\r\nGeneration\r\n"
               "<|MSG1|>\r\nFolder %s not found %s\r\n"  // one placeholder too many
               "<|Label9|>\r\nno such label\r\n"
               "<|Label1\r\n"  // malformed
               "[|TFormNowhere|]\r\n<|Label1|>\r\nx\r\n");
  // The designed lines are in pack format and hold the original text that the translation is
  // checked against.
  const std::vector<DesignedWindow> windows{
      {"TForm4",
       {"MSG1", "Label1", "Button1", "NTCEdit1"},
       {"[|TForm4|]", "<|TForm4|>", platform::Ansi("Генерация"), "<|MSG1|>",
        platform::Ansi("Папка %s не найдена"), "<|Label1|>", platform::Ansi("Метка"), "<|Button1|>",
        "OK", "<|Hint-NTCEdit1|>", platform::Ansi("Подсказка")}}};
  const PackCheckReport report = CheckPack(folder / "Klingon", windows);
  EXPECT_TRUE(report.problems.empty());
  ASSERT_EQ(report.malformed.size(), 1u);
  EXPECT_EQ(report.unknown.size(), 2u);  // Label9, TFormNowhere
  ASSERT_EQ(report.placeholders.size(), 1u);
  // Label1 and the NTC control's hint are Russian and untranslated; "OK" needs nothing.
  ASSERT_EQ(report.missing.size(), 2u);
  EXPECT_EQ(report.missing[0].designed.control, "Label1");
  EXPECT_TRUE(report.missing[1].designed.hint);
  // The skeleton repeats the section header and each missing block, with the designed text as a
  // comment under it.
  const std::string skeleton = MissingAsPackText(report);
  EXPECT_EQ(skeleton, "[|TForm4|]\r\n<|Label1|>\r\n// " + platform::Ansi("Метка") +
                          "\r\n<|Hint-NTCEdit1|>\r\n// " + platform::Ansi("Подсказка") + "\r\n");
  EXPECT_FALSE(report.Clean());
}

TEST(PackCheckTest, AnUnsignedPackIsReported) {
  testing_support::TempFolder folder;
  folder.Write("X/X.txt", "X\r\nno signature\r\n");
  EXPECT_EQ(CheckPack(folder / "X", {}).problems.size(), 1u);
  // A folder with no pack file gives one problem, just as an unsigned pack does.
  EXPECT_EQ(CheckPack(folder / "Y", {}).problems.size(), 1u);  // no pack file at all
}

}  // namespace
}  // namespace lang
