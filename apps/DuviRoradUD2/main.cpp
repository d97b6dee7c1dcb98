// The checking program: DuviRoradUD2 <program name> <check name> <server folder> <mode> [AppData]
// Started by the configurator from <program folder>/Resource; downloads what the check needs and
// leaves its files in the configurator's settings and temporary folders.
#include <curl/curl.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/file_version.h"
#include "platform/folders.h"
#include "platform/version_note.h"
#include "shell/program_identity.h"
#include "shell/system_services.h"
#include "updates/checker/checker_run.h"
#include "updates/server_settings.h"

OSTREL_FILE_VERSION_NOTE("2.3.0.0");

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const auto request = updates::ParseParameterWords(words);
  if (!request) {
    std::cerr << "usage: DuviRoradUD2 Vornak.TQ VKNewVersion150|VKAutoC150 <server folder> "
                 "-|AutoComponents [AppData]\n";
    return 2;
  }
  // The program lives in <program folder>/Resource.
  const std::filesystem::path program_folder =
      platform::ExecutablePath().parent_path().parent_path();
  updates::CheckFolders folders;
  folders.settings = request->per_user_folder
                         ? shell::SpecialFolderPath(platform::ShellFolder::kAppData) /
                               std::string(shell::kProgramName)
                         : program_folder / "Settings";
  folders.temp = platform::PrivateTempFolder();
  std::string installed =
      platform::FileVersionText(program_folder / std::string(shell::kProgramName));
  if (installed.empty()) {
    // Without the configurator's own note, the numbers this build of the programs carries.
    const std::string_view version = shell::kProgramVersion;
    installed = std::string(version.substr(0, version.find_first_not_of("0123456789.")));
    while (!installed.empty() && installed.back() == '.') installed.pop_back();
  }

  const updates::ServerSettings server = updates::ReadServerSettings(program_folder);
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return 1;
  const updates::Fetcher fetch = [&](const std::string& url, size_t limit) {
    return updates::Fetch(url, server, limit);
  };
  const auto outcome = updates::RunCheck(*request, folders, installed, fetch, std::cerr);
  curl_global_cleanup();
  return outcome == updates::CheckOutcome::kFailed ? 1 : 0;
}
