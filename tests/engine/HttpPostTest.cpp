/*
 * Posts multipart forms to a server run inside the test and checks both ways of doing so. Send
 * hands its result to a callback while frames are stepped, so those tests pump the engine through
 * FramesUntil; Perform returns its result directly and needs no frames. The server's record of
 * requests shows what was really sent, and the failure test checks how the outcomes differ.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/http/HttpPost.h"
#include "engine/loop/Engine.h"
#include "platform/FormPostServer.h"

using namespace Engine::Http;
using TestSupport::FormPostServer;

namespace {
// Steps frames until the condition holds (the reply comes from a pool thread).
template <class Done>
void FramesUntil(Done done) {
  // Each round sleeps for at least 1 ms, so a missing reply gives up after roughly five seconds or
  // more instead of hanging.
  for (int i = 0; i < 5000 && !done(); ++i) {
    Engine::step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(done());
}
}  // namespace

TEST(HttpPost, SendsTheFormSectionsInOrderAndCompletesOnTheMainThread) {
  FormPostServer server;
  server.Answer("/echo", {200, R"({"ok":true})"});
  std::optional<PostResult> result;
  bool onMain = false;
  // The callback writes to locals by reference, so the test has to wait for it before leaving the
  // scope.
  HttpPost::Send({server.Base() + "/echo?key=k%201",
                  {{"Content-Type", "application/json; charset=utf-8"}, {"q", "héllo\r\nworld"}, {"empty", ""}}},
                 [&](const PostResult& r) {
                   result = r;
                   onMain = Engine::IsMainThread();
                 });
  FramesUntil([&] { return result.has_value(); });
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(result->ok());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->text, R"({"ok":true})");
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].query, "key=k%201");
  // A search limited to position 0 is a prefix test, which leaves the boundary text itself free.
  EXPECT_EQ(requests[0].headers["content-type"].rfind("multipart/form-data; boundary=", 0), 0u);
  EXPECT_EQ(FormPostServer::Sections(requests[0]),
            (std::vector<FormPostServer::Section>{{"Content-Type", "application/json; charset=utf-8"},
                                                  {"q", "héllo\r\nworld"},
                                                  {"empty", ""}}));
}

TEST(HttpPost, FailuresAreToldApartAndNeverShowTheAddress) {
  FormPostServer server;
  server.Answer("/bad", {500, "server trouble"});
  PostResult status = HttpPost::Perform({server.Base() + "/bad?key=SECRET", {{"q", "x"}}});
  EXPECT_EQ(status.outcome, PostResult::Outcome::ProtocolError);
  EXPECT_EQ(status.status, 500);
  EXPECT_EQ(status.text, "server trouble");
  EXPECT_EQ(status.error, "HTTP/1.1 500");

  std::string closedPort;
  {
    // Letting this server go out of scope leaves an address that was valid a moment ago and where
    // nothing is expected to listen.
    FormPostServer gone;
    closedPort = gone.Base();
  }
  PostResult refused = HttpPost::Perform({closedPort + "/x?key=SECRET", {{"q", "x"}}});
  EXPECT_EQ(refused.outcome, PostResult::Outcome::ConnectionError);
  EXPECT_FALSE(refused.error.empty());

  PostResult badScheme = HttpPost::Perform({"file:///etc/passwd?key=SECRET", {{"q", "x"}}});
  EXPECT_FALSE(badScheme.ok());
  // The query carries a marker word, and no kind of failure may repeat it in its error text.
  for (const auto* r : {&status, &refused, &badScheme}) {
    EXPECT_EQ(r->error.find("SECRET"), std::string::npos) << r->error;
  }
}

TEST(HttpPost, OverlappingRequestsEachComplete) {
  FormPostServer server;
  server.Answer("/a", {200, "A"});
  server.Answer("/b", {200, "B"});
  std::vector<std::string> texts;
  HttpPost::Send({server.Base() + "/a", {{"q", "1"}}}, [&](const PostResult& r) { texts.push_back(r.text); });
  HttpPost::Send({server.Base() + "/b", {{"q", "2"}}}, [&](const PostResult& r) { texts.push_back(r.text); });
  FramesUntil([&] { return texts.size() == 2; });
  // The replies may arrive in either order, so they are sorted before the comparison.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B"}));
}
