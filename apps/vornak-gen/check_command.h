// vornak-gen check: the mod check on a mod folder, as a generation runs it before the new mod
// takes its place.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace vornak_gen {

inline constexpr char kCheckUsage[] =
    "       vornak-gen check MOD_FOLDER [--game DIR]\n"
    "           checks that the game can load the mod: well-formed XML, every file valid\n"
    "           against its schema, unique record types, references that resolve in the mod\n"
    "           or the game (DIR, the Beyond the Sword folder; by default the folder that\n"
    "           holds the mod's Mods folder). Exit 0: no error (warnings may be listed);\n"
    "           1: errors; 2: wrong arguments or no mod folder.\n";

int RunCheckCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace vornak_gen
