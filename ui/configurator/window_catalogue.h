// Every window and frame of the configurator that a language pack translates, made with its
// designed texts, for the pack check. A new translatable window adds one entry in
// window_catalogue.cpp; `vornak-gen lang-check` then lists what the packs lack for it.
#pragma once

#include <filesystem>
#include <vector>

#include "lang/pack_check.h"

namespace ui {

// Builds the windows offscreen on the program folder (its DATA folder, or `data_folder` when not
// empty) in the designed language and records them.
std::vector<lang::DesignedWindow> DesignedWindows(const std::filesystem::path& program_folder,
                                                  const std::filesystem::path& data_folder = {});

}  // namespace ui
