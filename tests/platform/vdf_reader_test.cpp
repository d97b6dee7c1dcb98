/*
 * Tests for the VDF reader. Both library-file layouts are checked, newer and older, along with how
 * malformed text ends the reading. Each case parses a string and inspects the returned root nodes
 * and the problem text. A document with an empty problem is the success case, and nodes are looked
 * up by key through Child and Text.
 */
#include "platform/vdf_reader.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ParseVdf, ReadsLibrariesOfBothFileGenerations) {
  const VdfDocument now = ParseVdf(
      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
      "\t\t\"apps\"\n\t\t{\n\t\t\t\"8800\"\t\t\"123\"\n\t\t}\n\t}\n"
      "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/games/Steam \\\"Lib\\\"\\\\x\"\n\t}\n}\n");
  ASSERT_EQ(now.problem, "");
  const VdfNode* folders = now.root.Child("LibraryFolders");  // any case
  ASSERT_NE(folders, nullptr);
  ASSERT_EQ(folders->children.size(), 2u);
  EXPECT_EQ(folders->children[0].Text("path"), "/home/p/.local/share/Steam");
  EXPECT_EQ(folders->children[0].Child("apps")->Text("8800"), "123");
  // The quoted text carries backslash-escaped quotes and a doubled backslash. Each escape decodes
  // to one character, so the doubled backslash before x leaves a single backslash.
  EXPECT_EQ(folders->children[1].Text("path"), "/mnt/games/Steam \"Lib\"\\x");

  // The older layout: bare keys, numbered texts, comments and a platform conditional.
  const VdfDocument old = ParseVdf(
      "// written by Steam\r\nLibraryFolders\r\n{\r\n  TimeNextStatsReport \"1\" [$LINUX]\r\n"
      "  \"1\" \"/data/SteamLibrary\"\r\n}\r\n");
  ASSERT_EQ(old.problem, "");
  EXPECT_EQ(old.root.Child("libraryfolders")->Text("1"), "/data/SteamLibrary");
  // Entry "1" holds a text rather than a block, so it has no "path" child to read.
  EXPECT_EQ(old.root.Child("libraryfolders")->Text("path"), std::nullopt);
}

// Malformed text ends the reading with a problem and keeps what came before; nothing throws.
TEST(ParseVdf, MalformedTextEndsWithAProblemNeverACrash) {
  struct Case {
    std::string text;
    std::string problem_start;
    size_t kept;  // top-level entries kept
  };
  // Block "b" is still open when the first case ends, but "a" and "b" both stay at top level, so
  // kept is 2.
  const Case cases[] = {
      {"\"a\" \"1\"\n\"b\" {\n\"c\" \"2\"\n", "a block is not closed", 2},
      {"\"a\" \"1\"\n}\n", "a closing brace without its block", 1},
      {"\"a\" \"1\"\n\"b\"", "a key without a value", 1},
      {"\"a\" \"unterminated", "unterminated string", 0},
      {"{ \"a\" \"1\" }", "a block without a key", 0},
      {std::string(5000, '{'), "a block without a key", 0},
      {"\"x\" {" +
           [] {
             std::string deep;
             // The 1000 blocks nested inside "x" pass the depth limit. Only "x" stays at top
             // level.
             for (int i = 0; i < 1000; ++i) deep += "\"k\" {";
             return deep;
           }(),
       "blocks nested too deep", 1},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    const VdfDocument doc = ParseVdf(c.text);
    EXPECT_TRUE(doc.problem.starts_with(c.problem_start))
        << c.text.substr(0, 40) << ": " << doc.problem;
    EXPECT_EQ(doc.root.children.size(), c.kept) << c.text.substr(0, 40);
  }
  EXPECT_NE(ParseVdf("\"a\"\n\"1\"\n\"b\"").problem.find("line 3"), std::string::npos);
}

}  // namespace
}  // namespace platform
