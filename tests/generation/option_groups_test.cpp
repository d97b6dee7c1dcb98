#include "generation/option_groups.h"

#include <gtest/gtest.h>

#include "config/option_catalogue.h"

namespace generation {
namespace {

using config::OptionSnapshot;

// The conditions as the stage table wrote them by hand before the option table had its group
// column; the derived ones must answer the same for every state.
bool HandListRuleOptionsChanged(const OptionSnapshot& o) {
  for (int key = 133; key <= 172; ++key) {
    if (key != 138 && key != 155 && key != 171 && (key < 143 || key > 151) && o.Checked(key)) {
      return true;
    }
  }
  return o.Value(132) != 50 || o.Value(155) != 0;
}

bool HandListSpeedsChanged(const OptionSnapshot& o) {
  for (int key : {115, 117, 118, 119, 120, 121, 122}) {
    if (!o.Checked(key)) return true;
  }
  return o.Checked(123) || o.Checked(124) || o.Checked(125);
}

int HandListCheckedLevelsAndSpeeds(const OptionSnapshot& o) {
  int checked = 0;
  for (int key : {115, 117, 118, 119, 120, 121, 122, 123, 124, 125}) checked += o.Checked(key);
  return checked;
}

void ExpectSameAnswers(const OptionSnapshot& options, const std::string& state) {
  EXPECT_EQ(RuleOptionsChanged(options), HandListRuleOptionsChanged(options)) << state;
  EXPECT_EQ(SpeedsChanged(options), HandListSpeedsChanged(options)) << state;
  EXPECT_EQ(CheckedLevelsAndSpeeds(options), HandListCheckedLevelsAndSpeeds(options)) << state;
}

TEST(OptionGroupsTest, DerivedConditionsMatchTheHandListsForEveryOptionChanged) {
  ExpectSameAnswers(OptionSnapshot::Builder::InitialState().Build(), "initial state");
  ExpectSameAnswers(OptionSnapshot::Builder().Build(), "no options at all");
  for (const config::OptionInfo& option : config::Options()) {
    // Each option alone moved off its initial state: a box toggled, a counter or list to the
    // far ends of its range.
    for (int value : {option.initial == 0 ? 1 : 0, 0, 1, 2, 50, 51, 100}) {
      auto builder = OptionSnapshot::Builder::InitialState();
      builder.Option(option.key, value, option.initially_enabled);
      ExpectSameAnswers(builder.Build(), std::to_string(option.key) + "=" + std::to_string(value));
    }
  }
}

TEST(OptionGroupsTest, CountersCountAgainstTheirStandardAndBoxesWhenChecked) {
  struct Case {
    int key;
    int value;
    bool rule_change;
    bool speeds_changed;
  };
  const Case cases[] = {
      {132, 50, false, false},  // air damage at its standard
      {132, 49, true, false},   {155, 0, false, false},  {155, 5, true, false},
      {133, 1, true, false},    {140, 1, true, false},  // a Next War part counts, disabled or not
      {138, 150, false, false}, {171, 20, false, false}, {143, 1, false, false},
      {148, 1, false, false},   {131, 1, false, false},  {115, 0, false, true},
      {122, 0, false, true},    {123, 1, false, true},
  };
  for (const Case& c : cases) {
    auto builder = OptionSnapshot::Builder::InitialState();
    builder.Option(c.key, c.value, false);
    const OptionSnapshot options = builder.Build();
    EXPECT_EQ(RuleOptionsChanged(options), c.rule_change) << c.key << "=" << c.value;
    EXPECT_EQ(SpeedsChanged(options), c.speeds_changed) << c.key << "=" << c.value;
  }
}

}  // namespace
}  // namespace generation
