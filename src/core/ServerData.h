#pragma once
// One game-server entry of a server list; the host only stores and copies these.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class ServerData {
 public:
  std::string key;
  std::vector<std::string> name;
  std::string host;
  std::int32_t port = 0;
  std::int32_t id = 0;

  // Keys are the field names; absent keys keep their empty values.
  static std::shared_ptr<ServerData> FromJson(const nlohmann::json& object);
};
