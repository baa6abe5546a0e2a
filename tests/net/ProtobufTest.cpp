/*
 * Checks the schema-driven message coding against known bytes, by round trips and with damaged
 * input. A Protobuf object is built from two schema sets, and the tests pass the same set twice so
 * that whatever it encodes for a route it can also decode. Problems show in two ways: encode
 * returns none for an unknown route or a missing required field, while values, schemas or bodies
 * that do not fit make the call throw. Encoder and Decoder are also called directly for the
 * integer codings at the edges of their ranges.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "net/protobuf/Decoder.h"
#include "net/protobuf/Encoder.h"
#include "net/protobuf/Protobuf.h"

using Quivel::Protobuf::Decoder;
using Quivel::Protobuf::Encoder;
using Quivel::Protobuf::Protobuf;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A one-field schema under route "r".
Json OneField(const char* name, const char* option, const char* type, int tag) {
  // "__tags" leads from the tag number, written as text, back to the field name, which decoding
  // needs because the wire carries just the number. "__messages" is present although empty, since
  // a schema without that table can make encoding throw.
  Json field = {{"option", option}, {"type", type}, {"tag", tag}};
  Json schema = Json::object();
  schema[name] = field;
  schema["__tags"] = {{std::to_string(tag), name}};
  schema["__messages"] = Json::object();
  return Json{{"r", schema}};
}

Bytes Encode(const Json& protos, const Json& msg) {
  Protobuf pb(protos, protos);
  auto out = pb.encode("r", msg);
  // An empty result becomes an exception here, so a test fails with a message instead of
  // dereferencing an empty optional.
  if (!out) throw std::logic_error("encode gave none");
  return *out;
}

Json Decode(const Json& protos, const Bytes& body) {
  Protobuf pb(protos, protos);
  auto out = pb.decode("r", body);
  if (!out) throw std::logic_error("decode gave none");
  return *out;
}

TEST(Protobuf, KnownEncodingsOfSingleFields) {
  struct Case {
    const char* option;
    const char* type;
    int tag;
    Json value;
    Bytes bytes;
  };
  // A key is tag * 8 plus a wire type, itself written as a varint: string with tag 2 gives 18,
  // float with tag 3 gives 29, and double with tag 16 gives 129, which takes the two bytes 129, 1.
  // The value 300 is 2 * 128 + 44, hence 172 (44 with the high bit set) and 2. Repeated numbers
  // have one key and then the count of elements, not of bytes: 3 stands before the four bytes 1,
  // 2, 172, 2. Repeated strings write the key again for each element.
  const Case cases[] = {
      {"required", "uInt32", 1, 0, {8, 0}},
      {"required", "uInt32", 1, 300, {8, 172, 2}},
      {"required", "uInt32", 1, "300", {8, 172, 2}},
      {"required", "uInt32", 1, 300.0, {8, 172, 2}},
      {"required", "string", 2, "a", {18, 1, 97}},
      {"required", "string", 2, 12, {18, 2, '1', '2'}},
      {"required", "string", 2, true, {18, 4, 'T', 'r', 'u', 'e'}},
      {"required", "float", 3, 1.0, {29, 0, 0, 0x80, 0x3F}},
      {"required", "double", 16, 1.0, {129, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"required", "int32", 1, -1, {8, 1}},
      {"required", "int32", 1, 1, {8, 2}},
      {"required", "sInt32", 1, INT_MIN, {8, 255, 255, 255, 255, 15}},
      {"repeated", "uInt32", 4, Json::array({1, 2, 300}), {32, 3, 1, 2, 172, 2}},
      {"repeated", "string", 5, Json::array({"a", "b"}), {42, 1, 97, 42, 1, 98}},
      {"repeated", "double", 1, Json::array({1, 2, 3}),
       {9, 3, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 8, 0x40}},
  };
  for (const auto& c : cases) {
    const Json protos = OneField("f", c.option, c.type, c.tag);
    EXPECT_EQ(Encode(protos, {{"f", c.value}}), c.bytes) << c.type << " " << c.value.dump();
  }
}

// Four doubles need 34 bytes, more than twice their 15 bytes of JSON text.
TEST(Protobuf, EncodingIsNotLimitedByTheMessageTextLength) {
  const Json protos = OneField("f", "repeated", "double", 1);
  const Bytes out = Encode(protos, {{"f", {1, 2, 3, 4}}});
  // One key byte, one count byte and four times eight bytes.
  EXPECT_EQ(out.size(), 34u);
  EXPECT_EQ(Decode(protos, out), (Json{{"f", {1.0, 2.0, 3.0, 4.0}}}));
}

TEST(Protobuf, ZigzagRoundTripsTheExtremes) {
  // Zigzag turns 0, -1, 1, -2 into 0, 1, 2, 3, so small negative numbers stay short. INT_MAX
  // becomes 4294967294 and INT_MIN 4294967295, the top of the unsigned range, where a signed shift
  // or negation could overflow.
  for (std::int32_t n : {0, -1, 1, -2, INT_MAX, INT_MIN}) {
    EXPECT_EQ(Decoder::decodeSInt32(Encoder::encodeSInt32(n)), n);
  }
  EXPECT_EQ(Encoder::encodeSInt32(INT_MIN), (Bytes{255, 255, 255, 255, 15}));
  EXPECT_EQ(Encoder::encodeUInt32("300"), (Bytes{172, 2}));
  EXPECT_EQ(Encoder::encodeSInt32("-2147483648"), (Bytes{255, 255, 255, 255, 15}));
  // In turn: below the range, a fraction, no digit, no text at all, and 2^32, one past the largest
  // value.
  for (const char* bad : {"-1", "1.5", "x", "", "4294967296"})
    EXPECT_THROW(Encoder::encodeUInt32(std::string_view(bad)), std::invalid_argument) << bad;
}

TEST(Protobuf, VarintContributionBeyond32BitsFails) {
  std::size_t len = 0;
  // Four bytes supply 28 bits, so the fifth may add four more: 15 fills bits 28 to 31, while 16
  // would set bit 32. A sixth byte fails however small it is. `len` receives the number of bytes
  // read.
  EXPECT_EQ(Decoder::decodeUInt32(0, Bytes{255, 255, 255, 255, 15}, len), 0xFFFFFFFFu);
  EXPECT_EQ(len, 5u);
  EXPECT_THROW(Decoder::decodeUInt32(0, Bytes{255, 255, 255, 255, 16}, len), std::runtime_error);
  EXPECT_THROW(Decoder::decodeUInt32(0, Bytes{128, 128, 128, 128, 128, 1}, len), std::runtime_error);
  // An offset past the end does not throw. It yields 0 with a length of 0, so a caller that steps
  // forward by the length would stand still and has to check for that.
  EXPECT_EQ(Decoder::decodeUInt32(3, Bytes{1}, len), 0u);
  EXPECT_EQ(len, 0u);
}

// Every field type, repeated simple and string fields, a nested message from "__messages" and
// one from the set's shared "message " types, decoded back to the same object.
const char* kSchemas = R"({
  "area.handler.enter": {
    "uid": {"option": "required", "type": "uInt32", "tag": 1},
    "name": {"option": "optional", "type": "string", "tag": 2},
    "hp": {"option": "optional", "type": "sInt32", "tag": 3},
    "delta": {"option": "optional", "type": "int32", "tag": 4},
    "speed": {"option": "optional", "type": "float", "tag": 5},
    "gold": {"option": "optional", "type": "double", "tag": 6},
    "items": {"option": "repeated", "type": "uInt32", "tag": 7},
    "tags": {"option": "repeated", "type": "string", "tag": 8},
    "pos": {"option": "optional", "type": "Point", "tag": 9},
    "path": {"option": "repeated", "type": "Point", "tag": 10},
    "owner": {"option": "optional", "type": "Player", "tag": 11},
    "__tags": {"1": "uid", "2": "name", "3": "hp", "4": "delta", "5": "speed", "6": "gold",
               "7": "items", "8": "tags", "9": "pos", "10": "path", "11": "owner"},
    "__messages": {
      "Point": {
        "x": {"option": "required", "type": "sInt32", "tag": 1},
        "y": {"option": "required", "type": "sInt32", "tag": 2},
        "__tags": {"1": "x", "2": "y"}, "__messages": {}
      }
    }
  },
  "message Player": {
    "id": {"option": "required", "type": "uInt32", "tag": 1},
    "nick": {"option": "optional", "type": "string", "tag": 2},
    "__tags": {"1": "id", "2": "nick"}, "__messages": {}
  }
})";

TEST(Protobuf, EveryTypeRoundTrips) {
  const Json protos = Json::parse(kSchemas);
  Protobuf pb(protos, protos);
  // The uid is above INT_MAX and would come back negative if it passed through a signed type. The
  // empty string among the tags must survive as an element.
  const Json msg = Json::parse(R"({"uid": 4000000000, "name": "阿尔法", "hp": -12, "delta": 7,
      "speed": 0.1, "gold": 12.75, "items": [1, 2, 300], "tags": ["x", ""],
      "pos": {"x": -1, "y": 2}, "path": [{"x": 0, "y": 0}, {"x": 5, "y": -5}],
      "owner": {"id": 9, "nick": "z"}})");
  auto body = pb.encode("area.handler.enter", msg);
  ASSERT_TRUE(body);
  auto back = pb.decode("area.handler.enter", *body);
  ASSERT_TRUE(back);
  // Comparing the text also compares key order and the way numbers are written, so 0.1 has to
  // return as 0.1 after its trip through a float.
  EXPECT_EQ(JsonText::Dump(*back), JsonText::Dump(msg));
}

TEST(Protobuf, FieldsAreWrittenInTheMessagesKeyOrderAndUnknownKeysLeftOut) {
  const Json protos = Json::parse(kSchemas);
  Protobuf pb(protos, protos);
  auto body = pb.encode("area.handler.enter", Json::parse(R"({"hp": 1, "zzz": 5, "uid": 1})"));
  ASSERT_TRUE(body);
  // hp comes first because the message names it first: key 24 (tag 3) with 1 in zigzag form as 2,
  // then key 8 with the uid 1. "zzz" is not in the schema and leaves no bytes.
  EXPECT_EQ(*body, (Bytes{24, 2, 8, 1}));
}

TEST(Protobuf, RequiredFieldsAreCheckedAtEveryReachableLevel) {
  const Json protos = Json::parse(kSchemas);
  Protobuf pb(protos, protos);
  const char* route = "area.handler.enter";
  // A missing required field gives an empty result, not an exception. The following lines move the
  // gap into a nested message, into the second element of a repeated one, and into a shared type.
  EXPECT_FALSE(pb.encode(route, Json::parse(R"({"name": "a"})")));
  EXPECT_FALSE(pb.encode(route, Json::parse(R"({"uid": 1, "pos": {"x": 1}})")));
  EXPECT_FALSE(pb.encode(route, Json::parse(R"({"uid": 1, "path": [{"x": 1, "y": 1}, {"y": 1}]})")));
  EXPECT_FALSE(pb.encode(route, Json::parse(R"({"uid": 1, "owner": {"nick": "n"}})")));
  EXPECT_TRUE(pb.encode(route, Json::parse(R"({"uid": 1, "owner": {"id": 2}})")));
  EXPECT_FALSE(pb.encode("no.such.route", Json::object()));
}

// Nested messages from a route's "__messages" and from the set's shared "message " types.
const char* kNestedSchemas = R"({
  "r": {
    "pos": {"option": "optional", "type": "Point", "tag": 1},
    "path": {"option": "repeated", "type": "Point", "tag": 2},
    "owner": {"option": "optional", "type": "Player", "tag": 3},
    "seg": {"option": "optional", "type": "Seg", "tag": 4},
    "n": {"option": "optional", "type": "uInt32", "tag": 5},
    "__tags": {"1": "pos", "2": "path", "3": "owner", "4": "seg", "5": "n"},
    "__messages": {
      "Point": {"x": {"option": "required", "type": "sInt32", "tag": 1},
                "y": {"option": "required", "type": "sInt32", "tag": 2},
                "__tags": {"1": "x", "2": "y"}, "__messages": {}},
      "Seg": {"a": {"option": "required", "type": "Vec", "tag": 1},
              "b": {"option": "optional", "type": "Vec", "tag": 2},
              "__tags": {"1": "a", "2": "b"}, "__messages": {}}
    }
  },
  "req": {
    "who": {"option": "required", "type": "Player", "tag": 1},
    "at": {"option": "optional", "type": "Spot", "tag": 2},
    "__tags": {"1": "who", "2": "at"},
    "__messages": {
      "Spot": {"where": {"option": "required", "type": "Vec", "tag": 1},
               "__tags": {"1": "where"}, "__messages": {}}
    }
  },
  "message Player": {
    "id": {"option": "required", "type": "uInt32", "tag": 1},
    "nick": {"option": "optional", "type": "string", "tag": 2},
    "__tags": {"1": "id", "2": "nick"}, "__messages": {}
  },
  "message Vec": {
    "x": {"option": "required", "type": "sInt32", "tag": 1},
    "__tags": {"1": "x"}, "__messages": {}
  }
})";

// A required message-typed field is checked inside as well, at any depth, whether the nested
// type comes from the route's "__messages" or from the set's shared "message " types.
TEST(Protobuf, RequiredNestedMessagesAreCheckedInside) {
  const Json protos = Json::parse(kNestedSchemas);
  Protobuf pb(protos, protos);
  struct Case {
    const char* msg;
    bool sent;
  };
  // An absent optional message is accepted, but once present it has to be complete: without "at"
  // the first row is encoded, while an empty "at" is not because it lacks "where". "Spot" comes
  // from the route's own table and its field type "Vec" from the shared types, so both lookups are
  // used on one path.
  const Case cases[] = {
      {R"({"who": {"id": 1}})", true},
      {R"({"who": {"nick": "n"}})", false},                            // required, lacks its own
      {R"({"who": {"id": 1}, "at": {"where": {"x": 1}}})", true},
      {R"({"who": {"id": 1}, "at": {"where": {}}})", false},           // two levels down
      {R"({"who": {"id": 1}, "at": {}})", false},
      {R"({"at": {"where": {"x": 1}}})", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pb.encode("req", Json::parse(c.msg)).has_value(), c.sent) << c.msg;
}

// Nested messages on the wire: key, the varint length of the nested encoding, the nested
// fields; a repeated message field repeats key and length per element; a nested encoding of
// 128 bytes or more takes a two-byte length.
TEST(Protobuf, NestedMessagesHaveKnownEncodings) {
  const Json protos = Json::parse(kNestedSchemas);
  const std::string longNick(130, 'a');
  // Key 26 is tag 3 with wire type 2. The owner takes 2 bytes for the id, 1 for the nick's key, 2
  // for the nick's length and 130 of text, 135 in all, which as a varint is 0x87 0x01. The nick's
  // own length 130 is 0x82 0x01.
  Bytes longOwner = {26, 0x87, 0x01, 8, 1, 18, 0x82, 0x01};
  longOwner.insert(longOwner.end(), longNick.begin(), longNick.end());
  Bytes longOwnerThenN = longOwner;
  // A field behind the long message shows that writing and reading go on at the right byte after a
  // two-byte length.
  longOwnerThenN.insert(longOwnerThenN.end(), {40, 7});
  struct Case {
    Json msg;
    Bytes bytes;
  };
  // Coordinates are in zigzag form, so x 1 and y -1 appear as 2 and 1. In the second row y stands
  // before x in the message and its key 16 is written first. In the "seg" row the outer length 8
  // covers two inner messages of four bytes each, their keys and lengths included.
  const Case cases[] = {
      {Json::parse(R"({"pos": {"x": 1, "y": -1}})"), {10, 4, 8, 2, 16, 1}},
      {Json::parse(R"({"pos": {"y": 0, "x": 0}, "n": 1})"), {10, 4, 16, 0, 8, 0, 40, 1}},
      {Json::parse(R"({"path": [{"x": 0, "y": 0}, {"x": -3, "y": 2}]})"),
       {18, 4, 8, 0, 16, 0, 18, 4, 8, 5, 16, 4}},
      {Json::parse(R"({"owner": {"id": 300, "nick": "z"}})"), {26, 6, 8, 172, 2, 18, 1, 'z'}},
      {Json::parse(R"({"seg": {"a": {"x": 1}, "b": {"x": -1}}})"), {34, 8, 10, 2, 8, 2, 18, 2, 8, 1}},
      {Json{{"owner", {{"id", 1}, {"nick", longNick}}}, {"n", 7}}, longOwnerThenN},
      {Json::parse(R"({"pos": {"x": 1, "y": 1}, "owner": {"id": 2}})"), {10, 4, 8, 2, 16, 2, 26, 2, 8, 2}},
  };
  Protobuf pb(protos, protos);
  for (const auto& c : cases) {
    auto body = pb.encode("r", c.msg);
    ASSERT_TRUE(body) << c.msg.dump();
    EXPECT_EQ(*body, c.bytes) << c.msg.dump();
    // Decoding starts from the expected bytes, not from `body`, so an error made the same way in
    // both directions cannot cancel itself out.
    auto back = pb.decode("r", c.bytes);
    ASSERT_TRUE(back) << c.msg.dump();
    EXPECT_EQ(*back, c.msg) << c.msg.dump();
  }
}

TEST(Protobuf, ValuesThatDoNotFitTheirTypeFailTheEncoding) {
  const Json protos = Json::parse(kSchemas);
  Protobuf pb(protos, protos);
  const char* route = "area.handler.enter";
  // These values are present but unusable, and so the call throws instead of returning none.
  // 3000000000 would fit an unsigned field but is above 2147483647, the limit for hp.
  for (const char* bad : {R"({"uid": -1})", R"({"uid": 1.5})", R"({"uid": "abc"})",
                          R"({"uid": 1, "hp": 3000000000})", R"({"uid": 1, "items": 5})",
                          R"({"uid": 1, "pos": 5})", R"({"uid": 1, "speed": "fast"})"}) {
    EXPECT_ANY_THROW(pb.encode(route, Json::parse(bad))) << bad;
  }
}

TEST(Protobuf, MissingNestedSchemaFailsTheEncodingInsteadOfWritingAKeyAlone) {
  const Json protos = OneField("f", "required", "Ghost", 1);
  Protobuf pb(protos, protos);
  EXPECT_THROW(pb.encode("r", {{"f", {{"a", 1}}}}), std::runtime_error);
  // Key 10 with length 0 describes an empty message. It has no field to look up, yet the unknown
  // type alone makes decoding fail.
  EXPECT_THROW(pb.decode("r", Bytes{10, 0}), std::runtime_error);
}

TEST(Protobuf, SchemaWithOptionalFieldsButNoMessagesTableFails) {
  Json protos = OneField("f", "optional", "uInt32", 1);
  // The field is a plain number and needs no nested type, but the table has to exist all the same.
  protos["r"].erase("__messages");
  Protobuf pb(protos, protos);
  EXPECT_THROW(pb.encode("r", {{"f", 1}}), std::runtime_error);
}

TEST(Protobuf, DamagedBodiesFailTheDecoding) {
  const Json protos = Json::parse(kSchemas);
  Protobuf pb(protos, protos);
  const char* route = "area.handler.enter";
  // Each row must stop the decoder with a runtime_error before it reads past the end. In the
  // second row 8 + 8 * 15 is 128, a byte with its high bit set, so together with the 1 it forms
  // the key 128: tag 16, wire type 0. In the last row the nested length 1 covers the key 8 but not
  // its value, although the next byte is there in the outer body.
  const std::vector<Bytes> bad = {
      {8, 1, 8, 2},            // a non-repeated field twice
      {8 + 8 * 15, 1},         // tag 16 is not in the schema
      {8},                     // key without its value
      {8, 0x80},               // unterminated varint
      {18, 5, 'a', 'b'},       // text runs past the end
      {45, 0, 0},              // float cut short
      {49, 0, 0, 0, 0},        // double cut short
      {56, 10, 1, 2},          // repeated count runs past the end
      {74, 4, 8, 2},           // nested length beyond the body
      {74, 1, 8, 2},           // nested message ends inside its field
  };
  for (const auto& body : bad) EXPECT_THROW(pb.decode(route, body), std::runtime_error) << body.size();
}

TEST(Protobuf, RepeatedFieldAbsentOrWithCountZero) {
  const Json protos = OneField("f", "repeated", "uInt32", 4);
  // A body without the field leaves the key out, while a count of 0 gives an empty array. Encoding
  // an empty array writes nothing, so after a round trip the key is gone.
  EXPECT_EQ(Decode(protos, Bytes{}), Json::object());
  EXPECT_EQ(Decode(protos, Bytes{32, 0}), (Json{{"f", Json::array()}}));
  EXPECT_TRUE(Encode(protos, {{"f", Json::array()}}).empty());
}

TEST(Protobuf, FloatsDecodeInTheirShortestForm) {
  const Json protos = OneField("f", "required", "float", 3);
  // The float nearest to 0.1 widens to about 0.100000001490116 as a double; the decoder has to
  // return the shortest number that names the same float.
  EXPECT_EQ(JsonText::Dump(Decode(protos, Encode(protos, {{"f", 0.1}}))), R"({"f":0.1})");
}

TEST(Protobuf, SelfNestingBodyIsBounded) {
  Json protos = Json::parse(R"({"r": {"n": {"option": "optional", "type": "Node", "tag": 1},
      "__tags": {"1": "n"},
      "__messages": {"Node": {"n": {"option": "optional", "type": "Node", "tag": 1},
                               "__tags": {"1": "n"}, "__messages": {}}}}})");
  // Node nests only one level through "__messages" of the route; deeper levels find no schema.
  Protobuf pb(protos, protos);
  // The outer "n" is two bytes long and holds an inner "n" of length 0. The first Node is found in
  // the route's table, the second is sought in Node's own empty table and among the shared types,
  // and is missing.
  EXPECT_THROW(pb.decode("r", Bytes{10, 2, 10, 0}), std::runtime_error);
  // As a shared type, Node can be found again at every level, so the schema itself sets no end to
  // the nesting.
  Json shared = Json::parse(R"({"r": {"n": {"option": "optional", "type": "Node", "tag": 1},
      "__tags": {"1": "n"}, "__messages": {}},
      "message Node": {"n": {"option": "optional", "type": "Node", "tag": 1},
                       "__tags": {"1": "n"}, "__messages": {}}})");
  Protobuf deep(shared, shared);
  Bytes body;
  for (int i = 0; i < 200; ++i) {
    // The body is built from the inside out: each turn puts the key 10 and the length of
    // everything so far in front. The first turn gives 10, 0 and the second 10, 2, 10, 0.
    Bytes prefix = Encoder::encodeUInt32(static_cast<std::uint32_t>(body.size()));
    prefix.insert(prefix.begin(), 10);
    body.insert(body.begin(), prefix.begin(), prefix.end());
  }
  // The bytes are well formed at all 200 levels. The depth alone makes this fail, which keeps
  // received data from deciding how deep the decoder recurses.
  EXPECT_THROW(deep.decode("r", body), std::runtime_error);
}

}  // namespace
