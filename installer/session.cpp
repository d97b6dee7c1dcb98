/*
 * Holds one installer run. Open refuses systems older than major version 5 and packs whose
 * description cannot be read, showing a message box in either case. Otherwise it builds a Session
 * owning the options, the pack folder, the description, a copy finder and the language list. The
 * methods are the steps a frontend drives: choosing a language, showing the about text, accepting
 * or confirming a program folder, checking, installing and offering to start the program. Their
 * messages come from texts_, which holds the built-in texts until a language loads.
 */
#include "installer/session.h"

#include "installer/about_text.h"
#include "installer/identity.h"
#include "installer/line_file.h"
#include "installer/messages.h"
#include "platform/clock.h"
#include "platform/file_version.h"
#include "platform/paths.h"
#include "platform/system_info.h"

namespace installer {

fs::path ProgramFolderOf(const std::string& executable_path) {
  // Copy-list executable paths are ANSI strings; the program folder is the executable's parent.
  return platform::PathFromAnsi(executable_path).parent_path();
}

std::unique_ptr<Session> Session::Open(SessionOptions options, platform::Dialogs& dialogs) {
  if (platform::CompatibleSystemVersion().major < 5) {
    ShowBox(dialogs,
            std::string("\r\n") + kInstallerName + "\r\n\r\nNot supported OS...                ",
            "Warning...", "error");
    return nullptr;
  }
  const auto description = ReadPackDescription(PackFolder(options.installer_folder));
  if (!description.pack) {
    ShowBox(dialogs, PackDescriptionErrorText(description), "Error...", "error");
    return nullptr;
  }
  // Every Session that Open returns holds a pack description that was read successfully.
  return std::unique_ptr<Session>(new Session(std::move(options), dialogs, *description.pack));
}

// finder_ keeps references to pack_ and folder_, so those members must be initialized before it.
// folder_, finder_ and languages_ read options_, not the moved-from parameter.
Session::Session(SessionOptions options, platform::Dialogs& dialogs, PackDescription pack)
    : options_(std::move(options)),
      dialogs_(dialogs),
      folder_(options_.installer_folder),
      pack_(std::move(pack)),
      finder_(pack_, folder_, options_.registry_file),
      languages_(ListLanguages(options_.installer_folder)) {
  if (!options_.is_running) {
    // A caller's own running check is kept. The default captures `this`, so it is valid only while
    // this Session lives.
    options_.is_running = [this](const fs::path& program) {
      return finder_.IsProgramRunning(program);
    };
  }
  // Without language files there is nothing to choose: the built-in texts apply.
  if (!OffersLanguageChoice()) SelectLanguage(0);
}

void Session::SelectLanguage(size_t index) {
  // An out-of-range index is ignored. language_ changes only when LoadLanguage succeeds, so a
  // failed load keeps the previous name.
  if (index >= languages_.size()) return;
  if (LoadLanguage(languages_[index], texts_)) language_ = languages_[index].name;
}

std::string Session::AboutText() const {
  try {
    // A missing aboutPack.ini becomes empty input; only a read error yields an empty text.
    return installer::AboutText(folder_.ReadBytes("aboutPack.ini").value_or(""), language_);
  } catch (const ReadError&) {
    return {};
  }
}

std::optional<fs::path> Session::AcceptChosenFolder(const fs::path& chosen) {
  const auto program = finder_.LocateProgramFolder(chosen);
  if (!program) {
    ShowBox(dialogs_, texts_.NoProgramInFolder(), texts_.WarningCaption(), "warning");
    return std::nullopt;
  }
  const fs::path executable = pack_.Executable(*program);
  // A chosen folder must pass the same compatibility test that registered copies pass.
  if (!finder_.IsCompatible(platform::FileVersionText(executable), executable)) {
    ShowBox(dialogs_, texts_.IncompatibleCopy(pack_.program_name), texts_.WarningCaption(),
            "warning");
    return std::nullopt;
  }
  return program;
}

void Session::ConfirmTarget(const fs::path& program_folder) {
  ShowBox(dialogs_, texts_.FolderFound(platform::PathToAnsi(program_folder)),
          texts_.WarningCaption(), "info");
}

CheckResult Session::CheckBeforeInstall(const fs::path& program_folder) {
  // The checks look at the install target, which may be the per-user folder, while the running
  // check uses the program folder itself.
  return installer::CheckBeforeInstall(
      pack_, InstallTarget(program_folder, pack_.program_name, options_.registry_file), texts_,
      dialogs_, [&] { return options_.is_running(program_folder); });
}

bool Session::Install(
    const fs::path& program_folder,
    const std::function<void(const ProgressStep&, const std::string& elapsed)>& step) {
  const uint64_t start = platform::TickCount();
  const fs::path target = InstallTarget(program_folder, pack_.program_name, options_.registry_file);
  // A per-user target may not exist yet, so it is created first; create_directories without an
  // error code throws on failure.
  if (target != program_folder) fs::create_directories(target);
  // Elapsed time counts from before the target was resolved. Each progress step is forwarded only
  // when a callback was given.
  const bool success = InstallPack(pack_, folder_, target, [&](const ProgressStep& done) {
    if (step) step(done, texts_.ElapsedLabel(platform::TickCount() - start));
  });
  if (success) {
    ShowBox(dialogs_, texts_.Success(), texts_.MessageCaption(), "info");
  } else {
    ShowBox(dialogs_, texts_.Failure(), texts_.MessageCaption(), "error");
  }
  return success;
}

void Session::ShowOtherCopyHint() {
  ShowBox(dialogs_, texts_.OtherCopyHint(pack_.program_name), texts_.MessageCaption(), "info");
}

bool Session::AskToStart() {
  // True only when the user answers Yes in the Yes/No box.
  return ShowBox(dialogs_, texts_.StartQuestion(pack_.program_name), texts_.QuestionCaption(),
                 "quest", platform::kMbYesNo) == platform::kIdYes;
}

}  // namespace installer
