// The game version the DLL components are built for. The option rules withdraw the DLL component
// from any other version, and the game location check compares the installed executable with it.
#pragma once

namespace config {

// The only game version the DLL components work with, as the version text reads after
// shell::NormalizeGameVersion.
inline constexpr char kDllGameVersion[] = "3.1.9.0.(128100)";

}  // namespace config
