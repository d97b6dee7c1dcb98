// vornak-gen preview: starts the model viewer on a model of the library as the preview buttons of
// the pages "Change" and "New" do, and prints the command it started.
//
//   vornak-gen preview UNIT_ID MODEL [--kind change|new] [--program DIR]
//
// UNIT_ID is the unit's folder (AV_Biplane), MODEL the model's folder in it. The viewer is the one
// the program settings of DIR name, else the ".nif" association of the registry store, else
// NifSkope or nifskope in PATH. Does not wait for the viewer.
//
// Exit status: 0 started; 1 nothing to preview (no such model, the game's own model, no
// Model.ini, a missing NIF file, a name leading out of the data folder), no viewer, or the viewer
// could not be started; 2 wrong arguments.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace vornak_gen {

int RunPreviewCommand(const std::vector<std::string_view>& args, std::ostream& out,
                      std::ostream& err);

extern const char kPreviewUsage[];

}  // namespace vornak_gen
