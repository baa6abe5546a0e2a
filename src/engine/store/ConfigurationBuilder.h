#pragma once
// The product list and store options handed to Store::Initialize.
#include <functional>
#include <string>
#include <vector>

#include "engine/store/Product.h"

namespace Engine {

// The standard purchasing module: the platform's own store.
class StandardPurchasingModule {
 public:
  static StandardPurchasingModule& Instance();
};

class GooglePlayConfiguration {
 public:
  // Told when the billing service drops while the store is starting.
  void SetServiceDisconnectAtInitializeListener(std::function<void()> listener) {
    disconnectListener_ = std::move(listener);
  }
  const std::function<void()>& serviceDisconnectAtInitializeListener() const {
    return disconnectListener_;
  }

 private:
  std::function<void()> disconnectListener_;
};

class ConfigurationBuilder {
 public:
  static ConfigurationBuilder Instance(StandardPurchasingModule& module);

  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
  GooglePlayConfiguration& googlePlay() { return googlePlay_; }
  const GooglePlayConfiguration& googlePlay() const { return googlePlay_; }
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  ConfigurationBuilder() = default;
  std::vector<ProductDefinition> products_;
  GooglePlayConfiguration googlePlay_;
};

}  // namespace Engine
