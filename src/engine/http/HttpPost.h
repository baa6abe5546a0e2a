#pragma once
// A web request that POSTs a multipart form over libcurl. It runs on a worker thread and
// completes on the main thread. Certificates are always verified. Failure texts never carry
// the request address (it may hold an access key).
#include <functional>
#include <string>
#include <vector>

#include "engine/task/Task.h"

namespace Engine::Http {

struct FormSection {
  std::string name;
  std::string value;
};

struct PostResult {
  enum class Outcome { Success, ConnectionError, ProtocolError, DataProcessingError };
  Outcome outcome = Outcome::ConnectionError;
  long status = 0;    // the HTTP status, 0 when no answer arrived
  std::string error;  // empty on success
  std::string text;   // the reply body (also for an error status)

  bool ok() const { return outcome == Outcome::Success; }
};

struct PostRequest {
  std::string url;
  std::vector<FormSection> form;  // sent in this order
  int connectTimeoutMs = 10000;
  int totalTimeoutMs = 30000;
};

class HttpPost {
 public:
  using Completion = std::function<void(const PostResult&)>;

  // Blocks until the reply is in; any thread.
  static PostResult Perform(const PostRequest& request);
  // Runs Perform on a pool thread; done runs on the main thread. Requests may overlap.
  static void Send(PostRequest request, Completion done);
  // The same as a task that completes on the main thread.
  static Task<PostResult> SendAsync(PostRequest request);
};

}  // namespace Engine::Http
