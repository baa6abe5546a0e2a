#pragma once
// A product of the store as scripts and listeners see it.
#include <memory>
#include <string>

#include "engine/store/ProductType.h"

namespace Engine {

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
};

struct Product : std::enable_shared_from_this<Product> {
  ProductDefinition definition;
  // The store's receipt of the last purchase; empty while the product was not bought.
  std::string receipt;
  std::string transactionID;
  bool availableToPurchase = true;
};

}  // namespace Engine
