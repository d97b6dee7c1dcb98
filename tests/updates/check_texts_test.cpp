// The texts the checks exchange with the checking program and the server: the parameter line, the
// addresses, the description and the component list.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "updates/checker/checker_run.h"
#include "updates/component_list.h"
#include "updates/description.h"
#include "updates/parameter_line.h"
#include "updates/server_settings.h"

namespace updates {
namespace {

// The base gets one slash and the check's folder whether or not it already ends in a slash; the
// fourth word is "-" for the new-version check and AutoComponents for components, and an empty
// label leaves a trailing blank as the fifth word.
TEST(ParameterLine, FiveWordsForEachCheckAndLocation) {
  struct Case {
    CheckKind kind;
    const char* base;
    const char* label;
    const char* line;
  } cases[] = {
      {CheckKind::kNewVersion, "https://u.example.com/v", "",
       "Vornak.TQ VKNewVersion150 https://u.example.com/v/NewVersion/ - "},
      {CheckKind::kNewVersion, "https://u.example.com/v/", "AppData",
       "Vornak.TQ VKNewVersion150 https://u.example.com/v/NewVersion/ - AppData"},
      {CheckKind::kComponents, "http://127.0.0.1:8765", "",
       "Vornak.TQ VKAutoC150 http://127.0.0.1:8765/Components/ AutoComponents "},
      {CheckKind::kComponents, "http://127.0.0.1:8765", "AppData",
       "Vornak.TQ VKAutoC150 http://127.0.0.1:8765/Components/ AutoComponents AppData"},
  };
  for (const Case& c : cases) {
    const auto words = ParameterWords(c.kind, c.base, c.label);
    EXPECT_EQ(ParameterLine(words), c.line);
    // The checking program reads back what the configurator gives it.
    const auto request = ParseParameterWords(words);
    ASSERT_TRUE(request) << c.line;
    EXPECT_EQ(request->kind, c.kind);
    EXPECT_EQ(request->per_user_folder, std::string(c.label) == "AppData");
    EXPECT_EQ(request->server_folder, words[2]);
  }
}

TEST(ServerAddress, HttpsEverywherePlainHttpOnlyToThisComputer) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://updates.example.com/vornak/NewVersion/Version.txt", true},
      {"http://127.0.0.1:8765/NewVersion/Version.txt", true},
      {"http://localhost/Components/List.ini", true},
      {"http://[::1]:80/x", true},
      {"http://example.com/x", false},
      {"http://127.0.0.1.example.com/x", false},
      {"http://user@127.0.0.1/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"https://exa mple.com/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAllowedServerAddress(c.url), c.allowed) << c.url;
  // IsWebAddress is looser than the server rule: an http address on any other host counts, while
  // Windows and Unix paths and script schemes do not.
  EXPECT_TRUE(IsWebAddress("http://example.com/download"));
  EXPECT_FALSE(IsWebAddress("C:\\Windows\\notepad.exe"));
  EXPECT_FALSE(IsWebAddress("/usr/bin/xterm"));
  EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));
}

TEST(ServerSettings, UpdatesIniOrDefaults) {
  testing_support::TempFolder folder;
  // Without Settings/Updates.ini the base falls back to kDefaultServerBase.
  EXPECT_EQ(ReadServerSettings(folder.path()).base, kDefaultServerBase);
  folder.Write("Settings/Updates.ini",
               "[Server]\r\nBase=http://127.0.0.1:9000\r\nTimeoutSeconds=5\r\nRetries=9\r\n");
  const ServerSettings settings = ReadServerSettings(folder.path());
  EXPECT_EQ(settings.base, "http://127.0.0.1:9000");
  EXPECT_EQ(settings.timeout_seconds, 5);
  // The file sets only TimeoutSeconds, yet the connect timeout is expected at 5 as well.
  EXPECT_EQ(settings.connect_timeout_seconds, 5);
  EXPECT_EQ(settings.retries, 2);  // out of range: the default
}

TEST(Description, SizeTextAndRefusals) {
  // The value is divided by 1024 and shown with two decimals, cut rather than rounded: 1536 gives
  // 1.50, and 100 gives 0.09 although 100/1024 is about 0.098.
  EXPECT_EQ(MegabytesText(2048), "2.00");
  EXPECT_EQ(MegabytesText(1536), "1.50");
  EXPECT_EQ(MegabytesText(100), "0.09");
  // The third line is the download page, the fourth the size as a plain number, and each later
  // line one change; the final CR LF adds no empty change.
  const auto good =
      ParseDescription("1.6\r\n20.12.2026\r\nhttps://x.example/d\r\n1536\r\nA\r\nB\r\n");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->download_page, "https://x.example/d");
  EXPECT_EQ(good->changes, (std::vector<std::string>{"A", "B"}));
  // A page that is no web address is never offered.
  EXPECT_EQ(ParseDescription("1.6\r\nd\r\n/bin/sh\r\n1\r\n")->download_page, "");
  // A size with a unit, a missing size line or 70 000 extra characters refuses the whole
  // description.
  EXPECT_FALSE(ParseDescription("1.6\r\nd\r\nhttps://x\r\n1.5 MB\r\n"));
  EXPECT_FALSE(ParseDescription("1.6\r\nd\r\nhttps://x\r\n"));
  EXPECT_FALSE(ParseDescription("1.6\r\nd\r\nhttps://x\r\n1\r\n" + std::string(70'000, 'x')));
}

TEST(Versions, NumericComparison) {
  // Parts compare as numbers, missing parts count as zero and 10 beats 9; the result is -1, 0 or
  // 1.
  EXPECT_EQ(CompareVersions("1.6.0.0", "1.5.0.2"), 1);
  EXPECT_EQ(CompareVersions("1.5", "1.5.0.0"), 0);
  EXPECT_EQ(CompareVersions("1.10", "1.9"), 1);
  EXPECT_EQ(CompareVersions("1.5.0.1", "1.5.0.2"), -1);
  EXPECT_FALSE(CompareVersions("1.6 beta", "1.5"));
  EXPECT_FALSE(CompareVersions("", "1.5"));
}

// Two entries named by N1 and N2 under COA=2, each with its own section; InNm is the line matched
// against installed packs and Prnt the group. The text has exactly 12 lines, the number CntSize
// declares.
constexpr char kTwoEntries[] =
    "[List]\r\nCOA=2\r\nN1=Screens\r\nN2=Fixes\r\nCntSize=12\r\n"
    "[Screens]\r\nInNm=Sample Screens 1.0/1.0.0\r\nPrnt=Add\r\nLk=https://x.example/s\r\n"
    "[Fixes]\r\nInNm=Fixes/1.0\r\nPrnt=Patch\r\n";

TEST(ComponentList, CompleteOnceItHasCntSizeLines) {
  EXPECT_TRUE(ListIsComplete(kTwoEntries));
  // The first 60 characters end after six lines, fewer than the 12 declared.
  EXPECT_FALSE(ListIsComplete(std::string(kTwoEntries).substr(0, 60)));
  EXPECT_TRUE(ListIsComplete(""));  // no CntSize: complete, even empty
}

TEST(ComponentList, InstalledPacksAreLeftOutByExactLine) {
  const auto list = ParseComponentList(kTwoEntries);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->entries.size(), 2u);
  EXPECT_EQ(list->entries[1].group, "Patch");
  const auto names = [](const std::vector<ComponentEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.name);
    return out;
  };
  // Screens is installed under its exact InNm line, so only Fixes is offered.
  EXPECT_EQ(names(OfferedEntries(*list, {"Sample Screens 1.0/1.0.0"})),
            std::vector<std::string>{"Fixes"});
  // Compared exactly: another case or a trailing blank is another pack.
  EXPECT_EQ(names(OfferedEntries(*list, {"sample screens 1.0/1.0.0", "Fixes/1.0 "})).size(), 2u);
  // The order of the installed lines does not matter.
  EXPECT_TRUE(OfferedEntries(*list, {"Fixes/1.0", "Sample Screens 1.0/1.0.0"}).empty());
}

TEST(ComponentList, RefusedWholeWhenAnyPartIsUnusable) {
  // Each list must be refused with a non-empty reason; one unusable entry or count refuses the
  // whole list.
  const char* bad[] = {
      "[List]\r\nCOA=2\r\nN1=A\r\n[A]\r\n",                       // N2 missing
      "[List]\r\nCOA=1\r\nN1=Gone\r\n",                           // no section
      "[List]\r\nCOA=1\r\nN1=List\r\n",                           // the list itself
      "[List]\r\nCOA=-1\r\n",                                     // not a count
      "[List]\r\nCOA=100000\r\n",                                 // too many entries
      "[List]\r\nCOA=1\r\nN1=A\r\n[A]\r\nELk=C:\\setup.exe\r\n",  // not a web link
  };
  for (const char* list : bad) {
    std::string reason;
    EXPECT_FALSE(ParseComponentList(list, &reason)) << list;
    EXPECT_FALSE(reason.empty());
  }
  // Even a list with no entries is refused when padded with 300 000 extra characters.
  EXPECT_FALSE(ParseComponentList("[List]\r\nCOA=0\r\n" + std::string(300'000, ';')));
}

}  // namespace
}  // namespace updates
