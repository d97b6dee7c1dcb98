/*
 * Finds the game as the configurator would: from the copy's settings file, the registry store, a
 * Steam and Wine search, and the default places, in that order. It prints every place searched,
 * every skipped note, and each distinct game with its origin, source, version and settings folder.
 * Candidates are told apart by their resolved real paths, so the earliest source that names a
 * folder keeps it. The settings file is only located, never set up, so detect creates nothing.
 */
#include "apps/vornak-gen/detect_command.h"

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/game_detection.h"
#include "shell/game_location.h"
#include "shell/start_up.h"

namespace vornak_gen {
namespace {

namespace fs = std::filesystem;

std::string Utf8(std::string_view ansi) { return platform::Cp1251ToUtf8(ansi); }

// The program settings file of the copy in `program_folder`, wherever that copy keeps it: beside
// the program, or in the per-user folder when the program folder is read-only. Looked at without
// being set up, so that detect writes nothing.
fs::path SettingsFileOf(const fs::path& program_folder) {
  const shell::StartUpPaths paths = shell::DefaultStartUpPaths();
  const fs::path beside = program_folder / "Settings" / "Vornak.ini";
  // The per-user file is chosen only when nothing lies beside the program and the per-user file
  // exists; otherwise the path beside the program is returned, even when it does not exist.
  if (!platform::IsFile(beside) && platform::IsFile(paths.per_user_folder / "Vornak.ini")) {
    return paths.per_user_folder / "Vornak.ini";
  }
  return beside;
}

shell::GameCandidate Candidate(shell::GameOrigin origin, std::string_view ansi_folder,
                               fs::path source) {
  shell::GameCandidate candidate;
  candidate.origin = origin;
  // The game folder is where the game executable is found for the given text, not the text itself.
  candidate.game_folder = shell::FileInFolder(ansi_folder, shell::kGameExecutable).parent_path();
  candidate.source = std::move(source);
  // An unreadable version becomes empty, which the listing prints as unknown.
  candidate.version = shell::InstalledGameVersion(ansi_folder).value_or("");
  return candidate;
}

}  // namespace

const char kDetectUsage[] = "       vornak-gen detect [--program DIR]\n";

int RunDetectCommand(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err) {
  fs::path program_folder = platform::ExecutablePath().parent_path();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--program" && i + 1 < args.size()) {
      program_folder = fs::absolute(std::string(args[++i]));
    } else {
      err << "usage:" << std::string_view(kDetectUsage).substr(11);
      return 2;
    }
  }
  std::vector<shell::GameCandidate> found;
  std::vector<std::string> searched;
  // A candidate whose real path matches one already kept is dropped, so the order of the add calls
  // below is the order of preference.
  const auto add = [&found](shell::GameCandidate candidate) {
    for (const auto& known : found) {
      if (platform::RealPath(known.game_folder) == platform::RealPath(candidate.game_folder)) {
        return;
      }
    }
    found.push_back(std::move(candidate));
  };

  const fs::path settings_file = SettingsFileOf(program_folder);
  searched.push_back("settings file " + settings_file.string());
  // A stored folder counts only if the game executable is present in it; the settings file is
  // recorded as its source.
  const auto stored = platform::IniFile::Load(settings_file).Get("Settings", "PatchToGameDir");
  if (stored && shell::GameExecutableExists(*stored)) {
    add(Candidate(shell::GameOrigin::kSettingsFile, *stored, settings_file));
  }

  // The registry value must also hold the executable, and its candidate has no source path.
  shell::GameLookup lookup = shell::DefaultGameLookup();
  searched.push_back(std::string("registry store ") + shell::kGameRegistryKey + " INSTALLDIR");
  if (const auto value = lookup.registry.ReadString(shell::kGameRegistryKey, "INSTALLDIR");
      value && shell::GameExecutableExists(*value)) {
    add(Candidate(shell::GameOrigin::kRegistryStore, *value, {}));
  }

  const shell::GameSearch search = shell::SearchSteamAndWine(shell::UserGameSearchPlaces());
  searched.insert(searched.end(), search.searched.begin(), search.searched.end());
  for (const auto& candidate : search.found) add(candidate);

  // The default places alone: without the registry value and the search already listed.
  lookup.registry = {};
  lookup.steam_and_wine.clear();
  searched.push_back("default places under " + lookup.program_files.string());
  // An empty result means none of the default places holds the game.
  if (const std::string place = shell::RegistryGameValue("INSTALLDIR", lookup); !place.empty()) {
    add(Candidate(shell::GameOrigin::kDefaultPlace, place, {}));
  }

  out << "searched:\n";
  for (const auto& place : searched) out << "  " << Utf8(place) << "\n";
  for (const auto& note : search.notes) out << "skipped: " << note << "\n";
  // The searched list and the skipped notes are printed whether or not a game was found; finding
  // none gives exit 1.
  if (found.empty()) {
    out << "no game found (no " << shell::kGameExecutable << " in the places above)\n";
    return 1;
  }
  out << "found " << found.size() << (found.size() == 1 ? " game:\n" : " games:\n");
  for (size_t i = 0; i < found.size(); ++i) {
    const auto& game = found[i];
    out << "  " << i + 1 << ". " << game.game_folder.string() << "\n"
        << "     from:     " << shell::GameOriginName(game.origin);
    if (!game.source.empty()) out << " (" << game.source.string() << ")";
    out << "\n     version:  " << (game.version.empty() ? "unknown" : game.version) << "\n";
    if (!game.settings_folder.empty()) {
      out << "     settings: " << game.settings_folder.string() << "\n";
    }
  }
  // The front of the list is the highest-preference candidate, the same one the configurator
  // picks.
  out << "the configurator uses the first: " << found.front().game_folder.string() << " ("
      << shell::GameOriginName(found.front().origin) << ")\n";
  return 0;
}

}  // namespace vornak_gen
