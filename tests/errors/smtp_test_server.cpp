/*
 * A small SMTP server on a loopback port, run by tests to check what a mail client really sends.
 * The constructor binds a free port and starts a thread running `Run`, which accepts one client at
 * a time and hands it to `Serve`. `Serve` answers commands line by line and records each
 * connection as a `Session` in `sessions_` under `mutex_`. The `Script` flags make it refuse the
 * login, reject the message, or drop or fail the connection at QUIT. The test thread reads copies
 * through `sessions()` and `accepted_messages()`, and the destructor stops the thread by setting
 * `stop_` and joining it.
 */
#include "tests/errors/smtp_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace testing_support {
namespace {

// Binding to port 0 lets the kernel choose a free port, and `getsockname` reads it back into
// `port`.
int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 8) != 0) {
    ::close(fd);
    throw std::runtime_error("bind/listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Characters outside the alphabet are skipped, each letter adds 6 bits, and a byte is emitted
// whenever 8 are pending. For "QQ==", 'Q' (16) and 'Q' (16) give 1040 with 12 bits, then (1040 >>
// 4) & 0xFF = 65, so the result is "A".
std::string DecodeBase64(std::string_view text) {
  static const std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    const size_t index = kAlphabet.find(c);
    if (index == std::string_view::npos) continue;  // '=' and blanks
    value = (value << 6) | static_cast<unsigned>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

// Line reader over a socket with a deadline, so that a client that stops talking cannot hang a
// test.
class Connection {
 public:
  explicit Connection(int fd) : fd_(fd) {}
  ~Connection() { ::close(fd_); }

  // Returns one line without its CRLF and keeps any following bytes in `buffer_` for the next
  // call. It returns false after 10 seconds without data, or when the peer closes or `recv` fails.
  bool ReadLine(std::string& line) {
    for (;;) {
      const size_t end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      pollfd poll_fd{fd_, POLLIN, 0};
      if (::poll(&poll_fd, 1, 10'000) <= 0) return false;
      char chunk[4096];
      const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // `MSG_NOSIGNAL` keeps a write to a client that already closed from raising SIGPIPE in the test
  // process.
  void Write(std::string_view reply) {
    std::string text(reply);
    text += "\r\n";
    ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL);
  }

 private:
  int fd_;
  std::string buffer_;
};

// Tests for a case-insensitive prefix of `line`. `command` must be given in upper case, because
// only the line is upper-cased.
bool CommandIs(std::string_view line, std::string_view command) {
  if (line.size() < command.size()) return false;
  for (size_t i = 0; i < command.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != command[i]) return false;
  }
  return true;
}

// Takes the text between the first '<' and the next '>'. Without both, the whole line is returned.
std::string Address(std::string_view line) {
  const size_t open = line.find('<');
  const size_t close = line.find('>', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::string(line);
  return std::string(line.substr(open + 1, close - open - 1));
}

}  // namespace

// `port_` is set before the thread starts, so `port()` is ready once the constructor returns.
SmtpTestServer::SmtpTestServer(Script script) : script_(std::move(script)) {
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

SmtpTestServer::~SmtpTestServer() {
  stop_ = true;
  // `Run` polls with a 50 ms timeout, so it sees `stop_` soon. A client still in `Serve` is waited
  // for until it ends or a read times out.
  thread_.join();
  ::close(listener_);
}

int SmtpTestServer::UnusedPort() {
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

std::vector<SmtpTestServer::Session> SmtpTestServer::sessions() const {
  std::lock_guard lock(mutex_);
  return sessions_;
}

std::vector<std::string> SmtpTestServer::accepted_messages() const {
  std::vector<std::string> messages;
  for (const auto& session : sessions()) {
    if (session.data_accepted) messages.push_back(session.data);
  }
  return messages;
}

void SmtpTestServer::Run() {
  while (!stop_) {
    pollfd poll_fd{listener_, POLLIN, 0};
    if (::poll(&poll_fd, 1, 50) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) Serve(client);
  }
}

// Sessions are served one after another on this thread, so `index` stays valid. `update` takes the
// lock for every change, so a concurrent `sessions()` copy never sees a half-written session.
void SmtpTestServer::Serve(int client) {
  Connection connection(client);
  size_t index = 0;
  {
    std::lock_guard lock(mutex_);
    sessions_.emplace_back();
    index = sessions_.size() - 1;
  }
  const auto update = [&](auto&& change) {
    std::lock_guard lock(mutex_);
    change(sessions_[index]);
  };
  const auto check_login = [&](const std::string& decoded) {
    // PLAIN: authorization id, NUL, user, NUL, password.
    const size_t first = decoded.find('\0');
    const size_t second = decoded.find('\0', first + 1);
    const std::string user = decoded.substr(first + 1, second - first - 1);
    const std::string password = decoded.substr(second + 1);
    // A login succeeds only when the script does not refuse it and both the user and the password
    // equal the script's.
    const bool ok = !script_.refuse_login && user == script_.user && password == script_.password;
    update([&](Session& s) {
      s.login_user = user;
      s.login_password = password;
      s.logged_in = ok;
    });
    connection.Write(ok ? "235 2.7.0 Authentication successful"
                        : "535 5.7.8 Authentication credentials invalid");
  };

  connection.Write("220 loopback ESMTP test server");
  std::string line;
  while (connection.ReadLine(line)) {
    update([&](Session& s) { s.commands.push_back(line); });
    if (CommandIs(line, "EHLO")) {
      connection.Write("250-loopback greets you");
      connection.Write("250-8BITMIME");
      connection.Write("250 AUTH PLAIN");
    } else if (CommandIs(line, "HELO")) {
      connection.Write("250 loopback");
    } else if (CommandIs(line, "AUTH PLAIN")) {
      // "AUTH PLAIN" is 10 characters. Anything after the separating space is an inline response;
      // otherwise the server sends 334 and reads the credentials from the next line.
      const std::string_view rest = std::string_view(line).substr(10);
      if (rest.size() > 1) {
        check_login(DecodeBase64(rest.substr(1)));
      } else {
        connection.Write("334 ");
        std::string response;
        if (!connection.ReadLine(response)) return;
        update([&](Session& s) { s.commands.push_back(response); });
        check_login(DecodeBase64(response));
      }
    } else if (CommandIs(line, "MAIL FROM:")) {
      update([&](Session& s) { s.mail_from = Address(line); });
      connection.Write("250 2.1.0 Ok");
    } else if (CommandIs(line, "RCPT TO:")) {
      update([&](Session& s) { s.recipients.push_back(Address(line)); });
      connection.Write("250 2.1.5 Ok");
    } else if (CommandIs(line, "DATA")) {
      connection.Write("354 End data with <CR><LF>.<CR><LF>");
      std::string data;
      std::string data_line;
      bool ended = false;
      while (connection.ReadLine(data_line)) {
        // A lone "." ends the message. A leading dot on any other line is removed, undoing the
        // client's dot-stuffing, so `data` holds the message as it was composed.
        if (data_line == ".") {
          ended = true;
          break;
        }
        if (!data_line.empty() && data_line[0] == '.') data_line.erase(0, 1);
        data += data_line;
        data += "\r\n";
      }
      // If the client vanishes before the terminator, the session records no data and is not
      // counted as accepted.
      if (!ended) return;
      const bool accept = !script_.reject_data;
      update([&](Session& s) {
        s.data = data;
        s.data_accepted = accept;
      });
      connection.Write(accept ? "250 2.0.0 Ok: queued" : "554 5.7.1 Message rejected");
    } else if (CommandIs(line, "QUIT")) {
      // `drop_at_quit` closes without any reply, and `fail_quit` answers 421. Either way the
      // connection ends after QUIT.
      if (script_.drop_at_quit) return;
      connection.Write(script_.fail_quit ? "421 4.3.0 Closing after an error" : "221 2.0.0 Bye");
      return;
    } else if (CommandIs(line, "RSET") || CommandIs(line, "NOOP")) {
      connection.Write("250 Ok");
    } else {
      connection.Write("502 5.5.2 Command not recognised");
    }
  }
}

}  // namespace testing_support
