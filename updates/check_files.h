// The names the update checks and their checking program share: the two check names, the files
// the checking program leaves, and where each of them lives.
#pragma once

#include <filesystem>
#include <string>

namespace updates {

namespace fs = std::filesystem;

inline constexpr char kNewVersionCheck[] = "VKNewVersion150";
inline constexpr char kComponentCheck[] = "VKAutoC150";

// The folders a check works in: the settings folder in force (the program's own Settings folder
// or the per-user folder) and the program's private temporary folder.
struct CheckFolders {
  fs::path settings;
  fs::path temp;
};

// New-version check.
inline fs::path ReadyMarker(const CheckFolders& f) {
  return f.temp / (std::string(kNewVersionCheck) + "_CheckReady");
}
inline fs::path NoNewVersionMarker(const CheckFolders& f) {
  return f.temp / (std::string(kNewVersionCheck) + "_CNVFalse");
}
// `suffix` is "" for the Russian description, "Eng" for the English one.
inline fs::path DescriptionFile(const CheckFolders& f, const std::string& suffix) {
  return f.settings / (std::string(kNewVersionCheck) + "_CNVTrue" + suffix + ".txt");
}
inline fs::path DoNotRemindMarker(const CheckFolders& f) {
  return f.settings / (std::string(kNewVersionCheck) + "_CheckTrue");
}

// Component check.
inline fs::path ComponentsReadyMarker(const CheckFolders& f) {
  return f.temp / (std::string(kComponentCheck) + "_CAC_Ready");
}
// Left by the checking program instead of a list that it refused; holds the reason.
inline fs::path ComponentsRefusedMarker(const CheckFolders& f) {
  return f.temp / (std::string(kComponentCheck) + "_CAC_Refused");
}
inline fs::path DeliveredList(const CheckFolders& f) {
  return f.settings / (std::string(kComponentCheck) + ".ini");
}
inline fs::path TakenOverList(const CheckFolders& f) {
  return f.settings / (std::string(kComponentCheck) + "_UAC.ini");
}

inline fs::path LastCheckFile(const fs::path& settings_folder, const std::string& check_name) {
  return settings_folder / (check_name + "_LastCheck.ini");
}

// The checking program sits in the Resource folder of the program folder.
fs::path CheckingProgramPath(const fs::path& program_folder);

}  // namespace updates
