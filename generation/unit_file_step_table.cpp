// The rule edits inside the unit-file step: helicopter cargo, forts built by foot soldiers,
// missile evasion, capturable work boats and axemen clearing forests and jungles.
#include "config/option_keys.h"
#include "generation/edit_text.h"
#include "generation/rule_edit_tables.h"

namespace generation {
namespace {

namespace keys = config::option_keys;
using edit_text::ClassKey;
using edit_text::Element;
using edit_text::kBreak;

constexpr char kInd[] = "\t\t\t";
std::string Nested(int depth, std::string_view text) {
  return kInd + std::string(static_cast<size_t>(depth), '\t') + std::string(text);
}

// One build entry of a unit's builds, at the depth of the builds' children.
std::string BuildEntry(std::string_view build) {
  return Nested(2, "<Build>") + kBreak + Nested(3, Element("BuildType", build)) + kBreak +
         Nested(3, Element("bBuild", 1)) + kBreak + Nested(2, "</Build>");
}

// The forts block of the patch language with foot soldiers building forts, at the step's
// indentation.
std::string FortsBlock() {
  return Nested(1, "<Builds>") + kBreak + Nested(2, "<Build>") + kBreak +
         Nested(2, Element("BuildType", "BUILD_FORT")) + kBreak + Nested(3, Element("bBuild", 1)) +
         kBreak + Nested(2, "</Build>") + kBreak + Nested(1, "</Builds>");
}

}  // namespace

RuleFilePlan UnitFileStepPlan(const config::OptionSnapshot& o,
                              const std::vector<std::string>& cargo_keys,
                              const std::vector<std::string>& fort_keys) {
  RuleFilePlan plan;
  plan.code = "08.032-01";
  plan.target = "Assets\\XML\\Units\\CIV4UnitInfos.xml";
  plan.base = UnitFileBase(o);
  plan.create = false;
  plan.kind = xmlengine::KeyKind::kClass;
  for (const std::string& key : cargo_keys) {
    plan.edits.push_back(
        {key, false, "<Special>", Nested(1, Element("Special", "SPECIALUNIT_HELLICOPTER_CARGO"))});
  }
  const bool forts = o.Checked(keys::kFootUnitsBuildForts);
  const std::string work_rate = Nested(1, Element("iWorkRate", 50));
  if (forts) {
    for (const std::string& unit_class : fort_keys) {
      plan.edits.push_back({ClassKey(unit_class), false, "<Builds/>", FortsBlock()});
      plan.edits.push_back({ClassKey(unit_class), false, Element("iWorkRate", 0), work_rate});
    }
  }
  if (const int evasion = o.Value(keys::kCruiseMissileEvasionPercent); evasion != 100) {
    plan.edits.push_back({ClassKey("UNITCLASS_GUIDED_MISSILE"), true, "<iEvasionProbability>",
                          kInd + Element("iEvasionProbability", evasion)});
  }
  if (const int evasion = o.Value(keys::kTacticalNukeEvasionPercent); evasion != 50) {
    plan.edits.push_back({ClassKey("UNITCLASS_TACTICAL_NUKE"), true, "<iEvasionProbability>",
                          kInd + Element("iEvasionProbability", evasion)});
  }
  if (o.Checked(keys::kCaptureFishingBoats)) {
    plan.edits.push_back({ClassKey("UNITCLASS_WORKBOAT"), true, "<Capture>",
                          Nested(1, Element("Capture", "UNITCLASS_WORKBOAT"))});
  }
  if (o.Checked(keys::kAxemenChopForests)) {
    const std::string axeman = ClassKey("UNITCLASS_AXEMAN");
    const std::string entries =
        BuildEntry("BUILD_REMOVE_JUNGLE") + kBreak + BuildEntry("BUILD_REMOVE_FOREST");
    if (forts) {
      // The axemen build forts already: the two entries go in before the end of their builds.
      plan.edits.push_back({axeman, false, "</Builds>", entries + kBreak + Nested(1, "</Builds>")});
    } else {
      plan.edits.push_back(
          {axeman, false, "<Builds/>",
           Nested(1, "<Builds>") + kBreak + entries + kBreak + Nested(1, "</Builds>")});
      plan.edits.push_back({axeman, false, Element("iWorkRate", 0), work_rate});
    }
  }
  return plan;
}

}  // namespace generation
