/*
 * Tests for reading a Wine registry text file. Values are read by key and name without regard to
 * case, and only text values come back from ReadString. Bad lines are skipped, each with a note
 * naming its line number, while the lines around them still count. A file without the Wine header
 * is refused whole.
 */
#include "platform/wine_registry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr char kKey[] = "Software\\Firaxis Games\\Sid Meier's Civilization 4 - Beyond the Sword";

TEST(WineRegistry, ReadsTextValuesOfAKeyWithoutCase) {
  std::vector<std::string> notes;
  const WineRegistry registry = WineRegistry::Parse(
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
      "[Software\\\\Firaxis Games\\\\Sid Meier's Civilization 4 - Beyond the Sword] 1700000000\n"
      "#time=1d9a6f0e2b3c4d5\n"
      "\"INSTALLDIR\"=\"C:\\\\Program Files\\\\Firaxis Games\\\\Beyond the Sword\"\n"
      "\"Count\"=dword:00000002\n"
      "\"Blob\"=hex:01,02,03,\\\n  04,05\n"
      "\"SavedGames\"=str(2):\"C:\\\\users\\\\\\x0418\\x0432\\x0430\\x043d\\\\Documents\"\n"
      "@=\"default \\\"quoted\\\"\"\n",
      &notes);
  // The streamed front() runs only when the expectation fails, that is, when there is at least one
  // note.
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ(
      registry.ReadString("software\\firaxis games\\sid meier's civilization 4 - beyond the sword",
                          "installdir"),
      "C:\\Program Files\\Firaxis Games\\Beyond the Sword");
  // The str(2) value's \x escapes become UTF-8 bytes in the returned text.
  EXPECT_EQ(registry.ReadString(kKey, "SavedGames"),
            "C:\\users\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\\Documents");  // "Иван" in UTF-8
  // An empty value name reads the default value written as @.
  EXPECT_EQ(registry.ReadString(kKey, ""), "default \"quoted\"");
  // The dword value exists, but ReadString yields nothing for it because it is not a text.
  EXPECT_EQ(registry.ReadString(kKey, "Count"), std::nullopt);  // a number, not a text
  // A parent key does not expose the values of its subkeys.
  EXPECT_EQ(registry.ReadString("Software", "INSTALLDIR"), std::nullopt);
}

// Each bad line is skipped with a note naming it; the lines around it still count.
TEST(WineRegistry, SkipsMalformedLinesWithANote) {
  std::vector<std::string> notes;
  const WineRegistry registry = WineRegistry::Parse(
      "WINE REGISTRY Version 2\n"
      "\"Orphan\"=\"before any key\"\n"
      "[Software\\\\Broken\n"
      "[Software\\\\Game] 1\n"
      "\"A\"=\"1\"\n"
      "\"B\"=\"no closing quote\n"
      "\"C\"\"missing equals\"\n"
      "garbage line\n"
      "\"D\"=\"\\x\"\n"
      "\"E\"=\"5\"\n",
      &notes);
  // The six notes are for the lines numbered 2, 3, 6, 7, 8 and 9: the orphan value, the unclosed
  // key, the missing quote, the missing equals, the garbage line and the bad escape.
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_TRUE(notes[0].starts_with("line 2:"));
  EXPECT_TRUE(notes[1].starts_with("line 3:"));
  EXPECT_EQ(registry.ReadString("Software\\Game", "A"), "1");
  EXPECT_EQ(registry.ReadString("Software\\Game", "E"), "5");
  EXPECT_EQ(registry.ReadString("Software\\Game", "B"), std::nullopt);

  notes.clear();
  // Without the header line, the parse gives a single note and reads no keys at all.
  const WineRegistry not_one = WineRegistry::Parse("[Software]\n\"A\"=\"1\"\n", &notes);
  EXPECT_EQ(notes, std::vector<std::string>{"not a Wine registry file"});
  EXPECT_EQ(not_one.ReadString("Software", "A"), std::nullopt);
  // An escape cut off by a NUL byte at the end of the file.
  WineRegistry::Parse(std::string("WINE REGISTRY Version 2\n\"\\") + '\0', nullptr);
}

}  // namespace
}  // namespace platform
