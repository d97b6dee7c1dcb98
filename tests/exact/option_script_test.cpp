/*
 * Checks the UI script of an external component: which block sequences ScriptProblem accepts, and
 * how InterpretScript turns the blocks plus the side files Hints.ini, Combobox_list.ini,
 * Alignment.ini and the option folders into rows. Scripts are built line by line with CR LF
 * endings, and each test runs against a temporary component folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "exact/option_script.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"

namespace exact {
namespace {

// Joins the lines, ending each one with CR LF, the last one too.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (auto line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST(OptionScriptTest, AcceptsAndRefusesBlocksByTheGrammar) {
  testing_support::TempFolder component;
  // The folder ID_V makes an editor with ID V valid; W has no folder and is refused.
  component.Write("ID_V/Increment.ini", "1\r\n");
  struct Case {
    const char* what;
    std::string script;
    bool valid;
  };
  // A CHECKBOX_2 needs a CHECKBOX_1 before it; a RADIO_BUTTON or VALUE_EDITOR_2 may follow a
  // top-level box, but a VALUE_EDITOR_1 may not follow a sub-option. Only the last block may be
  // short of its lines. IDs are unique without case, top-level IDs are numbers, and no ID may
  // climb out. After the texts, an editor has a minimum, a maximum and a third number, all within
  // 16 bits, with the maximum not below the minimum.
  const Case cases[] = {
      {"a label alone", Lines({"{LABEL}", "L", "Text", "Текст", "{END_SCRIPT}"}), true},
      {"comments and blank lines pass", Lines({"// c", "\\\\ c", "{LABEL}", "", "L", "a", "b"}),
       true},
      {"sub-option first", Lines({"{CHECKBOX_2}", "S", "a", "b"}), false},
      {"sub-option after a label", Lines({"{LABEL}", "L", "a", "b", "{CHECKBOX_2}", "S", "a", "b"}),
       false},
      {"radio after a top-level box",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{RADIO_BUTTON}", "R", "a", "b", "{END_SCRIPT}"}),
       true},
      {"top-level editor after a sub-option",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{CHECKBOX_2}", "S", "a", "b", "{VALUE_EDITOR_1}", "V",
              "a", "b", "0", "5", "1"}),
       false},
      {"second-level editor after a radio",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{RADIO_BUTTON}", "R", "a", "b", "{VALUE_EDITOR_2}",
              "V", "a", "b", "0", "5", "1", "{END_SCRIPT}"}),
       true},
      {"a block short of its lines", Lines({"{CHECKBOX_1}", "1", "a", "{LABEL}", "L", "a", "b"}),
       false},
      {"the last block unchecked without the end keyword", Lines({"{CHECKBOX_1}", "1", "a"}), true},
      {"an ID twice without case",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{CHECKBOX_2}", "x", "a", "b", "{CHECKBOX_2}", "X",
              "a", "b"}),
       false},
      {"an editor without its folder",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{VALUE_EDITOR_1}", "W", "a", "b", "0", "5", "1",
              "{END_SCRIPT}"}),
       false},
      {"a maximum that is no number",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{VALUE_EDITOR_1}", "V", "a", "b", "0", "x", "1",
              "{END_SCRIPT}"}),
       false},
      {"a maximum below the minimum",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{VALUE_EDITOR_1}", "V", "a", "b", "5", "1", "1",
              "{END_SCRIPT}"}),
       false},
      {"a value outside 16 bits",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{VALUE_EDITOR_1}", "V", "a", "b", "0", "40000", "1",
              "{END_SCRIPT}"}),
       false},
      {"a top-level ID that is no number", Lines({"{CHECKBOX_1}", "One", "a", "b"}), false},
      {"an ID that climbs out",
       Lines({"{CHECKBOX_1}", "1", "a", "b", "{CHECKBOX_2}", "..\\x", "a", "b", "{END_SCRIPT}"}),
       false},
      {"an unknown keyword", Lines({"{LABEL}", "L", "a", "b", "{BUTTON}"}), false},
      {"lines after the end are not read",
       Lines({"{LABEL}", "L", "a", "b", "{END_SCRIPT}", "{CHECKBOX_2}"}), true},
  };
  for (const Case& c : cases) {
    // ScriptProblem returns a value only for a refused script, so no value means the case is
    // valid.
    EXPECT_EQ(!ScriptProblem(c.script, ComponentFolder(component.path())).has_value(), c.valid)
        << c.what;
  }
}

TEST(OptionScriptTest, InterpretsRowsWithTheSideFiles) {
  testing_support::TempFolder component;
  // Hints.ini gives row 1 a Russian and then an English hint; Combobox_list.ini marks box 1 as
  // listed; the lowercase id in Alignment.ini still matches label L; ID_1 holds a screenshot.
  component.Write("Hints.ini", "ID=1\r\nПодсказка\r\nHint\r\n");
  component.Write("Combobox_list.ini", "ID=1\r\n1\r\n");
  component.Write("Alignment.ini", "id=l\r\n3\r\n");
  component.Write("ID_1/screenshot.jpg", "x");
  const auto result = InterpretScript(Lines({"{LABEL}",
                                             "L",
                                             "Fish & && chips",
                                             "Рыба",
                                             "{CHECKBOX_1}",
                                             "1",
                                             "Pick",
                                             "Выбор",
                                             "{RADIO_BUTTON}",
                                             "A",
                                             "First",
                                             "Первый",
                                             "{RADIO_BUTTON}",
                                             "B",
                                             "Second",
                                             "Второй",
                                             "{RADIO_BUTTON}",
                                             "C",
                                             "Third",
                                             "Третий",
                                             "{END_SCRIPT}",
                                             "{LABEL}",
                                             "X",
                                             "a",
                                             "b"}),
                                      ComponentFolder(component.path()));
  // Five rows: the label, the box and its three radios; the label after END_SCRIPT is not read.
  ASSERT_FALSE(result.problem);
  ASSERT_EQ(result.rows.size(), 5u);
  // A lone & is doubled, while an existing && is kept as it is.
  EXPECT_EQ(result.rows[0].english, "Fish && && chips");
  EXPECT_EQ(result.rows[0].alignment, Alignment::kRight);
  const ScriptRow& box = result.rows[1];
  EXPECT_TRUE(box.listed);
  EXPECT_TRUE(HasScreenshot(ComponentFolder(component.path()), "1"));
  EXPECT_FALSE(HasScreenshot(ComponentFolder(component.path()), "L"));
  EXPECT_EQ(box.hint_english, "Hint");
  // The radios under the listed box become its items, and each is marked as a list item in
  // exclusive group 1.
  EXPECT_EQ(box.items_english, (std::vector<std::string>{"First", "Second", "Third"}));
  for (size_t row = 2; row < 5; ++row) {
    EXPECT_TRUE(result.rows[row].list_item);
    EXPECT_EQ(result.rows[row].exclusive_group, 1);
  }
}

TEST(OptionScriptTest, AHintEntryWithoutItsLinesStopsTheRestAndKeepsTheRowsBefore) {
  testing_support::TempFolder component;
  // An ID=B entry with no hint lines after it is a problem; interpretation stops at B, keeping
  // only box 1 and dropping B and C.
  component.Write("Hints.ini", "ID=B\r\n");
  const auto result = InterpretScript(Lines({"{CHECKBOX_1}", "1", "a", "b", "{CHECKBOX_2}", "B",
                                             "a", "b", "{CHECKBOX_2}", "C", "a", "b"}),
                                      ComponentFolder(component.path()));
  EXPECT_TRUE(result.problem);
  EXPECT_EQ(result.rows.size(), 1u);
}

}  // namespace
}  // namespace exact
