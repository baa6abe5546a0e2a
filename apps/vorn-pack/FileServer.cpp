/*
 * Serves the files of one folder over HTTP, with a detached thread for each connection. The
 * constructor binds and listens, Run accepts, and each socket goes to State::Serve, which cuts the
 * incoming bytes into request heads and passes them to Answer. Answer parses the head, maps its
 * target to a file through Resolve and sends the reply; its result decides whether the connection
 * stays open for another request. The threads share one State, whose mutex keeps their log lines
 * from mixing.
 */
#include "FileServer.h"

#include <asio.hpp>
#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assets/Version.h"

namespace fs = std::filesystem;
using Tcp = asio::ip::tcp;

namespace {

// A request head larger than this is not one this server was made for.
constexpr std::size_t kMaxHead = 16 * 1024;
// Bodies are sent in pieces of this size, so a connection's memory does not grow with the file.
constexpr std::size_t kChunk = 256 * 1024;

// Both ends are inclusive, as in the header; an unset last means up to the end of the file.
struct Range {
  std::uint64_t first = 0;
  std::optional<std::uint64_t> last;
};

// The parts of a request head that Answer acts on; other header fields are dropped.
struct Request {
  std::string method;
  std::string target;
  std::optional<std::string> range;
  bool close = false;
};

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The trailing set also holds the carriage return; a text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Expects the head with the line break of its last field still on it, as Serve cuts it. Gives none
// when the request line lacks its two spaces.
std::optional<Request> ParseHead(const std::string& head) {
  Request r;
  std::size_t pos = head.find("\r\n");
  const std::string line = head.substr(0, pos);
  const auto sp1 = line.find(' ');
  const auto sp2 = line.find(' ', sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) return std::nullopt;
  r.method = line.substr(0, sp1);
  r.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string version = line.substr(sp2 + 1);
  // HTTP/1.0 closes after the reply unless a Connection field, read below, says otherwise; later
  // versions stay open by default.
  r.close = version == "HTTP/1.0";
  // pos stands on the line break before the next field. At the final break pos + 2 equals the
  // size, which ends the loop.
  while (pos != std::string::npos && pos + 2 < head.size()) {
    const std::size_t next = head.find("\r\n", pos + 2);
    const std::string field = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
    pos = next;
    const auto colon = field.find(':');
    // A line without a colon is skipped rather than failing the request.
    if (colon == std::string::npos) continue;
    const std::string name = Lower(Trim(field.substr(0, colon)));
    const std::string value = Trim(field.substr(colon + 1));
    if (name == "range") r.range = value;
    if (name == "connection") r.close = Lower(value) == "close";
  }
  return r;
}

// "bytes=FIRST-" or "bytes=FIRST-LAST"; none for any other form (suffix ranges, lists).
std::optional<Range> ParseRange(const std::string& value) {
  if (value.rfind("bytes=", 0) != 0) return std::nullopt;
  const std::string spec = value.substr(6);
  const auto dash = spec.find('-');
  // At most 18 digits on either side keep the numbers below 10^18, so neither the parsing nor the
  // later last + 1 can overflow 64 bits. A dash at position 0 is the suffix form.
  if (dash == std::string::npos || dash == 0 || dash > 18 || spec.size() - dash - 1 > 18) return std::nullopt;
  auto number = [](const std::string& s) -> std::optional<std::uint64_t> {
    if (s.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
  };
  Range r;
  const auto first = number(spec.substr(0, dash));
  if (!first) return std::nullopt;
  r.first = *first;
  // "bytes=200-" leaves last unset, while "bytes=200-100" is refused as a backward range.
  if (dash + 1 < spec.size()) {
    r.last = number(spec.substr(dash + 1));
    if (!r.last || *r.last < r.first) return std::nullopt;
  }
  return r;
}

}  // namespace

// The constructor passes folder in canonical form, which the comparison in Resolve relies on.
struct FileServer::State {
  fs::path folder;
  std::ostream& log;
  std::mutex logMutex;
  asio::io_context io;
  Tcp::acceptor acceptor{io};

  State(fs::path f, std::ostream& l) : folder(std::move(f)), log(l) {}

  void Note(const std::string& line) {
    std::lock_guard lock(logMutex);
    log << line << std::endl;
  }

  // The file a request target names, or none when the name is not a plain relative path of a
  // regular file under the folder (no "..", no escapes, no links leading out).
  std::optional<fs::path> Resolve(const std::string& target) const {
    if (target.size() < 2 || target[0] != '/') return std::nullopt;
    const std::string name = target.substr(1);
    // Targets are not percent-decoded and queries are not split off, so a name with any of these
    // characters ends as a 404.
    if (name.find_first_of("%?#") != std::string::npos) return std::nullopt;
    if (!VersionCtrl::Version::IsSafeRelativePath(name)) return std::nullopt;
    std::error_code ec;
    // Links are resolved first, so the comparison with the folder below judges where the file
    // really lies and not how it was spelled.
    const fs::path file = fs::weakly_canonical(folder / name, ec);
    if (ec || !fs::is_regular_file(file, ec)) return std::nullopt;
    const auto rel = file.lexically_relative(folder);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return file;
  }

  static bool Send(Tcp::socket& socket, const std::string& text) {
    asio::error_code ec;
    asio::write(socket, asio::buffer(text), ec);
    return !ec;
  }

  // Sends a reply without a body; the zero length tells a client on a kept connection where it
  // ends. Text in extra must be whole header lines, each with its line break.
  static bool Status(Tcp::socket& socket, int code, const char* reason, const std::string& extra = "") {
    return Send(socket, "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\n" + extra +
                            "Content-Length: 0\r\n\r\n");
  }

  // False ends the connection.
  bool Answer(Tcp::socket& socket, const std::string& head) {
    const auto request = ParseHead(head);
    if (!request) {
      // After a head that cannot be parsed the connection is dropped.
      Status(socket, 400, "Bad Request");
      return false;
    }
    const bool headOnly = request->method == "HEAD";
    if (request->method != "GET" && !headOnly) {
      Note(request->method + " " + request->target + " 405");
      return Status(socket, 405, "Method Not Allowed", "Allow: GET, HEAD\r\n") && !request->close;
    }
    const auto file = Resolve(request->target);
    if (!file) {
      Note(request->method + " " + request->target + " 404");
      return Status(socket, 404, "Not Found") && !request->close;
    }
    std::ifstream in(*file, std::ios::binary);
    std::error_code ec;
    const std::uint64_t size = fs::file_size(*file, ec);
    if (!in || ec) {
      Note(request->method + " " + request->target + " 500");
      return Status(socket, 500, "Internal Server Error") && !request->close;
    }
    std::uint64_t from = 0, to = size;  // [from, to)
    std::string response;
    std::optional<Range> range;
    // A range that ParseRange does not accept is ignored, and the whole file goes out with 200.
    if (request->range) range = ParseRange(*request->range);
    if (range) {
      // An empty file has no first byte, so every accepted range on it ends here.
      if (range->first >= size) {
        Note(request->method + " " + request->target + " 416");
        return Status(socket, 416, "Range Not Satisfiable", "Content-Range: bytes */" + std::to_string(size) + "\r\n") &&
               !request->close;
      }
      from = range->first;
      // For 1000 bytes, "bytes=200-299" gives from 200 and to 300: the header says 200-299/1000
      // and the length is 100. A last beyond the end leaves to at the file size.
      if (range->last && *range->last + 1 < size) to = *range->last + 1;
      response = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
                 std::to_string(to - 1) + "/" + std::to_string(size) + "\r\n";
    } else {
      response = "HTTP/1.1 200 OK\r\n";
    }
    response += "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\nContent-Length: " +
                std::to_string(to - from) + "\r\n\r\n";
    Note(request->method + " " + request->target + (range ? " 206" : " 200"));
    if (!Send(socket, response)) return false;
    // HEAD gets the same headers as GET, the length included, but no body.
    if (headOnly) return !request->close;
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<char> buffer(kChunk);
    for (std::uint64_t left = to - from; left > 0;) {
      const auto n = static_cast<std::streamsize>(std::min<std::uint64_t>(left, buffer.size()));
      // The headers have already promised a length, so a read that falls short can only be
      // answered by ending the connection.
      if (!in.read(buffer.data(), n)) return false;
      asio::write(socket, asio::buffer(buffer.data(), static_cast<std::size_t>(n)), ec);
      if (ec) return false;
      left -= static_cast<std::uint64_t>(n);
    }
    return !request->close;
  }

  void Serve(Tcp::socket socket) {
    // The cap makes read_until fail once a head outgrows it, and the connection then closes
    // without a reply.
    asio::streambuf buffer(kMaxHead);
    for (;;) {
      asio::error_code ec;
      asio::read_until(socket, buffer, "\r\n\r\n", ec);
      if (ec) return;
      std::string data(asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data()));
      const auto end = data.find("\r\n\r\n");
      // Only this head is removed: read_until may have taken in bytes of the next request, which
      // stay for the next round.
      buffer.consume(end + 4);
      if (!Answer(socket, data.substr(0, end + 2))) return;
    }
  }
};

FileServer::FileServer(fs::path folder, std::uint16_t port, std::ostream& log) {
  std::error_code ec;
  const fs::path canonical = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(canonical)) throw std::runtime_error(folder.string() + " is not a folder");
  state_ = std::make_unique<State>(canonical, log);
  const Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
  auto& acceptor = state_->acceptor;
  acceptor.open(endpoint.protocol());
  // Lets the server bind its port again soon after a restart, while old connections still linger.
  acceptor.set_option(Tcp::acceptor::reuse_address(true));
  asio::error_code bindError;
  acceptor.bind(endpoint, bindError);
  if (bindError) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + bindError.message());
  acceptor.listen();
}

FileServer::~FileServer() = default;

// Asks the socket itself, so a server made with port 0 reports the port it was really given.
std::uint16_t FileServer::Port() const { return state_->acceptor.local_endpoint().port(); }

void FileServer::Run() {
  for (;;) {
    Tcp::socket socket(state_->io);
    asio::error_code ec;
    state_->acceptor.accept(socket, ec);
    if (ec) continue;
    socket.set_option(Tcp::no_delay(true), ec);
    // Connections live as long as their client keeps them; the process ends them all.
    std::thread([state = state_.get(), s = std::move(socket)]() mutable { state->Serve(std::move(s)); }).detach();
  }
}
