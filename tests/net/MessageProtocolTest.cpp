/*
 * Checks the message codec byte by byte: encode is compared with literal wire bytes, and decode is
 * fed literal bytes and its fields compared. The constructor takes the route dictionary, then the
 * schemas for incoming messages, then those for outgoing ones. An instance carries state, since
 * encoding a request stores its route under the id and decoding the reply uses it up, so the order
 * of calls matters. Kinds of message the client does not take decode to an empty result, while
 * damaged ones throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "net/MessageProtocol.h"

using namespace Quivel::DotNetClient;
using Bytes = std::vector<std::uint8_t>;

namespace {

const std::string kRoute21 = "connector.entry.hello";  // 21 bytes

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(MessageProtocol, ClientMessagesOnTheWire) {
  MessageProtocol plain(Json::object(), Json::object(), Json::object());
  // Id 0 means no reply is expected, so no id is written: flag 2, route length 21, the route, then
  // the body.
  EXPECT_EQ(plain.encode(kRoute21, 0, Json::object()), Concat({{2, 21}, Text(kRoute21), Text("{}")}));

  MessageProtocol coded(Json{{kRoute21, 10}, {"area.move", 513}}, Json::object(), Json::object());
  // A dictionary route sets the low flag bit and is sent as a two-byte code, high byte first, in
  // place of its length and text.
  EXPECT_EQ(coded.encode(kRoute21, 0, Json::object()), Concat({{3, 0, 10}, Text("{}")}));
  // The id goes out in groups of seven bits, lowest first: 300 is 44 + 2 * 128, so 44 with the
  // continuation bit gives 172, then 2. Code 513 is 2 * 256 + 1, hence 2, 1.
  EXPECT_EQ(coded.encode("area.move", 300, Json{{"a", 1}}),
            Concat({{1, 172, 2, 2, 1}, Text(R"({"a":1})")}));
  EXPECT_EQ(coded.encode("x", 1, Json::object()), Concat({{0, 1, 1, 'x'}, Text("{}")}));
}

TEST(MessageProtocol, RouteLengthLimitAppliesToDictionaryRoutesToo) {
  // A plain route's length is sent in one byte, so 255 is the longest that fits. The 256-byte
  // route has a code and would not need that byte, yet it is refused too.
  const std::string r255(255, 'r'), r256(256, 'r');
  MessageProtocol mp(Json{{r256, 1}}, Json::object(), Json::object());
  // One flag byte, one length byte, 255 of route and two for "{}"; id 0 adds nothing.
  EXPECT_EQ(mp.encode(r255, 0, Json::object()).size(), 1 + 1 + 255 + 2u);
  try {
    mp.encode(r256, 0, Json::object());
    FAIL() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "Route is too long!");
  }
}

TEST(MessageProtocol, RepliesTakeTheRouteOfTheirRequestOnce) {
  const Json server = Json::parse(R"({"area.move": {"ok": {"option": "required", "type": "uInt32",
      "tag": 1}, "__tags": {"1": "ok"}, "__messages": {}}})");
  MessageProtocol mp(Json{{"area.move", 513}}, server, Json::object());
  // Called for its side effect: it records the route for id 300, which the reply itself does not
  // carry.
  mp.encode("area.move", 300, Json::object());
  // Flag 4 is a reply, 172, 2 is id 300, and 8, 1 is the schema body: 8 is tag 1 shifted left by
  // three with wire type 0, followed by the value 1.
  auto reply = mp.decode(Bytes{4, 172, 2, 8, 1});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->type, MessageType::MSG_RESPONSE);
  EXPECT_EQ(reply->id, 300u);
  EXPECT_EQ(reply->route, "area.move");
  EXPECT_EQ(reply->data, R"({"ok":1})");
  // The first reply used up the stored route, so a repeat has nothing to match and gives an empty
  // result.
  EXPECT_FALSE(mp.decode(Bytes{4, 172, 2, 8, 1}));
  EXPECT_FALSE(mp.decode(Bytes{4, 0}));  // id 0
}

TEST(MessageProtocol, PushesWithPlainAndCodedRoutes) {
  MessageProtocol mp(Json{{"onChat", 7}}, Json::object(), Json::object());
  struct Case {
    Bytes bytes;
    std::string route;
    std::string data;
  };
  // The last case shows that an empty route with an empty body is still a valid push.
  const Case cases[] = {
      {Concat({{6, 6}, Text("onChat"), Text(R"({"m":"hi"})")}), "onChat", R"({"m":"hi"})"},
      {Concat({{7, 0, 7}, Text("{}")}), "onChat", "{}"},
      {Bytes{6, 0}, "", ""},
  };
  for (const auto& c : cases) {
    auto m = mp.decode(c.bytes);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->type, MessageType::MSG_PUSH);
    EXPECT_EQ(m->id, 0u);
    EXPECT_EQ(m->route, c.route);
    EXPECT_EQ(m->data, c.data);
  }
}

TEST(MessageProtocol, MessagesTheClientDoesNotTakeDecodeAsNone) {
  MessageProtocol mp(Json::object(), Json::object(), Json::object());
  // The bits above the lowest give the kind: 0 to 3 are the client's own requests and
  // notifications, and 8, 9, 14 and 15 match no kind.
  for (std::uint8_t flag : {0, 1, 2, 3, 8, 9, 14, 15})
    EXPECT_FALSE(mp.decode(Bytes{flag, 1, 1, 'x'})) << int(flag);
}

TEST(MessageProtocol, DamagedMessagesFail) {
  const Json server = Json::parse(R"({"s": {"v": {"option": "required", "type": "uInt32",
      "tag": 1}, "__tags": {"1": "v"}, "__messages": {}}})");
  MessageProtocol mp(Json{{"a", 1}}, server, Json::object());
  // In the reply case 0x80 has its continuation bit set with no byte after it; in the schema case
  // 8 announces field 1 but its value is absent.
  const std::vector<Bytes> bad = {
      {},                  // empty
      {7, 0},              // coded route cut short
      {7, 0, 99},          // unknown route code
      {6, 5, 'a'},         // plain route cut short
      {6},                 // no route length
      {4, 0x80},           // reply id cut short
      {6, 1, 's', 8},      // schema body cut short
  };
  for (const auto& b : bad) EXPECT_THROW(mp.decode(b), std::runtime_error) << b.size();
}

TEST(MessageProtocol, DictionaryValuesMustBe16BitCodes) {
  for (const char* dict : {R"({"a": -1})", R"({"a": 65536})", R"({"a": "1"})", R"({"a": 1.5})"})
    EXPECT_THROW(MessageProtocol(Json::parse(dict), Json::object(), Json::object()),
                 std::invalid_argument)
        << dict;
  EXPECT_THROW(MessageProtocol(Json::array(), Json::object(), Json::object()), std::invalid_argument);
  // Both ends of the range, 0 and 65535, are accepted, and 2.0 passes because it is whole, unlike
  // 1.5 above.
  EXPECT_NO_THROW(MessageProtocol(Json::parse(R"({"a": 65535, "b": 0, "c": 2.0})"), Json::object(),
                                  Json::object()));
}

TEST(MessageProtocol, SchemaFailureFailsTheEncode) {
  const Json client = Json::parse(R"({"s": {"v": {"option": "required", "type": "uInt32",
      "tag": 1}, "__tags": {"1": "v"}, "__messages": {}}})");
  MessageProtocol mp(Json::object(), Json::object(), client);
  // The required field v is absent, so encoding throws.
  EXPECT_THROW(mp.encode("s", 5, Json::object()), std::runtime_error);
  EXPECT_FALSE(mp.decode(Bytes{4, 5}));  // the failed request left no pending route
  // The same instance still encodes after the failure.
  EXPECT_EQ(mp.encode("s", 0, Json{{"v", 3}}), (Bytes{2, 1, 's', 8, 3}));
}

}  // namespace
