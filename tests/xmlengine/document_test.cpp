/*
 * Tests Document, the line store the engine edits. It covers loading bytes cut at CR LF, LF or a
 * lone CR, and Text writing every line back with CR LF. It covers the edits Replace, Erase,
 * BlankLines and RemoveBlankLines, the Needle searches FindFirst, FindLast and FindPattern, the
 * revision counter, and the ids given by copies and moves. The larger tests check the document
 * against a plain vector of strings after each edit, because edits cross, empty and refill the
 * blocks the lines are kept in. A tagged pass repeats this, since searches read per-line tag codes
 * that every edit must keep right.
 */
#include "xmlengine/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/xmlengine/reference_model.h"
#include "tests/xmlengine/test_helpers.h"
#include "xmlengine/text_search.h"

namespace xmlengine {
namespace {

using testing::DocumentOf;
using testing::Lines;

// A lone "\r" ends a line just as "\r\n" does, so "\t<c/>\r</a>" gives two lines. A final line end
// adds no empty line, and empty input gives no lines at all.
TEST(Document, LoadsLinesEndedByCrLfLfOrCr) {
  const Document document(std::string_view("<a>\r\n\t<b/>\n\t<c/>\r</a>"));
  EXPECT_EQ(document.Lines(), (Lines{"<a>", "\t<b/>", "\t<c/>", "</a>"}));
  EXPECT_EQ(Document(std::string_view("")).size(), 0u);
  EXPECT_EQ(Document(std::string_view("x\r\n")).Lines(), Lines{"x"});
  // No byte-order mark is recognised: it stays part of the first line.
  EXPECT_EQ(Document(std::string_view("\xEF\xBB\xBF<a>")).line(0), "\xEF\xBB\xBF<a>");
}

// Text writes CR LF after every line, the last included, so an empty middle line becomes
// "\r\n\r\n". Bytes already in that form, non-ASCII bytes included, come back unchanged.
TEST(Document, TextEndsEveryLineWithCrLf) {
  EXPECT_EQ(DocumentOf({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(Document().Text(), "");
  const std::string bytes = "x\r\n\ty\r\n\xC0\xE0\r\n";
  EXPECT_EQ(Document(bytes).Text(), bytes);
}

TEST(Document, ReplacementTextBecomesLinesAsAfterTheReSplit) {
  Document document = DocumentOf({"a", "b", "c"});
  EXPECT_EQ(document.Replace(1, 1, "x\r\ny\nz"), 3u);
  EXPECT_EQ(document.Lines(), (Lines{"a", "x", "y", "z", "c"}));
  document.SetLine(0, "");
  EXPECT_EQ(document.Lines(), (Lines{"", "x", "y", "z", "c"}));
  document.Replace(1, 3, "\r\nq\r\n");  // leading and trailing line ends give empty lines
  EXPECT_EQ(document.Lines(), (Lines{"", "", "q", "", "c"}));
  EXPECT_EQ(document.RemoveBlankLines(), 3u);
  EXPECT_EQ(document.Lines(), (Lines{"q", "c"}));
  // Only two lines remain, so a range starting at index 2 with count 1 reaches past the end and
  // throws; line(2) throws likewise.
  EXPECT_THROW(document.Replace(2, 1, "x"), std::out_of_range);
  EXPECT_THROW((void)document.line(2), std::out_of_range);
}

// Lines of only spaces and tabs count as blank; any other character, such as the tag in "\t<a/> ",
// keeps the line.
TEST(Document, RemoveBlankLinesKeepsLinesWithOtherCharacters) {
  Document document = DocumentOf({"\t\t", " \t ", "", "\t<a/> ", "\r", "x"});
  // "\r" cannot be a line: Append cut it into two empty lines.
  document.RemoveBlankLines();
  EXPECT_EQ(document.Lines(), (Lines{"\t<a/> ", "x"}));
}

// Removing blank lines from a large document: whole blocks emptied, and so few lines kept that the
// blocks are filled again; line numbers and later edits must come out as in a plain list.
TEST(Document, RemoveBlankLinesFromManyBlocksKeepsLineNumbersRight) {
  // lines is the document's size; kept decides which line numbers survive the removal.
  struct Case {
    const char* what;
    size_t lines;
    bool (*kept)(size_t n);
  };
  const Case cases[] = {
      {"two whole blocks blank", 1024, [](size_t n) { return n < 256 || n >= 768; }},
      {"one line in fifty kept", 5000, [](size_t n) { return n % 50 == 7; }},
  };
  for (const Case& c : cases) {
    Lines all;
    Lines model;
    for (size_t n = 0; n < c.lines; ++n) {
      all.push_back("line " + std::to_string(n));
      if (c.kept(n)) model.push_back(all.back());
    }
    Document document = DocumentOf(all);
    // Lines are blanked one at a time in a full document, so the removal has to empty blocks that
    // already held text.
    for (size_t n = 0; n < c.lines; ++n) {
      if (!c.kept(n)) document.BlankLines(n, 1);
    }
    // The count returned is what was dropped: 512 in the first case, 4900 in the second.
    EXPECT_EQ(document.RemoveBlankLines(), c.lines - model.size()) << c.what;
    ASSERT_EQ(document.Lines(), model) << c.what;
    // Every seventh line is read through line(n), checking the index lookup apart from Lines().
    for (size_t n = 0; n < model.size(); n += 7) EXPECT_EQ(document.line(n), model[n]) << c.what;
    // Edits inside and across what were separate blocks.
    const size_t middle = model.size() / 2;
    document.Replace(middle, 1, "x\r\ny");
    model[middle] = "x";
    model.insert(model.begin() + static_cast<ptrdiff_t>(middle) + 1, "y");
    // The 40 erased lines span middle - 20 to middle + 19, a range that crosses the joins of
    // former blocks.
    document.Erase(middle - 20, 40);
    model.erase(model.begin() + static_cast<ptrdiff_t>(middle) - 20,
                model.begin() + static_cast<ptrdiff_t>(middle) + 20);
    EXPECT_EQ(document.Lines(), model) << c.what;
    EXPECT_EQ(document.line(model.size() - 1), model.back()) << c.what;
  }
}

// Random edits of a document large enough to cross and split blocks, checked against a vector,
// untagged and tagged; in the tagged one searches for element names are checked as well, since
// they read the lines' tag codes, which every edit has to keep.
TEST(Document, RandomEditsAgreeWithAPlainList) {
  // Each pass seeds the generator the same way and makes the same calls, so the untagged and
  // tagged documents get the same edits.
  for (const bool tagged : {false, true}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    std::mt19937 random(2024);
    // Kinds of line used: plain text; a tagged line whose closing tag is lowercase "</t"; a line
    // opening two elements; or zero to two tabs, which counts as blank.
    const auto random_line = [&] {
      switch (random() % 4) {
        case 0:
          return "t" + std::to_string(random() % 1000);
        case 1:
          return "\t<T" + std::to_string(random() % 5) + ">1</t" + std::to_string(random() % 5) +
                 ">";
        case 2:
          return "<t" + std::to_string(random() % 5) + "><u>";
        default:
          return std::string(random() % 3, '\t');
      }
    };
    Lines model;
    for (int i = 0; i < 5000; ++i) model.push_back(random_line());
    Document document = DocumentOf(model);
    if (tagged) document.TagLines();
    // About a third of the joins use LF and the rest CR LF, so Replace must cut both kinds.
    const auto random_text = [&](size_t max_lines) {
      const size_t lines = 1 + random() % max_lines;
      std::string text;
      for (size_t i = 0; i < lines; ++i) {
        if (i) text += (random() % 3 == 0) ? "\n" : "\r\n";
        text += random_line();
      }
      return text;
    };
    for (int step = 0; step < 3000; ++step) {
      const size_t size = model.size();
      // first may equal the size, so edits at the very end, including pure inserts with count 0,
      // happen.
      const size_t first = size ? random() % (size + 1) : 0;
      const size_t left = size - first;
      // Ops 0 to 4 call Replace: op 0 may remove up to 2999 lines and op 1 may insert up to 3000.
      // Ops 5 and 6 call Erase and op 7 calls BlankLines. Op 8 removes blank lines only on every
      // 50th step, and op 9 copies and moves back only on every 100th.
      const int op = static_cast<int>(random() % 10);
      if (op < 5) {
        const size_t count = left ? random() % std::min<size_t>(left + 1, op == 0 ? 3000 : 4) : 0;
        const std::string text = random_text(op == 1 ? 3000 : 4);
        std::vector<std::string> lines;
        // The expected lines come from ForEachReplacementLine, and Replace's returned count must
        // equal how many lines it gives.
        ForEachReplacementLine(text, [&](std::string_view l) { lines.emplace_back(l); });
        ASSERT_EQ(document.Replace(first, count, text), lines.size());
        model.erase(model.begin() + static_cast<ptrdiff_t>(first),
                    model.begin() + static_cast<ptrdiff_t>(first + count));
        model.insert(model.begin() + static_cast<ptrdiff_t>(first), lines.begin(), lines.end());
      } else if (op < 7) {
        const size_t count = left ? random() % std::min<size_t>(left + 1, 2500) : 0;
        document.Erase(first, count);
        model.erase(model.begin() + static_cast<ptrdiff_t>(first),
                    model.begin() + static_cast<ptrdiff_t>(first + count));
      } else if (op == 7) {
        const size_t count = left ? random() % std::min<size_t>(left + 1, 1500) : 0;
        document.BlankLines(first, count);
        // BlankLines empties lines without removing them, so the model only clears the strings.
        for (size_t i = first; i < first + count; ++i) model[i].clear();
      } else if (op == 8 && step % 50 == 0) {
        const auto is_blank = [](const std::string& l) {
          return l.find_first_not_of(" \t") == std::string::npos;
        };
        const auto blank = static_cast<size_t>(std::count_if(model.begin(), model.end(), is_blank));
        ASSERT_EQ(document.RemoveBlankLines(), blank) << "step " << step;
        std::erase_if(model, is_blank);
      } else if (op == 9 && step % 100 == 0) {
        // The copy and the move back must both keep the lines and the tagged state, which the
        // assertions below check.
        Document copy = document;
        document = std::move(copy);
      }
      ASSERT_EQ(document.size(), model.size()) << "step " << step;
      ASSERT_EQ(document.tagged(), tagged) << "step " << step;
      // A full comparison is costly, so it runs every 100th step or while the model is small. A
      // random line is still probed on every step.
      if (step % 100 == 0 || model.size() < 50) {
        ASSERT_EQ(document.Lines(), model) << step;
      }
      if (!model.empty()) {
        const size_t probe = random() % model.size();
        ASSERT_EQ(document.line(probe), model[probe]) << "step " << step;
      }
      // to may pass the end and from may equal the size. The expected scan stops at model.size(),
      // so the searches must clamp the range the same way.
      if (step % 10 == 0) {
        const Needle needle("</T" + std::to_string(random() % 5) + ">");
        const size_t from = random() % (model.size() + 1);
        const size_t to = from + random() % 300;
        size_t expected_first = Document::npos, expected_last = Document::npos;
        for (size_t n = from; n < std::min(to, model.size()); ++n) {
          if (!needle.FoundIn(model[n])) continue;
          if (expected_first == Document::npos) expected_first = n;
          expected_last = n;
        }
        ASSERT_EQ(document.FindFirst(needle, from, to), expected_first) << "step " << step;
        ASSERT_EQ(document.FindLast(needle, from, to), expected_last) << "step " << step;
      }
    }
    EXPECT_EQ(document.Lines(), model);
  }
}

// The lines hold tag letters in mixed case while the needles are lowercase. The expected results
// come from Needle::FoundIn on the same lines, so the document must agree with whatever case rule
// it applies.
TEST(Document, SearchesAgreeWithAPlainScan) {
  std::mt19937 random(5);
  Lines lines;
  for (int i = 0; i < 3000; ++i) {
    lines.push_back(std::string("\t<Tag") + "ABab"[random() % 4] + ">" + "xyXY"[random() % 4]);
  }
  const Document document = DocumentOf(lines);
  for (int i = 0; i < 300; ++i) {
    const Needle a(std::string("<tag") + "ab"[random() % 2] + ">");
    const Needle b(std::string(1, "xy"[random() % 2]));
    // from and to run up to 3099, past the 3000 lines, and from may exceed to, which gives an
    // empty range.
    const size_t from = random() % 3100;
    const size_t to = random() % 3100;
    size_t first = Document::npos, last = Document::npos, pattern = Document::npos;
    for (size_t n = from; n < std::min<size_t>(to, lines.size()); ++n) {
      if (a.FoundIn(lines[n])) {
        if (first == Document::npos) first = n;
        last = n;
      }
      // The expected pattern result is the first n where line n matches a and line n + 1, still
      // inside the range, matches b.
      if (pattern == Document::npos && n + 1 < std::min<size_t>(to, lines.size()) &&
          a.FoundIn(lines[n]) && b.FoundIn(lines[n + 1])) {
        pattern = n;
      }
    }
    EXPECT_EQ(document.FindFirst(a, from, to), first);
    EXPECT_EQ(document.FindLast(a, from, to), last);
    const Needle two[] = {a, b};
    EXPECT_EQ(document.FindPattern(two, nullptr, from, to), pattern);
  }
}

// Every edit changes the revision, but a RemoveBlankLines that finds nothing, and any search,
// leave it as it is.
TEST(Document, EveryEditChangesTheRevision) {
  Document document = DocumentOf({"a", "b", "c"});
  uint64_t revision = document.revision();
  const auto changed = [&] {
    const bool result = document.revision() != revision;
    revision = document.revision();
    return result;
  };
  document.Replace(1, 1, "x\r\ny");
  EXPECT_TRUE(changed());
  document.Erase(0, 1);
  EXPECT_TRUE(changed());
  document.BlankLines(0, 1);
  EXPECT_TRUE(changed());
  EXPECT_EQ(document.RemoveBlankLines(), 1u);
  EXPECT_TRUE(changed());
  EXPECT_EQ(document.RemoveBlankLines(), 0u);
  EXPECT_FALSE(changed());
  (void)document.FindFirst(Needle("y"));
  EXPECT_FALSE(changed());
  document.Clear();
  EXPECT_TRUE(changed());
}

// A copy gets its own id, while a move keeps the id and leaves the source empty with an id of its
// own.
TEST(Document, CopiesAreIndependentAndMovesKeepTheLines) {
  Document original = DocumentOf({"a", "b"});
  Document copy = original;
  copy.SetLine(0, "changed");
  EXPECT_EQ(original.line(0), "a");
  EXPECT_NE(copy.id(), original.id());
  const uint64_t id = original.id();
  Document moved = std::move(original);
  EXPECT_EQ(moved.id(), id);
  EXPECT_EQ(moved.Lines(), (Lines{"a", "b"}));
  EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_NE(original.id(), id);
}

}  // namespace
}  // namespace xmlengine
