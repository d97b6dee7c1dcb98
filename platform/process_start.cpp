#include "platform/process_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {
namespace {

// posix_spawn's file actions and attributes, released on every path.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { posix_spawnattr_init(&attributes_); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

std::string Quoted(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-./=:,+@%") == std::string::npos;
  if (plain) return word;
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

StartedProcess StartProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments,
                            const std::filesystem::path& working_folder) {
  StartedProcess result;
  if (program.empty()) {
    result.error = ENOENT;
    return result;
  }
  // A relative program name is taken from the current folder, never looked up in PATH: the
  // caller has found the file already.
  const std::string program_text = std::filesystem::absolute(program).string();
  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(program_text);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  SpawnActions actions;
  if (!working_folder.empty()) {
    const int failed = posix_spawn_file_actions_addchdir_np(actions.get(), working_folder.c_str());
    if (failed != 0) {
      result.error = failed;
      return result;
    }
  }
  // The viewer gets a signal state of its own, not the one this program set up for itself.
  SpawnAttributes attributes;
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(attributes.get(), &none);
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);

  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program_text.c_str(), actions.get(), attributes.get(),
                                 argv.data(), environ);
  if (failed != 0) {
    result.error = failed;
    return result;
  }
  result.pid = pid;
  return result;
}

bool StartDetached(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
  // Everything the children need is prepared before fork: after it only async-signal-safe calls.
  const std::string path = program.string();
  const std::string folder = program.parent_path().string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // The intermediate child leaves at once, so the program is nobody's child to wait for.
    close(report[0]);
    setsid();
    const char failed = 1;
    const pid_t grandchild = fork();
    if (grandchild > 0) _exit(0);
    if (grandchild == 0 && chdir(folder.c_str()) == 0) execv(path.c_str(), argv.data());
    (void)!write(report[1], &failed, 1);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  // The write end closes on a successful exec; one byte means the start failed.
  char failed = 0;
  const bool started = read(report[0], &failed, 1) == 0;
  close(report[0]);
  return started;
}

bool IsChildRunning(int pid) {
  if (pid <= 0) return false;
  int status = 0;
  const pid_t done = waitpid(pid, &status, WNOHANG);
  // 0: still running; the pid: ended and collected now; -1: not our child (collected before).
  return done == 0;
}

std::string CommandText(const std::filesystem::path& program,
                        const std::vector<std::string>& arguments) {
  std::string text = Quoted(program.string());
  for (const std::string& argument : arguments) text += " " + Quoted(argument);
  return text;
}

}  // namespace platform
