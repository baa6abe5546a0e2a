#pragma once
// How the encoder and the decoder find a nested message type: the containing schema's
// "__messages" first, then the schema set's "message " + type.
#include <string>

#include "net/JsonText.h"

namespace Quivel::Protobuf {

// Null when the containing schema has no "__messages" or neither place holds the type.
inline const Json* FindMessageSchema(const Json& protos, const Json& schema,
                                     const std::string& type) {
  auto messages = schema.find("__messages");
  if (messages == schema.end() || !messages->is_object()) return nullptr;
  auto local = messages->find(type);
  if (local != messages->end() && local->is_object()) return &*local;
  auto shared = protos.find("message " + type);
  if (shared != protos.end() && shared->is_object()) return &*shared;
  return nullptr;
}

// A member of an object, or null.
inline const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace Quivel::Protobuf
