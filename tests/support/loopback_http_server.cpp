/*
 * Serves files from a folder over HTTP/1.0 to tests, on one background thread that handles one
 * connection at a time. The constructor binds a loopback listener and a stop pipe, then starts
 * Serve. Serve waits on both, and Answer records the request target under the mutex before it
 * replies or misbehaves. The destructor wakes Serve through the pipe and joins it before closing
 * any descriptor, so held_ is no longer written when it closes the held connections.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a connection the client already closed into an error return,
    // not a SIGPIPE that would end the test process.
    const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;  // the client gave up; that is its right
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

// The request's head, read until the blank line (or a second of silence).
std::string ReadHead(int fd) {
  std::string head;
  char buffer[1024];
  // Stops at the blank line ending the head, at 16 KiB, after a second with no data, or when the
  // peer closes; a body after the head may be read too but is ignored.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16 * 1024) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 1000) <= 0) break;
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  return head;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::filesystem::path root) : root_(std::move(root)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then reads back the one chosen.
  address.sin_port = 0;  // a free port
  socklen_t length = sizeof address;
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe2(stop_pipe_, O_CLOEXEC) != 0) {
    throw std::runtime_error("the loopback server cannot listen");
  }
  // getsockname fills the address in network byte order, hence ntohs.
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 1;
  (void)!write(stop_pipe_[1], &stop, 1);
  thread_.join();
  for (const int fd : held_) close(fd);
  close(listener_);
  close(stop_pipe_[0]);
  close(stop_pipe_[1]);
}

std::string LoopbackHttpServer::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::string> LoopbackHttpServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::Serve() {
  while (true) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) continue;
    // Checked before accepting, so when a connection and the stop arrive together the stop wins.
    if (waits[1].revents) return;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
  }
}

void LoopbackHttpServer::Answer(int connection) {
  const std::string head = ReadHead(connection);
  // Only the request line is parsed: for "GET /a/b.txt HTTP/1.0" the method is "GET" and the
  // target "/a/b.txt".
  std::istringstream first_line(head.substr(0, head.find("\r\n")));
  std::string method, target;
  first_line >> method >> target;
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(target);
  }
  if (never_answer_) {
    held_.push_back(connection);  // closed when the server stops
    return;
  }
  // The whole amount is sent as full lines with no Content-Length, so the client sees it end only
  // at close; the total is the header plus at least `bytes` bytes, overshooting by less than one
  // line.
  if (const size_t bytes = endless_body_) {
    SendAll(connection, "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n[List]\r\nCOA=1\r\n");
    const std::string line = "N1=An entry that never ends, padded out to fill the line\r\n";
    for (size_t sent = 0; sent < bytes; sent += line.size()) SendAll(connection, line);
    close(connection);
    return;
  }
  std::string body;
  bool found = false;
  // Drops the leading slash, so "/a/b.txt" maps to root_/a/b.txt.
  const std::string relative = target.empty() ? "" : target.substr(1);
  if (method == "GET" && relative.find("..") == std::string::npos && !relative.empty()) {
    std::ifstream file(root_ / relative, std::ios::binary);
    if (file && !std::filesystem::is_directory(root_ / relative)) {
      body.assign(std::istreambuf_iterator<char>(file), {});
      found = true;
    }
  }
  const std::string status = found ? "200 OK" : "404 Not Found";
  SendAll(connection, "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
  close(connection);
}

}  // namespace testing_support
