/*
 * Runs the installer without windows, driven by command-line arguments. ParseCommandLine turns the
 * arguments into a mode, an optional target folder and an optional language. RunSilent opens a
 * Session, checks the requested language against the installer's languages, and runs the
 * RunInstaller flow through SilentFrontend. SilentFrontend answers each page from the command line
 * and writes the pages and progress to the given stream as UTF-8. The flow's outcome becomes a
 * report line and an exit code, and any program the flow asks to start is launched.
 */
#include "installer/silent_run.h"

#include "installer/install_flow.h"
#include "installer/program_launcher.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace installer {
namespace {

using platform::Cp1251ToUtf8;

class SilentFrontend : public Frontend {
 public:
  SilentFrontend(std::ostream& out, std::string language) : out_(out), language_(language) {}

  PageAction LanguagePage(const std::vector<LanguageEntry>& languages,
                          const std::function<void(size_t)>& select) override {
    // Picks the first installer language whose name matches the requested one without case,
    // selects it through the session's callback and goes on.
    for (size_t i = 0; i < languages.size(); ++i) {
      if (!platform::EqualsNoCase(languages[i].name, language_)) continue;
      select(i);
      out_ << "Language: " << Cp1251ToUtf8(languages[i].display) << "\n";
      return PageAction::kNext;
    }
    return PageAction::kExit;  // the language was checked before the run
  }

  PageAction AboutPage(const std::string& title, const std::string& text) override {
    out_ << Cp1251ToUtf8(title) << "\n";
    for (const auto& line : platform::SplitLines(text)) out_ << "  " << Cp1251ToUtf8(line) << "\n";
    return PageAction::kNext;
  }

  PageChoice CopyChoicePage(const std::string& title,
                            const std::vector<std::string>& executables) override {
    out_ << Cp1251ToUtf8(title) << "\n";
    for (const auto& executable : executables) out_ << "  " << Cp1251ToUtf8(executable) << "\n";
    out_ << "Several copies are registered: choose one with --target PROGRAM_FOLDER.\n";
    return PageChoice::Exit();
  }

  // The two unnamed texts are not used; the page only says how to name the folder.
  PageChoice NotFoundPage(const std::string& title, const std::string&,
                          const std::string&) override {
    out_ << Cp1251ToUtf8(title) << "\n"
         << "No compatible copy is registered: give its folder with --target PROGRAM_FOLDER.\n";
    return PageChoice::Exit();
  }

  void BeginProgress(const std::string& title) override { out_ << Cp1251ToUtf8(title) << "\n"; }

  void Step(const ProgressStep& step, const std::string& elapsed) override {
    // A step reporting 0 done prints nothing; every other step prints a line such as "  [3/10]
    // text  (elapsed)".
    if (step.done == 0) return;
    out_ << "  [" << step.done << "/" << step.total << "] " << Cp1251ToUtf8(step.description)
         << "  (" << Cp1251ToUtf8(elapsed) << ")\n";
  }

  // There is no window to wait on or close, so both are empty.
  void WaitForExit() override {}
  void Close() override {}

 private:
  std::ostream& out_;
  std::string language_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine command_line;
  // Marks the result as a usage error with its message and returns a copy, so a caller can return
  // it directly.
  const auto usage = [&](std::string error) {
    command_line.mode = CommandLine::Mode::kUsage;
    command_line.error = std::move(error);
    return command_line;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--silent") {
      command_line.mode = CommandLine::Mode::kSilent;
    } else if ((arg == "--target" || arg == "--language") && i + 1 < args.size()) {
      const std::string_view value = args[++i];
      if (arg == "--target") {
        command_line.target = fs::path(std::string(value));
      } else {
        // The value arrives as UTF-8 and is converted to code page 1251, the encoding the
        // installer's language names are compared in.
        command_line.language = platform::Utf8ToCp1251(value);
      }
    } else {
      return usage("unknown or incomplete argument: " + std::string(arg));
    }
  }
  // The default mode is kWindow. Since this check runs after the loop, "--target X --silent" is
  // accepted while "--target X" alone is refused.
  if (command_line.mode == CommandLine::Mode::kWindow &&
      (command_line.target || command_line.language)) {
    return usage("--target and --language go with --silent");
  }
  return command_line;
}

std::string UsageText() {
  return "usage: Packrane.TQ [--silent [--target PROGRAM_FOLDER] [--language NAME]]\n";
}

int RunSilent(const CommandLine& command_line, SessionOptions options, platform::Dialogs& dialogs,
              std::ostream& out) {
  // The registry file is copied before options is moved into the session, because InstallTarget
  // needs it after the run.
  const fs::path registry_file = options.registry_file;
  const auto session = Session::Open(std::move(options), dialogs);
  if (!session) {
    out << "Result: the pack cannot be installed.\n";
    return kExitNotInstalled;
  }
  // Without --language, the built-in language must itself be in the session's list.
  const std::string language = command_line.language.value_or(kBuiltInLanguage);
  bool known = false;
  for (const auto& entry : session->languages())
    known = known || platform::EqualsNoCase(entry.name, language);
  if (!known) {
    out << "No language \"" << Cp1251ToUtf8(language) << "\"; the installer has:";
    for (const auto& entry : session->languages()) out << " " << Cp1251ToUtf8(entry.name);
    out << "\n";
    return kExitUsage;
  }

  out << "Pack: " << Cp1251ToUtf8(session->pack().title) << " ("
      << Cp1251ToUtf8(session->pack().InstalledLine()) << ")\n";
  SilentFrontend frontend(out, language);
  FlowOptions flow;
  flow.target = command_line.target;
  const FlowResult result = RunInstaller(*session, frontend, flow);
  // The program is started before the result is reported, whatever the outcome.
  if (result.start) LaunchProgram(*result.start);

  switch (result.outcome) {
    case Outcome::kInstalled:
      out << "Result: installed into " << result.target.string();
      // A read-only copy takes its packs in its per-user folder.
      if (const fs::path files =
              InstallTarget(result.target, session->pack().program_name, registry_file);
          files != result.target) {
        out << " (its files in " << files.string() << ")";
      }
      out << "\n";
      return kExitInstalled;
    case Outcome::kFailed:
      out << "Result: the install failed.\n";
      return kExitNotInstalled;
    case Outcome::kNoSupportedCopy:
      out << "Result: nothing was installed: the folder holds no copy of "
          << Cp1251ToUtf8(session->pack().program_name) << " that this pack supports.\n";
      return kExitNotInstalled;
    case Outcome::kCancelled:
      out << "Result: nothing was installed.\n";
      return kExitNotInstalled;
  }
  // Reached only for an outcome value outside the four cases.
  return kExitNotInstalled;
}

}  // namespace installer
