// Where the outside model viewer is: the path the program settings name, the program the
// registry store associates with ".nif" files, or a program named NifSkope (or nifskope) in one
// of the folders of PATH, in that order. The Windows viewer is NifSkope.exe; its Linux build has
// no extension.
#pragma once

#include <string>
#include <string_view>

#include "platform/registry_store.h"

namespace shell {

enum class ViewerSource { kNone, kSettings, kAssociation, kPath };

struct ViewerLocation {
  std::string path;  // ANSI path text as the settings store it; empty when nothing was found
  ViewerSource source = ViewerSource::kNone;
};

// A file name by which the viewer goes: "NifSkope.exe", "NifSkope" or "nifskope".
bool IsViewerName(std::string_view file_name);

// The settings path when a file exists there (whatever its name: the user chose it); else the
// associated program when it exists and goes by a viewer name; else the first executable file
// "NifSkope" or "nifskope" in the folders of `path_variable` (':'-separated, as PATH).
ViewerLocation FindViewer(std::string_view settings_path, const platform::RegistryData& registry,
                          std::string_view path_variable);

// What the user is told when no viewer can be started, and how to set one.
std::string ViewerMissingText();

}  // namespace shell
