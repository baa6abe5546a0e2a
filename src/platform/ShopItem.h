#pragma once
// One product of the list given to PayManager::InitPayment.
#include <string>
#include <vector>

struct ShopItem {
  std::string goodId;
  // 0 is a consumable; any other value a subscription.
  int type = 0;

  // A JSON array of {"goodId", "type"} objects; fails with std::runtime_error otherwise.
  static std::vector<ShopItem> ParseList(const std::string& json);
};
