#pragma once
// HTTP GET on libcurl for the update flow: whole small files (the version file) and streamed
// large ones with range resume (the download engine). Certificates are always verified; plain
// http works but is reported once per host as a warning.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace Engine::Http {

struct GetRequest {
  std::string url;
  // Whole request, from start to the last body byte; 0 = no limit.
  int totalTimeoutMs = 0;
  // Until the status line and headers have arrived (connecting included); 0 = no limit.
  int responseTimeoutMs = 0;
  // Longest pause between two pieces of the body; 0 = no limit.
  int readTimeoutMs = 0;
  // Ask for the bytes from this offset to the end ("Range: bytes=N-"); none = whole file.
  std::optional<std::int64_t> rangeFrom{};
};

struct ResponseHead {
  long status = 0;
  // -1 when the server gave none.
  std::int64_t contentLength = -1;
  // The raw value of the Content-Range header, empty when absent.
  std::string contentRange;
};

struct GetResult {
  // The transfer reached the end of the body without a transport error or an error status.
  bool ok = false;
  // True when a response head was received (status and headers are then valid).
  bool answered = false;
  ResponseHead head;
  // Transport or status failure text; empty when ok.
  std::string error;
  // The body callback asked to stop (not a failure of the transfer itself).
  bool stoppedByCaller = false;
};

// Parses "bytes FIRST-LAST/TOTAL" (TOTAL may be "*"); none when the text is not of that form.
struct ContentRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::int64_t total = -1;
};
std::optional<ContentRange> ParseContentRange(const std::string& value);

// A connection cache: requests made through one session reuse its connections. One thread
// at a time.
class HttpSession {
 public:
  HttpSession();
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

 private:
  friend class HttpClient;
  void* multi_;
  void* easy_;
};

class HttpClient {
 public:
  // Sets up the transport libraries; done by the first request or session at the latest.
  // Owners that live until process exit call it before they are constructed completely, so
  // that they are torn down before the transport libraries are.
  static void Init();

  // Called once when the head is in; return false to stop before any body byte is read.
  using HeadHandler = std::function<bool(const ResponseHead&)>;
  // Called for each piece of the body; return false to stop.
  using BodyHandler = std::function<bool(std::span<const std::uint8_t>)>;

  // Streams one GET. An error status (400 and above) ends the request as a failure after the
  // head handler saw it; its body is not passed on. Safe to call from any thread. Without a
  // session the request has connections of its own.
  static GetResult Get(const GetRequest& request, const HeadHandler& onHead,
                       const BodyHandler& onBody, HttpSession* session = nullptr);

  // Reads the whole body into memory; for small files only. A body announced or found larger
  // than maxBytes (0 = no limit) ends the request as a failure whose error names the limit,
  // without reading the rest.
  struct Whole {
    GetResult result;
    std::string body;
  };
  static Whole GetWhole(const GetRequest& request, std::size_t maxBytes = 0);
};

}  // namespace Engine::Http
