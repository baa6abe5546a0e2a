#pragma once
// The update notice of a version record: rewards listed with the update and one tip text per
// interface language.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VersionCtrl {

struct IReward {
  std::int32_t type = 0;
  std::int32_t num = 0;
  bool operator==(const IReward&) const = default;
};

struct IUpdate {
  std::optional<std::vector<IReward>> rewards;
  std::optional<std::vector<std::string>> tips;
  bool operator==(const IUpdate&) const = default;
};

}  // namespace VersionCtrl
