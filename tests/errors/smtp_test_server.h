// A small SMTP server on 127.0.0.1 for the tests of the error log's delivery: it listens on a free
// port in a thread of its own, answers from a script (log in, take the message, or refuse a step,
// or drop the connection at QUIT) and records what each client sent, the message data with the
// dot-stuffing undone.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class SmtpTestServer {
 public:
  struct Script {
    std::string user = "account";
    std::string password = "secret";
    bool refuse_login = false;  // 535 to every AUTH
    bool reject_data = false;   // 554 after the message data
    bool drop_at_quit = false;  // close without answering QUIT
    bool fail_quit = false;     // 421 to QUIT
  };

  // One client's conversation.
  struct Session {
    std::vector<std::string> commands;  // every command line, without CR LF
    std::string login_user;
    std::string login_password;
    bool logged_in = false;
    std::string mail_from;
    std::vector<std::string> recipients;
    std::string data;  // the message as sent, dot-stuffing undone, without the final "."
    bool data_accepted = false;
  };

  explicit SmtpTestServer(Script script);
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  int port() const { return port_; }
  std::vector<Session> sessions() const;
  // The messages this server took.
  std::vector<std::string> accepted_messages() const;

  // A port on which nothing listens (taken from the system and released again).
  static int UnusedPort();

 private:
  void Run();
  void Serve(int client);

  Script script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Session> sessions_;
  std::thread thread_;
};

}  // namespace testing_support
