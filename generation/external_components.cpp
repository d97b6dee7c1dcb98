#include "generation/external_components.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "errors/guard.h"
#include "exact/generation_rules.h"
#include "exact/option_script.h"
#include "generation/patch_files.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace generation {
namespace {

// Everything a component names is looked for inside its own folder: a link that leads out of it
// (elsewhere in the data folder included) is not followed.
class ComponentRun {
 public:
  ComponentRun(StageContext& c, std::string folder) : c_(c), folder_(std::move(folder)) {
    relative_ = "EXACT\\" + folder_;
    path_ = c_.mod.DataFolder(relative_);
    const fs::path dll_file =
        path_.empty() ? fs::path() : c_.mod.DataFile(relative_ + "\\Requires_dll.ini");
    if (!dll_file.empty() && platform::StaysInside(path_, dll_file)) {
      const auto bytes = platform::ReadFileBytes(dll_file);
      if (bytes) {
        dll_lines_ = platform::SplitLines(*bytes);
        has_dll_file_ = true;
      }
    }
  }

  bool found() const { return !path_.empty(); }

  // A check box or radio button that is on (its DLL need met) or a value editor that is enabled.
  void Apply(const config::ExternalOption& option) {
    if (!exact::IsSafeName(option.id)) {
      c_.log.Warning("the option \"" + option.id + "\" of the component \"" + folder_ +
                     "\" has an ID that is no folder name");
      return;
    }
    if (!option.value_editor && has_dll_file_) {
      const exact::DllNeed need = exact::DllNeedOf(dll_lines_, option.id);
      if (need.malformed) {
        c_.log.Warning("Requires_dll.ini of the component \"" + folder_ + "\": the entry of " +
                       option.id + " lacks its lines; the option is not applied");
      }
      const auto& o = c_.options();
      if (!exact::DllNeedMet(need, o.DllComponentOn(), o.EvolutionOfWar(), o.RevolutionDcm())) {
        return;
      }
    }
    if (!option.on()) return;
    const std::string option_folder = relative_ + "\\ID_" + option.id;
    errors::Guarded("03.012-05", [&] { CopyFiles(option_folder); });
    const std::optional<int64_t> value =
        option.value_editor ? std::optional<int64_t>(option.position) : std::nullopt;
    errors::Guarded("03.012-04", [&] { ProcessXml(option_folder + "\\XML", "\\XML", value); });
    errors::Guarded("03.012-04", [&] {
      ProcessXml(option_folder + "\\XML Req_dll\\" + DllFolder(), "\\XML", value);
    });
  }

 private:
  std::string DllFolder() const {
    const auto& o = c_.options();
    if (!o.DllComponentOn()) return "Standart dll";
    return o.EvolutionOfWar() ? "EoW" : o.RevolutionDcm() ? "RevDCM" : "";
  }

  // The folder of the data, when it is there and holds nothing that leads out of the component.
  fs::path ComponentFolder(const std::string& relative) {
    const fs::path folder = c_.mod.DataFolder(relative);
    if (folder.empty() || !platform::StaysInside(path_, folder)) return {};
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_symlink(ec) && !platform::StaysInside(path_, it->path())) {
        c_.log.Warning("the component \"" + folder_ + "\" holds a link that leads out of it: " +
                       platform::PathToAnsi(it->path()) + "; its folder is not used");
        return {};
      }
    }
    return folder;
  }

  void CopyFolder(const std::string& relative) {
    if (ComponentFolder(relative).empty()) return;
    c_.mod.CopyFolderFromData(relative, "");
  }

  void CopyFiles(const std::string& option_folder) {
    const std::string copy = option_folder + "\\Files for copy\\";
    const std::string language = c_.Russian() ? "Rus" : "Eng";
    CopyFolder(copy + "Beyond the Sword");
    CopyFolder(copy + language);
    const std::string dll = DllFolder();
    if (dll.empty()) return;
    CopyFolder(copy + "Req_dll\\" + dll + "\\Common");
    CopyFolder(copy + "Req_dll\\" + dll + "\\" + language);
  }

  // The patch files of `relative` and its sub-folders, in name order; `sub` is the mod's folder
  // below Assets that it mirrors ("\XML\Units").
  void ProcessXml(const std::string& relative, const std::string& sub,
                  std::optional<int64_t> value) {
    const fs::path folder = ComponentFolder(relative);
    if (folder.empty()) return;
    std::vector<fs::directory_entry> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return platform::LessNoCase(a.path().filename().string(), b.path().filename().string());
    });
    for (const auto& entry : entries) {
      const std::string name = platform::PathToAnsi(entry.path().filename());
      if (entry.is_directory()) {
        ProcessXml(relative + "\\" + name, sub + "\\" + name, value);
        continue;
      }
      const auto patch = exact::ParsePatchName(name);
      if (!patch || !entry.is_regular_file()) continue;
      const std::string base = BaseOf(patch->game_file, relative);
      if (base.empty()) {
        c_.log.Warning("Error in component \"" + folder_ + "\".");
        return;
      }
      const auto kind = xmlengine::KeyKindFromNumber(patch->key_kind);
      if (patch->key_kind < 0 || !kind) {
        c_.log.Warning("Error in component \"" + folder_ + "\".\r\n\r\nIn file name: \"" + name +
                       "\"");
        return;
      }
      const std::string patch_path = relative + "\\" + name;
      // The game spells its files ".xml"; an existing mod file is found without case anyway.
      const std::string target = "Assets" + sub + "\\" + patch->game_file + ".xml";
      ApplyDataPatch(c_, DataPatch{patch_path, target, base, *kind, value});
    }
  }

  // The base copy of a game file: the data folder's XML folder for the game's own files, else the
  // shared Common XML source, else the patch file's own folder; empty when there is none.
  std::string BaseOf(const std::string& game_file, const std::string& patch_folder) const {
    if (exact::HasBaseInDataXml(game_file)) return "XML\\" + game_file + ".xml";
    const std::string common = "EXACT\\Common XML source\\" + game_file + ".xml";
    if (!c_.mod.DataFile(common).empty()) return common;
    const std::string own = patch_folder + "\\" + game_file + ".xml";
    const fs::path file = c_.mod.DataFile(own);
    if (!file.empty() && platform::StaysInside(path_, file)) return own;
    return {};
  }

  StageContext& c_;
  std::string folder_;
  std::string relative_;
  fs::path path_;
  std::vector<std::string> dll_lines_;
  bool has_dll_file_ = false;
};

}  // namespace

void ApplyExternalComponents(StageContext& c) {
  errors::Guarded("03.012-06", [&] {
    const auto& options = c.options().external();
    for (const std::string& folder : c.options().external_components()) {
      // Names from the snapshot become paths: only single names are taken (the scan loads no
      // other, but a snapshot may come from elsewhere).
      if (!exact::IsSafeName(folder)) {
        c.log.Warning("the external component \"" + folder + "\" has a name that is no folder");
        continue;
      }
      ComponentRun run(c, folder);
      if (!run.found()) {
        c.log.Warning("the external component \"" + folder + "\" is not in the data folder");
        continue;
      }
      for (const config::ExternalOption& option : options) {
        if (option.component == folder) run.Apply(option);
      }
    }
  });
}

}  // namespace generation
