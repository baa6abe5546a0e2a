#pragma once
#include <functional>
#include <optional>
#include <string>

namespace Quivel::DotNetClient {

// One reply or push waiting to be handed to the scripts by Update.
struct NetUnit {
  bool isDelete = false;
  std::optional<std::string> route;  // the request's route for replies, none for pushes
  std::string msg;
  std::function<void(const std::string&)> cb;
};

}  // namespace Quivel::DotNetClient
