/*
 * Starts the given executable as a detached process with no arguments.
 */
#include "installer/program_launcher.h"

#include "platform/process_start.h"

namespace installer {

bool LaunchProgram(const std::filesystem::path& executable) {
  return platform::StartDetached(executable, {});
}

}  // namespace installer
