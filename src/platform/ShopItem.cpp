/*
 * Turns the product list's JSON text into ShopItem values, all or nothing: the first bad entry
 * throws and no part of the list is returned. An empty array gives an empty list.
 */
#include "platform/ShopItem.h"
#include "engine/core/BoundedJson.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

std::vector<ShopItem> ShopItem::ParseList(const std::string& json) {
  nlohmann::json list;
  try {
    list = Engine::BoundedJson::Parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("product list: ") + e.what());
  }
  if (!list.is_array()) throw std::runtime_error("product list: not a JSON array");
  std::vector<ShopItem> items;
  for (const auto& record : list) {
    if (!record.is_object()) throw std::runtime_error("product list: an entry is not an object");
    ShopItem item;
    try {
      // A missing or null field keeps its default, so an entry with just a goodId has type 0.
      if (record.contains("goodId") && !record["goodId"].is_null()) {
        item.goodId = record["goodId"].get<std::string>();
      }
      if (record.contains("type") && !record["type"].is_null()) item.type = record["type"].get<int>();
    } catch (const nlohmann::json::exception& e) {
      throw std::runtime_error(std::string("product list: ") + e.what());
    }
    // Catches a missing, null or empty goodId alike.
    if (item.goodId.empty()) throw std::runtime_error("product list: an entry has no goodId");
    items.push_back(std::move(item));
  }
  return items;
}
