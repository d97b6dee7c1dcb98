/*
 * Runs the mod check from the command line. It takes one mod folder and an optional --game folder,
 * makes both absolute, and checks that the folders exist. It then lists the game asset folders the
 * mod is checked against, prints each finding converted from CP1251 to UTF-8, and prints the
 * totals. Without --game, the game is the folder above the mod's parent when that parent is named
 * Mods in any letter case. Exit status is 2 for bad arguments or a missing folder, 1 when the
 * report holds errors, and 0 otherwise.
 */
#include "apps/vornak-gen/check_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "generation/mod_check/mod_check.h"
#include "platform/text.h"

namespace vornak_gen {
namespace {

namespace fs = std::filesystem;

// The game a mod in <game>/Mods/<mod> belongs to, or an empty path.
fs::path GameOfMod(const fs::path& mod) {
  const fs::path mods = mod.parent_path();
  if (platform::AsciiLower(mods.filename().string()) != "mods") return {};
  return mods.parent_path();
}

}  // namespace

int RunCheckCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err) {
  std::optional<fs::path> mod;
  std::optional<fs::path> game;
  for (size_t i = 0; i < args.size(); ++i) {
    // A second --game fails, and so does --game given as the last word: both fall to the usage
    // branch, because they start with "--".
    if (args[i] == "--game" && i + 1 < args.size() && !game) {
      game = fs::absolute(std::string(args[++i]));
    } else if (!mod && !args[i].starts_with("--")) {
      mod = fs::absolute(std::string(args[i]));
    } else {
      err << "usage:\n" << kCheckUsage;
      return 2;
    }
  }
  if (!mod) {
    err << "usage:\n" << kCheckUsage;
    return 2;
  }
  *mod = mod->lexically_normal();
  // A trailing separator survives normalizing with an empty filename. For example, /g/Mods/M/
  // becomes /g/Mods/M, so GameOfMod sees Mods as the parent; a bare root is left as it is.
  if (mod->has_relative_path() && !mod->has_filename()) *mod = mod->parent_path();
  std::error_code ec;
  if (!fs::is_directory(*mod, ec)) {
    err << "vornak-gen: no mod folder " << mod->string() << "\n";
    return 2;
  }
  const fs::path game_folder = game ? *game : GameOfMod(*mod);
  if (game && !fs::is_directory(*game, ec)) {
    err << "vornak-gen: no game folder " << game->string() << "\n";
    return 2;
  }
  const auto assets = generation::mod_check::GameAssetFolders(game_folder);
  out << "checking " << mod->string() << "\n";
  if (assets.empty()) {
    out << "  against no game files"
        << (game_folder.empty() ? " (give the game with --game)"
                                : " (" + game_folder.string() + " holds no Assets folder)")
        << "\n";
  }
  for (const fs::path& folder : assets) out << "  against " << folder.string() << "\n";
  const auto report = generation::mod_check::CheckMod(*mod, game_folder);
  for (const auto& finding : report.findings) {
    out << platform::Cp1251ToUtf8(generation::mod_check::FormatFinding(finding)) << "\n";
  }
  out << generation::mod_check::Totals(report) << "\n";
  return report.errors() > 0 ? 1 : 0;
}

}  // namespace vornak_gen
