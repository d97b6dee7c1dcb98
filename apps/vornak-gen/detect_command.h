// vornak-gen detect: where the game is, and why it is or is not found.
//
//   vornak-gen detect [--program DIR]
//
// Lists every game found, in the order the configurator takes them (the program settings file of
// the copy in DIR, the registry store, the Steam libraries as libraryfolders.vdf lists them, the
// Wine prefixes, the default places), each with where it came from and its version; then every
// place searched and every file skipped. Writes nothing.
//
// Exit status: 0 a game was found (the first one listed is the one used); 1 none was found;
// 2 wrong arguments.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace vornak_gen {

int RunDetectCommand(const std::vector<std::string_view>& args, std::ostream& out,
                     std::ostream& err);

extern const char kDetectUsage[];

}  // namespace vornak_gen
