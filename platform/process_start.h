// Starting an outside program without a shell: the program and every argument are passed as they
// are, so a file name with blanks, quotes or Cyrillic letters reaches the program intact and no
// text is ever interpreted as a command line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct StartedProcess {
  int pid = 0;    // the started child, 0 when it could not be started
  int error = 0;  // the errno of the failure (missing file, not executable, ...)
  bool started() const { return pid > 0; }
};

// Starts `program` with `arguments` (without the program's own name) in `working_folder` (the
// current folder when empty) and does not wait for it. A program that cannot be executed is
// reported here, not by a child that dies at once.
StartedProcess StartProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments,
                            const std::filesystem::path& working_folder);

// Starts `program` in its own folder and in a session of its own, with `arguments`, so that it is
// nobody's child and outlives this process; nobody waits for it. False when it could not be
// started (the exec failed).
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Whether a child this process started is still running. A child that has ended is collected
// here, so that it does not linger as a zombie.
bool IsChildRunning(int pid);

// The command as a user would type it in a POSIX shell, every word quoted where needed: what a
// front end shows of the program it started. Only for showing; nothing runs it.
std::string CommandText(const std::filesystem::path& program,
                        const std::vector<std::string>& arguments);

}  // namespace platform
