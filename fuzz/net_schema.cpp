// Schema-driven body decoding: every field type, repeated and nested messages, a shared
// self-referencing type. Damaged bodies must be refused, never misread or crash; what decodes
// must encode back stably.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>

#include "net/protobuf/Protobuf.h"

namespace {

const Json& Schemas() {
  static const Json schemas = Json::parse(R"({
    "r": {
      "a": {"option": "optional", "type": "uInt32", "tag": 1},
      "b": {"option": "optional", "type": "sInt32", "tag": 2},
      "c": {"option": "optional", "type": "int32", "tag": 3},
      "d": {"option": "optional", "type": "float", "tag": 4},
      "e": {"option": "optional", "type": "double", "tag": 5},
      "f": {"option": "optional", "type": "string", "tag": 6},
      "g": {"option": "repeated", "type": "uInt32", "tag": 7},
      "h": {"option": "repeated", "type": "string", "tag": 8},
      "i": {"option": "optional", "type": "P", "tag": 9},
      "j": {"option": "repeated", "type": "Node", "tag": 10},
      "__tags": {"1": "a", "2": "b", "3": "c", "4": "d", "5": "e", "6": "f", "7": "g", "8": "h",
                 "9": "i", "10": "j"},
      "__messages": {"P": {"x": {"option": "required", "type": "sInt32", "tag": 1},
                           "__tags": {"1": "x"}, "__messages": {}}}
    },
    "message Node": {"n": {"option": "optional", "type": "Node", "tag": 1},
                     "v": {"option": "repeated", "type": "double", "tag": 2},
                     "__tags": {"1": "n", "2": "v"}, "__messages": {}}
  })");
  return schemas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Quivel::Protobuf::Protobuf pb(Schemas(), Schemas());
  std::optional<Json> object;
  try {
    object = pb.decode("r", std::span(data, size));
    if (!object || !object->is_object()) __builtin_trap();
  } catch (const std::exception&) {
    return 0;  // damaged bodies are refused with an exception
  }
  // What decodes encodes again, and its encoding is stable: encoding what it decodes to gives
  // the same bytes (a decoded object may lack required fields; then it does not encode).
  try {
    auto first = pb.encode("r", *object);
    if (!first) return 0;
    auto again = pb.decode("r", *first);
    if (!again) __builtin_trap();
    auto second = pb.encode("r", *again);
    if (!second || *second != *first) __builtin_trap();
  } catch (const std::exception&) {
    // Values the encoder refuses (64-bit types, text that is not a number) are refused alike.
  }
  return 0;
}
