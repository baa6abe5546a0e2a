/*
 * Fetches from an HTTP server run inside the test and checks the result record, the streamed body
 * and the recorded requests. Most tests publish a file or set a fault on a path, then call Fetch,
 * which gathers the head count and the body pieces next to the client's own result. The recurring
 * distinction is between ok, meaning the transfer succeeded, and answered, which is also true when
 * a response head came but the transfer then failed. The last test needs no server and covers the
 * parsing of Content-Range values.
 */
#include <gtest/gtest.h>

#include "assets/LoopbackHttpServer.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"

using namespace Engine::Http;
using TestSupport::LoopbackHttpServer;

namespace {

// Since 7 and 26 share no factor, the text runs through all 26 letters (a, h, o, v, c and so on)
// before repeating, so a body that is shifted by a few bytes does not compare equal.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
  return s;
}

struct Streamed {
  GetResult result;
  std::string body;
  int heads = 0;
};

Streamed Fetch(const GetRequest& request) {
  Streamed s;
  s.result = HttpClient::Get(
      request, [&](const ResponseHead&) { ++s.heads; return true; },
      [&](std::span<const std::uint8_t> piece) {
        s.body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return true;
      });
  return s;
}

}  // namespace

TEST(HttpClient, WholeFileRangeAndStatus) {
  LoopbackHttpServer server;
  const std::string file = Pattern(100000);
  server.Put("/f.bin", file);

  auto whole = Fetch({.url = server.Url("/f.bin"), .totalTimeoutMs = 5000});
  ASSERT_TRUE(whole.result.ok) << whole.result.error;
  EXPECT_EQ(whole.result.head.status, 200);
  EXPECT_EQ(whole.result.head.contentLength, 100000);
  EXPECT_EQ(whole.body, file);
  EXPECT_EQ(whole.heads, 1);

  // Starting at 99000 in a file of 100000 bytes leaves 1000: contentLength describes the part,
  // while the total in Content-Range still describes the whole file.
  auto part = Fetch({.url = server.Url("/f.bin"), .rangeFrom = 99000});
  ASSERT_TRUE(part.result.ok) << part.result.error;
  EXPECT_EQ(part.result.head.status, 206);
  EXPECT_EQ(part.result.head.contentLength, 1000);
  auto range = ParseContentRange(part.result.head.contentRange);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 99000);
  EXPECT_EQ(range->total, 100000);
  EXPECT_EQ(part.body, file.substr(99000));
  ASSERT_EQ(server.Hits().size(), 2u);
  EXPECT_EQ(server.Hits()[1].rangeFrom, 99000);
}

TEST(HttpClient, ErrorStatusIsAFailureWhoseBodyIsNotPassedOn) {
  LoopbackHttpServer server;
  for (int status : {404, 500}) {
    server.SetFault("/x", {.status = status});
    auto s = Fetch({.url = server.Url("/x")});
    EXPECT_FALSE(s.result.ok);
    EXPECT_TRUE(s.result.answered);
    EXPECT_EQ(s.result.head.status, status);
    // The status number has to appear in the error text, so a message alone tells 404 from 500.
    EXPECT_NE(s.result.error.find(std::to_string(status)), std::string::npos);
    EXPECT_TRUE(s.body.empty());
  }
}

TEST(HttpClient, DroppedConnectionAfterTheHeadKeepsWhatArrived) {
  LoopbackHttpServer server;
  server.Put("/f", Pattern(50000));
  // The server cuts the connection after 12345 of 50000 bytes. The pieces received before that
  // were already handed to the callback, so the body is exactly that prefix although the result is
  // a failure.
  server.SetFault("/f", {.dropAfter = 12345});
  auto s = Fetch({.url = server.Url("/f"), .readTimeoutMs = 2000});
  EXPECT_FALSE(s.result.ok);
  EXPECT_TRUE(s.result.answered);
  EXPECT_FALSE(s.result.error.empty());
  EXPECT_EQ(s.body, Pattern(50000).substr(0, 12345));
}

TEST(HttpClient, TimeOutsAndRefusedConnections) {
  LoopbackHttpServer server;
  server.Put("/slow", "x");
  // The delay is thirty times the 100 ms limits below, so it is the client's timeout that ends
  // both requests.
  server.SetFault("/slow", {.delayMs = 3000});
  auto slow = Fetch({.url = server.Url("/slow"), .responseTimeoutMs = 100});
  EXPECT_FALSE(slow.result.ok);
  EXPECT_FALSE(slow.result.answered);
  EXPECT_NE(slow.result.error.find("100 ms"), std::string::npos);

  auto total = Fetch({.url = server.Url("/slow"), .totalTimeoutMs = 100});
  EXPECT_FALSE(total.result.ok);
  EXPECT_NE(total.result.error.find("timed out"), std::string::npos);
  // With the server stopped, the same address now leads to a refused connection, and the error
  // must be set without any head having been seen.
  server.Stop();

  auto refused = Fetch({.url = server.Url("/slow"), .responseTimeoutMs = 1000});
  EXPECT_FALSE(refused.result.ok);
  EXPECT_FALSE(refused.result.answered);
  EXPECT_FALSE(refused.result.error.empty());
  EXPECT_EQ(refused.heads, 0);
}

TEST(HttpClient, CallerCanStopAtTheHead) {
  LoopbackHttpServer server;
  server.Put("/f", Pattern(1 << 20));
  int pieces = 0;
  // Returning false for the head ends the transfer: the declared length of 1048576 is known, yet
  // no piece is delivered. This counts as stopped by the caller.
  auto r = HttpClient::Get({.url = server.Url("/f")}, [](const ResponseHead&) { return false; },
                           [&](std::span<const std::uint8_t>) { ++pieces; return true; });
  EXPECT_TRUE(r.stoppedByCaller);
  EXPECT_TRUE(r.answered);
  EXPECT_EQ(r.head.contentLength, 1 << 20);
  EXPECT_EQ(pieces, 0);
}

TEST(HttpClient, PlainHttpIsWarnedOncePerHost) {
  LoopbackHttpServer server;
  server.Put("/a", "a");
  // Another host name for the same server so this test owns a fresh warning.
  const std::string url = "http://localhost:" + std::to_string(server.Port()) + "/a";
  // Capturing starts before the first request, since that is the one expected to log the warning.
  Engine::LogCapture capture;
  HttpClient::GetWhole({.url = url});
  HttpClient::GetWhole({.url = url});
  int warnings = 0;
  for (const auto& e : capture.Entries())
    warnings += e.type == Engine::LogType::Warning && e.message.find("plain http") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST(HttpClient, ContentRangeParsing) {
  struct Case {
    const char* text;
    bool valid;
    std::int64_t first, last, total;
  };
  // A total of "*" reads as -1, and the unit may differ in case and be followed by extra spaces. A
  // last byte before the first, a missing range, another unit, a negative start and an empty text
  // are all rejected.
  const Case cases[] = {
      {"bytes 0-99/100", true, 0, 99, 100},
      {"bytes 500-999/*", true, 500, 999, -1},
      {"Bytes  7-7/8", true, 7, 7, 8},
      {"bytes 9-3/10", false, 0, 0, 0},
      {"bytes */100", false, 0, 0, 0},
      {"items 0-1/2", false, 0, 0, 0},
      {"bytes -1-5/6", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto r = ParseContentRange(c.text);
    EXPECT_EQ(r.has_value(), c.valid) << c.text;
    // The numbers are compared only for a text that was meant to parse and did; a mismatch in
    // validity is already reported above.
    if (r && c.valid) {
      EXPECT_EQ(r->first, c.first) << c.text;
      EXPECT_EQ(r->last, c.last) << c.text;
      EXPECT_EQ(r->total, c.total) << c.text;
    }
  }
}
