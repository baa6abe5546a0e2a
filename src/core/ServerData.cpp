#include "core/ServerData.h"

#include "core/JsonFields.h"

std::shared_ptr<ServerData> ServerData::FromJson(const nlohmann::json& object) {
  using JsonFields::Read;
  JsonFields::RequireObject(object, "ServerData");
  auto entry = std::make_shared<ServerData>();
  Read(object, "key", entry->key);
  Read(object, "name", entry->name);
  Read(object, "host", entry->host);
  Read(object, "port", entry->port);
  Read(object, "id", entry->id);
  return entry;
}
