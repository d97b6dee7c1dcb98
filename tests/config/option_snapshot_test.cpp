/*
 * Tests that option snapshots report the state of the fixture's simulated option window. Each
 * fixture test changes `controls_` through the fixture helpers, takes one snapshot with
 * `TakeSnapshot` and then queries it by control name, by option number, by list, grid or line
 * item, or for the language. The last test builds a snapshot with `OptionSnapshot::Builder` and no
 * controls, and checks that numbered options and their check boxes agree there too.
 */
#include "config/option_snapshot.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/config/rules_fixture.h"

namespace config_test {
namespace {

using config::CheckBoxState;
using config::OptionSnapshot;
using config::TakeSnapshot;

using OptionSnapshotTest = RulesFixture;

// Name lookup gives four answers: on, off, a known control that is not a check box, and absent. A
// control outside the catalogue is read only when its name is in the extra list.
TEST_F(OptionSnapshotTest, CheckBoxesByName) {
  Click(19, true);                                // 20, 148, 149 follow
  controls_.SetChecked(Name(7), true);            // checked but disabled
  controls_.Add("CheckBox500", Kind::kCheckBox);  // a control outside the catalogue
  controls_.SetChecked("CheckBox500", true);
  // "NoSuchControl" is listed but never added to `controls_`, so it still reads as absent below.
  // Listing a name does not create a control.
  constexpr std::string_view kExtra[] = {"CheckBox500", "NoSuchControl"};
  const OptionSnapshot snapshot = TakeSnapshot(controls_, "Russian", kExtra);

  EXPECT_EQ(snapshot.CheckBox("CheckBox12"), CheckBoxState::kOn);
  // The lowercase spelling still finds the control, so name lookup here ignores case.
  EXPECT_EQ(snapshot.CheckBox("checkbox116"), CheckBoxState::kOn);
  EXPECT_EQ(snapshot.CheckBox("CheckBox9"), CheckBoxState::kOff);
  EXPECT_EQ(snapshot.CheckBox("CheckBox4"), CheckBoxState::kOff);
  EXPECT_TRUE(snapshot.Checked(7));  // the numbered option is read as the control holds it
  EXPECT_FALSE(snapshot.Option(7)->enabled);
  EXPECT_EQ(snapshot.CheckBox("CheckBox68"), CheckBoxState::kOff);  // a fixed level: disabled
  EXPECT_EQ(snapshot.CheckBox("CheckBox500"), CheckBoxState::kOn);
  // Every other kind of control reports `kNotCheckBox` rather than off, so a caller can tell a
  // wrong name from an unchecked box.
  for (const char* other : {"UpDown3", "NTCEdit2", "NTCListBox1", "Button4", "CheckListBox1",
                            "ValueListEditor2", "PageControl2"}) {
    EXPECT_EQ(snapshot.CheckBox(other), CheckBoxState::kNotCheckBox) << other;
  }
  EXPECT_EQ(snapshot.CheckBox("NoSuchControl"), CheckBoxState::kAbsent);
  // "CheckBox999" was never added and never listed, so it reads as absent, like the listed but
  // missing name.
  EXPECT_EQ(snapshot.CheckBox("CheckBox999"), CheckBoxState::kAbsent);
}

// Covers numeric values, list selections, grid rows looked up by identifier, line items and the
// language flag in one snapshot.
TEST_F(OptionSnapshotTest, OptionsGridsListsAndLanguage) {
  Type(2, "80");
  Click(58, true);
  controls_.SetItemIndex(Name(59), 1);
  Click(4, true);
  controls_.SetItemIndex(Name(12), 1);
  controls_.SetRowValue("ValueListEditor3", 2, "Airship");
  ClickLine(1, true);
  const OptionSnapshot snapshot = TakeSnapshot(controls_, "Russkii");

  EXPECT_EQ(snapshot.Value(2), 80);
  EXPECT_TRUE(snapshot.DllComponentOn());
  EXPECT_TRUE(snapshot.RevolutionDcm());
  EXPECT_FALSE(snapshot.EvolutionOfWar());
  EXPECT_EQ(snapshot.Value(12), 1);
  EXPECT_EQ(snapshot.SelectedText("NTCListBox1"), "Harbour");
  EXPECT_EQ(snapshot.List("NTCComboBox5")->items.size(), 4u);
  // The row is found from a lowercase identifier, and `GridValue` is an optional: it holds the
  // text for a known identifier and is empty for "Air_Nothing".
  EXPECT_EQ(snapshot.GridValue("ValueListEditor3", "air_zeppelin"), "Airship");
  ASSERT_EQ(snapshot.Grid("ValueListEditor3").size(), 2u);
  EXPECT_EQ(snapshot.Grid("ValueListEditor3")[0].identifier, "Air_Gunship");
  EXPECT_FALSE(snapshot.GridValue("ValueListEditor3", "Air_Nothing"));
  EXPECT_TRUE(snapshot.LineItem(1));
  EXPECT_TRUE(snapshot.LineItem(2));
  EXPECT_FALSE(snapshot.LineItem(0));  // a heading
  // The flag depends on the exact language string: "Russkii" counts, while the lowercase "russian"
  // on the next line does not.
  EXPECT_TRUE(snapshot.IsRussian());
  EXPECT_FALSE(TakeSnapshot(controls_, "russian").IsRussian());
}

// `Builder::InitialState` must reproduce a snapshot of the untouched fixture window for every
// catalogued option and line item. A change to the window's defaults must be made in both places.
TEST_F(OptionSnapshotTest, BuiltInitialStateMatchesTheInitialWindow) {
  const OptionSnapshot taken = TakeSnapshot(controls_, "English");
  const OptionSnapshot built = OptionSnapshot::Builder::InitialState().Language("English").Build();
  for (const config::OptionInfo& option : config::Options()) {
    ASSERT_TRUE(built.Option(option.key)) << option.key;
    EXPECT_EQ(built.Option(option.key)->value, taken.Option(option.key)->value) << option.key;
    EXPECT_EQ(built.Option(option.key)->enabled, taken.Option(option.key)->enabled) << option.key;
    EXPECT_EQ(built.CheckBox(option.control), taken.CheckBox(option.control)) << option.key;
  }
  for (const config::LineItemInfo& item : config::LineItems()) {
    EXPECT_EQ(built.LineItem(item.item), taken.LineItem(item.item)) << item.item;
  }
  EXPECT_EQ(built.List("NTCListBox3")->items, taken.List("NTCListBox3")->items);
  EXPECT_TRUE(built.EvolutionOfWar());
}

// Built without any controls: the builder alone derives the check-box states and the list
// selection from the values it is given.
TEST(OptionSnapshotBuilderTest, NumberedOptionsAndTheirControlsAgree) {
  const OptionSnapshot snapshot = OptionSnapshot::Builder()
                                      .Option(58, 1)
                                      .Option(19, 1, false)
                                      .List("NTCListBox3", 0, {"EoW", "RevDCM"})
                                      .External({.component = "Pack",
                                                 .id = "Option1",
                                                 .value_editor = true,
                                                 .position = 3})
                                      .Build();
  // Option 58 set to 1 shows through its control `CheckBox36` as on.
  EXPECT_EQ(snapshot.CheckBox("CheckBox36"), CheckBoxState::kOn);
  // Option 19 has the value 1 but is disabled. Its check box reads off by name while `Checked(19)`
  // stays true, as with option 7 in the first test.
  EXPECT_EQ(snapshot.CheckBox("CheckBox12"), CheckBoxState::kOff);
  EXPECT_TRUE(snapshot.Checked(19));
  // Option 59 was never given, yet it reads 0, whereas option 2 below is absent altogether.
  EXPECT_EQ(snapshot.Value(59), 0);
  // Selecting index 0 of `NTCListBox3`, whose first item is "EoW", is what makes `EvolutionOfWar`
  // true and `RevolutionDcm` false.
  EXPECT_TRUE(snapshot.EvolutionOfWar());
  EXPECT_EQ(snapshot.SelectedText("NTCListBox3"), "EoW");
  ASSERT_EQ(snapshot.external().size(), 1u);
  EXPECT_EQ(snapshot.external().front().position, 3);
  EXPECT_EQ(snapshot.external_components(), std::vector<std::string>{"Pack"});
  EXPECT_TRUE(snapshot.AnyExternalOptionOn());
  EXPECT_FALSE(snapshot.Option(2));
  EXPECT_FALSE(snapshot.RevolutionDcm());
}

}  // namespace
}  // namespace config_test
