/*
 * Reads an EventReference from JSON given as null, a GUID text or an object, and throws for
 * anything else.
 */
#include "engine/audio/AudioJson.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine::Audio {

namespace {
Guid ReadGuid(const nlohmann::json& value) {
  const std::string text = value.get<std::string>();
  // Tested before Parse, which answers null for an empty text and a malformed one alike.
  if (text.empty()) return {};
  Guid guid = Guid::Parse(text);
  if (guid.IsNull()) throw std::invalid_argument("\"" + text + "\" is not an event GUID");
  return guid;
}
}  // namespace

void from_json(const nlohmann::json& value, EventReference& reference) {
  // Cleared first, so a reused reference keeps no old guid or path.
  reference = {};
  if (value.is_null()) return;
  if (value.is_string()) {
    reference.guid = ReadGuid(value);
    return;
  }
  if (!value.is_object()) throw std::invalid_argument("an event reference is a GUID text or {\"guid\", \"path\"}");
  for (const auto& [key, item] : value.items()) {
    if (key == "guid") reference.guid = ReadGuid(item);
    else if (key == "path") reference.path = item.get<std::string>();
    else throw std::invalid_argument("unknown event reference field " + key);
  }
}

}  // namespace Engine::Audio
