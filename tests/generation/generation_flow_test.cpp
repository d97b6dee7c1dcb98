// The one sequence both front ends of a generation follow, seen through a recording frontend.
#include "generation/generation_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/config/fake_controls.h"
#include "tests/generation/generation_fixture.h"

namespace generation {
namespace {

namespace fs = std::filesystem;
using config_test::FakeControls;
using config_test::Kind;

// Host that serves a fixed data folder, option snapshot, configuration text and fake controls, and
// holds the settings by reference, so the game folder the flow corrects is visible to the test.
class FakeHost : public GenerationHost {
 public:
  FakeHost(fs::path data_folder, config::OptionSnapshot options, shell::ProgramSettings& settings)
      : data_folder_(std::move(data_folder)), options_(std::move(options)), settings_(settings) {
    // Every page at its standard state: the standard-values buttons are disabled.
    for (const char* button : {"Button7", "Button4", "Button2", "Button5"}) {
      controls_.Add(button, Kind::kButton);
      controls_.SetEnabled(button, false);
    }
    // The edits start empty; NTCEdit8 reads "100" only after the flow has prepared the controls.
    for (const char* edit :
         {"NTCEdit2", "NTCEdit3", "NTCEdit1", "NTCEdit20", "NTCEdit30", "NTCEdit22", "NTCEdit4",
          "NTCEdit5", "NTCEdit6", "NTCEdit7", "NTCEdit8"}) {
      controls_.Add(edit, Kind::kEdit);
    }
    controls_.AddGrid("ValueListEditor3", {});
  }

  fs::path DataFolder() const override { return data_folder_; }
  config::OptionSnapshot Snapshot() const override { return options_; }
  config::OptionControls& OptionControls() override { return controls_; }
  std::string ConfigurationText() const override { return "[Main]\r\n"; }
  shell::ProgramSettings& Settings() override { return settings_; }

  FakeControls controls_;

 private:
  fs::path data_folder_;
  config::OptionSnapshot options_;
  shell::ProgramSettings& settings_;
};

// Records what the flow shows and asks, in order.
class RecordingFrontend : public Frontend {
 public:
  // replace is the answer given to every ConfirmReplace call.
  explicit RecordingFrontend(bool replace) : replace_(replace) {}

  void ShowFindings(const CheckResult& findings) override {
    events.push_back(findings.blocking ? "findings: blocking" : "findings");
  }
  void ReportProblem(const std::string&) override { events.push_back("problem"); }
  bool ConfirmReplace(const ModFolders&) override {
    events.push_back("replace?");
    return replace_;
  }
  void BeginRun(const GenerationInputs&, const ModFolders&) override { events.push_back("begin"); }
  // Progress is not recorded, so the event lists do not depend on how often a run reports.
  void ShowProgress(const Progress&) override {}
  void ShowEnd(const RunResult& result, const RunLog&) override {
    events.push_back(result.succeeded ? "end" : "end: failed");
  }

  std::vector<std::string> events;

 private:
  bool replace_;
};

class GenerationFlowTest : public GenerationFixture {};

TEST_F(GenerationFlowTest, BothFrontEndsGetTheSameDecisions) {
  // The folder a run uses when no name is typed, as the new-mod case shows by generating into it.
  const std::string kDefault = "Vornak.TQ 1.5.0";
  struct Case {
    const char* what;
    bool nothing_chosen;  // a blocking finding
    bool mod_exists;
    std::optional<std::string> folder_name;
    bool replace;  // the answer to the replace question
    bool dry_run;
    std::vector<std::string> events;
    bool controls_prepared;
    bool previous_mod_kept;
  };
  const Case kCases[] = {
      {"a blocking finding stops before the controls are prepared",
       true,
       true,
       {},
       true,
       false,
       {"findings: blocking"},
       false,
       true},
      {"a refused typed name stops before the controls are prepared",
       false,
       true,
       "..",
       true,
       false,
       {"findings", "problem"},
       false,
       true},
      {"no to the question runs nothing",
       false,
       true,
       {},
       false,
       false,
       {"findings", "replace?"},
       true,
       true},
      {"yes to the question replaces the mod",
       false,
       true,
       kDefault,
       true,
       false,
       {"findings", "replace?", "begin", "end"},
       true,
       false},
      {"a dry run asks nothing and replaces nothing",
       false,
       true,
       {},
       false,
       true,
       {"findings", "begin", "end"},
       true,
       true},
      {"a new mod is not asked about",
       false,
       false,
       {},
       false,
       false,
       {"findings", "begin", "end"},
       true,
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Every case starts with an empty Mods folder and an empty desktop; only cases with an
    // existing mod put a previous file in the default folder.
    const fs::path mods = root_ / "Game/Mods";
    fs::remove_all(mods);
    fs::create_directories(mods);
    fs::remove_all(root_ / "Desktop");  // the launcher of an earlier case
    fs::create_directories(root_ / "Desktop");
    if (c.mod_exists) root_.Write("Game/Mods/" + kDefault + "/keep.txt", "previous");
    // The game folder one level off: the checks find the right one and the run uses it.
    shell::ProgramSettings settings;
    // Points one level too deep, into Assets; Check must move it up to the game folder itself.
    settings.set_game_folder((root_ / "Game/Assets").string());
    settings.set_game_settings_folder((root_ / "Settings").string());
    FakeHost host(
        root_ / "DATA",
        (c.nothing_chosen ? config::OptionSnapshot::Builder::InitialState() : OneFlag()).Build(),
        settings);
    RecordingFrontend frontend(c.replace);
    GenerationFlow flow(host, frontend);

    // Check returns false exactly when the findings block.
    EXPECT_EQ(flow.Check(), !c.nothing_chosen);
    EXPECT_EQ(settings.game_folder(), platform::WithTrailingSeparator((root_ / "Game").string()));
    RunChoices choices;
    choices.folder_name = c.folder_name;
    choices.desktop_folder = root_ / "Desktop";
    choices.dry_run = c.dry_run;
    // Prepare gives no run when the flow stops: on a blocking finding, a refused name, or a no to
    // the question.
    std::optional<PreparedRun> run = flow.Prepare(choices);
    if (run) flow.Run(std::move(*run));

    EXPECT_EQ(frontend.events, c.events);
    EXPECT_EQ(host.controls_.Text("NTCEdit8"), c.controls_prepared ? "100" : "");
    EXPECT_EQ(fs::exists(mods / kDefault / "keep.txt"), c.mod_exists && c.previous_mod_kept);
    // The mod's .ini appears only after a run that ends well and is not dry.
    const bool generated = c.events.back() == "end" && !c.dry_run;
    EXPECT_EQ(fs::exists(mods / kDefault / (kDefault + ".ini")), generated);
    // Whatever the outcome, the Mods folder is free again for the next run.
    RunLock next;
    EXPECT_FALSE(next.Add(mods).has_value());
  }
}

}  // namespace
}  // namespace generation
