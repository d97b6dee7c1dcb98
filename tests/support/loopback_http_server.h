// A small HTTP/1.0 server on 127.0.0.1 for tests of the programs that download: it serves the
// files of a folder on a free port from a thread of its own, and can misbehave on purpose (never
// answer, or send an endless body).
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
 public:
  // Serves root/<path> for GET /<path>; anything else is 404.
  explicit LoopbackHttpServer(std::filesystem::path root);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // "http://127.0.0.1:<port>"
  std::string base_url() const;
  // Accepts connections and reads requests but never answers them.
  void set_never_answer(bool value) { never_answer_ = value; }
  // Answers every request with a body of `bytes` bytes of list-like lines (no length given).
  void set_endless_body(size_t bytes) { endless_body_ = bytes; }
  // The paths asked for so far.
  std::vector<std::string> requests() const;

 private:
  void Serve();
  void Answer(int connection);

  std::filesystem::path root_;
  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<bool> never_answer_{false};
  std::atomic<size_t> endless_body_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<int> held_;  // connections left unanswered
  std::thread thread_;
};

}  // namespace testing_support
