/*
 * Collects product definitions in call order through a chainable builder.
 */
#include "engine/store/ConfigurationBuilder.h"

namespace Engine {

StandardPurchasingModule& StandardPurchasingModule::Instance() {
  static StandardPurchasingModule module;
  return module;
}

ConfigurationBuilder ConfigurationBuilder::Instance(StandardPurchasingModule&) {
  return ConfigurationBuilder();
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
  // The one id fills both identifier fields; repeated ids are not merged.
  products_.push_back(ProductDefinition{id, id, type});
  return *this;
}

}  // namespace Engine
