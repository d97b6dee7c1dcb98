/*
 * Checks the option logic of external components on a hand-built component and on the sample data:
 * dependency groups, enabling by top-level boxes, exclusive radio buttons, value ranges, switching
 * all off, and the round trip of every row through a configuration file, the report and a
 * snapshot. Each test drives a fresh ComponentOptions and reads back row states.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/configuration_file.h"
#include "config/configuration_report.h"
#include "config/option_snapshot.h"
#include "exact/component_options.h"
#include "exact/component_scan.h"
#include "platform/ini_file.h"
#include "tests/config/fake_controls.h"
#include "tests/support/temp_folder.h"

namespace exact {
namespace {

// Builds a row of the given kind; the group number goes to the exclusive group for radio buttons
// and top-level boxes, to the dependency group for sub-options, and is dropped for every other
// kind.
ScriptRow Row(RowKind kind, std::string id, int group = 0) {
  ScriptRow row;
  row.kind = kind;
  row.id = std::move(id);
  if (kind == RowKind::kRadioButton || kind == RowKind::kCheckBox1) row.exclusive_group = group;
  if (kind == RowKind::kCheckBox2) row.dependency_group = group;
  // Every value editor gets the range 1 to 9 with default 2 and step 3, which the range and
  // switch-off tests rely on.
  if (row.IsValueEditor()) {
    row.minimum = 1;
    row.maximum = 9;
    row.default_value = 2;
    row.step = 3;
  }
  return row;
}

// One component: top-level 1 heading the dependency group A, B, C with an editor under C; then
// top-level 2 with three radio buttons (the second with an editor) and its own editor.
Component Sample() {
  Component c;
  c.folder = "Pack";
  c.rows = {Row(RowKind::kCheckBox1, "1", 1),    Row(RowKind::kCheckBox2, "A", 1),
            Row(RowKind::kCheckBox2, "B", 1),    Row(RowKind::kCheckBox2, "C", 1),
            Row(RowKind::kValueEditor2, "CV"),   Row(RowKind::kCheckBox1, "2", 2),
            Row(RowKind::kValueEditor1, "TV"),   Row(RowKind::kRadioButton, "R1", 2),
            Row(RowKind::kRadioButton, "R2", 2), Row(RowKind::kValueEditor2, "RV"),
            Row(RowKind::kRadioButton, "R3", 2), Row(RowKind::kLabel, "L")};
  return c;
}

enum { k1, kA, kB, kC, kCV, k2, kTV, kR1, kR2, kRV, kR3, kL };

std::string Checked(const ComponentOptions& o, std::initializer_list<int> rows) {
  std::string out;
  for (int row : rows) out += o.state(0, row).checked ? 'x' : '.';
  return out;
}
std::string Enabled(const ComponentOptions& o, std::initializer_list<int> rows) {
  std::string out;
  for (int row : rows) out += o.state(0, row).enabled ? 'e' : '-';
  return out;
}

TEST(ComponentOptionsTest, DependencyGroupsKeepTheirCheckedMembersAsATail) {
  ComponentOptions o({Sample()});
  o.ClickCheckBox(0, k1, true);
  struct Step {
    int row;
    bool checked;
    const char* abc;
  };
  // Each step clicks one member of group 1 and gives the expected A, B, C pattern. Checking a
  // member checks it and all after it, and unchecking one unchecks it and all before it: checking
  // B gives .xx, unchecking B after xxx gives ..x, and unchecking A then changes nothing.
  const Step steps[] = {{kB, true, ".xx"},
                        {kC, false, "..."},
                        {kA, true, "xxx"},
                        {kB, false, "..x"},
                        {kA, false, "..x"}};
  for (const Step& s : steps) {
    o.ClickCheckBox(0, s.row, s.checked);
    EXPECT_EQ(Checked(o, {kA, kB, kC}), s.abc) << s.row << s.checked;
  }
}

TEST(ComponentOptionsTest, TopLevelBoxesEnableTheirRowsAndSubOptionsTheirEditors) {
  ComponentOptions o({Sample()});
  // With nothing checked, only the top-level boxes and the label are enabled; the rows under a box
  // and their editors wait.
  EXPECT_EQ(Enabled(o, {k1, kA, kCV, k2, kTV, kR1, kL}), "e--e--e");
  EXPECT_FALSE(o.AnyOn());
  // A sub-option checked while its owner is off (as a loaded file can leave it): its editor
  // waits for the owner.
  o.ClickCheckBox(0, kC, true);
  EXPECT_EQ(Enabled(o, {kC, kCV}), "--");
  o.ClickCheckBox(0, k1, true);
  EXPECT_EQ(Enabled(o, {kA, kB, kC, kCV}), "eeee");
  EXPECT_TRUE(o.AnyOn());
  o.ClickCheckBox(0, k1, false);
  EXPECT_EQ(Enabled(o, {kA, kC, kCV}), "---");
  EXPECT_FALSE(o.AnyOn());
}

TEST(ComponentOptionsTest, RadioButtonsAreExclusiveAndTheFirstIsChosenForAnEmptyGroup) {
  ComponentOptions o({Sample()});
  // Checking the box while no radio in its group is checked chooses the first one, R1.
  o.ClickCheckBox(0, k2, true);
  EXPECT_EQ(Checked(o, {kR1, kR2, kR3}), "x..");
  EXPECT_EQ(Enabled(o, {kTV, kR1, kR2, kR3}), "eeee");
  o.ClickRadioButton(0, kR2, true);
  EXPECT_EQ(Checked(o, {kR1, kR2, kR3}), ".x.");
  EXPECT_TRUE(o.state(0, kRV).enabled);
  o.ClickRadioButton(0, kR3, true);
  EXPECT_EQ(Checked(o, {kR1, kR2, kR3}), "..x");
  EXPECT_FALSE(o.state(0, kRV).enabled);
  o.ClickCheckBox(0, k2, false);
  EXPECT_EQ(Enabled(o, {kR1, kR2, kR3}), "---");
  EXPECT_EQ(Checked(o, {kR1, kR2, kR3}), "..x");
}

TEST(ComponentOptionsTest, ValuesKeepToTheirRangeAndTheArrowsWrap) {
  ComponentOptions o({Sample()});
  const struct {
    int set;
    int shown;
  } cases[] = {{5, 5}, {12, 9}, {-3, 1}};
  // A position outside 1 to 9 is clamped to the nearest end: 12 shows 9 and -3 shows 1.
  for (const auto& c : cases) {
    o.SetPosition(0, kTV, c.set);
    EXPECT_EQ(o.state(0, kTV).position, c.shown) << c.set;
  }
  // With step 3, going up from 8 reaches 9 instead of 11; going up from 9 wraps to the minimum 1,
  // and going down from 1 wraps to the maximum 9.
  o.SetPosition(0, kTV, 8);
  o.Step(0, kTV, true);
  EXPECT_EQ(o.state(0, kTV).position, 9);  // a step stops at the end
  o.Step(0, kTV, true);
  EXPECT_EQ(o.state(0, kTV).position, 1);  // and wraps after it
  o.Step(0, kTV, false);
  EXPECT_EQ(o.state(0, kTV).position, 9);
}

TEST(ComponentOptionsTest, SwitchingAllOffUnchecksEveryBoxAndResetsEveryEditor) {
  ComponentOptions o({Sample()});
  o.ClickCheckBox(0, k1, true);
  o.ClickCheckBox(0, kA, true);
  o.ClickCheckBox(0, k2, true);
  o.SetPosition(0, kTV, 7);
  o.SwitchAllOff();
  EXPECT_EQ(Checked(o, {k1, kA, kB, kC, k2}), ".....");
  EXPECT_EQ(o.state(0, kTV).position, 2);
  EXPECT_FALSE(o.AnyOn());
}

// A listed top-level box shares its key with its list; its own state is kept in a section of its
// own, and a file without that section reads as designed (checked when the index is not 0).
TEST(ComponentOptionsTest, ConfigurationsRoundTripEveryRowAndOldFilesStillRead) {
  // VORNAK_SAMPLE_DATA is the sample data folder; the two loops find the components by folder name
  // and stop only on a match.
  const ScanResult scan = ScanComponents(VORNAK_SAMPLE_DATA);
  ComponentOptions o(scan.components);
  size_t wonders = 0;
  while (o.components()[wonders].folder != "Wonder Costs") ++wonders;
  size_t tanks = 0;
  while (o.components()[tanks].folder != "Stronger Tanks") ++tanks;
  // Row 0 of Wonder Costs is checked and takes list item 2; in Stronger Tanks rows 1 and 4 are
  // checked and row 2 gets position 35.
  o.ClickCheckBox(wonders, 0, true);
  o.SelectListItem(wonders, 0, 2);
  o.ClickCheckBox(tanks, 1, true);
  o.SetPosition(tanks, 2, 35);
  o.ClickCheckBox(tanks, 4, true);

  config_test::FakeControls controls = config_test::MainWindowControls();
  controls.set_external(&o);
  const std::string text = config::ConfigurationText(controls);
  // The shared key carries the list index 2, and the separate section carries the box's checked
  // state as 1.
  EXPECT_NE(text.find("Wonder Costs_2=2\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Settings of EXACT check boxes]\r\nWonder Costs_2=1\r\n"),
            std::string::npos);

  // Reading the written text into fresh options must give back every setting key and value in the
  // same order, and every row's enabled state.
  ComponentOptions read(scan.components);
  read.Read(platform::IniFile::Parse(text));
  EXPECT_EQ(read.Settings().size(), o.Settings().size());
  for (size_t n = 0; n < o.Settings().size(); ++n) {
    EXPECT_EQ(read.Settings()[n].key, o.Settings()[n].key);
    EXPECT_EQ(read.Settings()[n].value, o.Settings()[n].value) << o.Settings()[n].key;
  }
  for (size_t c = 0; c < o.components().size(); ++c) {
    for (size_t r = 0; r < o.components()[c].rows.size(); ++r) {
      EXPECT_EQ(read.state(c, r).enabled, o.state(c, r).enabled) << c << " " << r;
    }
  }
  // Written by an earlier version: only the shared key.
  ComponentOptions old(scan.components);
  // A value of 0 under the shared key leaves the box unchecked; a negative value reads as list
  // index 0.
  old.Read(platform::IniFile::Parse("[Settings of EXACT]\r\nWonder Costs_2=0\r\n"));
  EXPECT_FALSE(old.state(wonders, 0).checked);
  old.Read(platform::IniFile::Parse("[Settings of EXACT]\r\nWonder Costs_2=-4\r\n"));
  EXPECT_EQ(old.state(wonders, 0).list_index, 0);

  // The report lists Civ Spies_5 as 0 and the shared Wonder Costs key twice, first as -1 and then
  // as the list index 2.
  const std::string report = config::BuildConfigurationReport(controls, config::ReportInputs{});
  EXPECT_NE(report.find("[Settings of EXACT]\r\nCiv Spies_5=0\r\n"), std::string::npos);
  EXPECT_NE(report.find("Wonder Costs_2=-1\r\nWonder Costs_2=2"), std::string::npos);

  // The snapshot holds the same component settings as the options and counts the external options
  // as on.
  const config::OptionSnapshot snapshot = config::TakeSnapshot(controls, "English");
  EXPECT_EQ(snapshot.external_components(), o.Components());
  EXPECT_TRUE(snapshot.AnyExternalOptionOn());
}

}  // namespace
}  // namespace exact
