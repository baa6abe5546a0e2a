#include "engine/js/Binding.h"
#include "engine/store/Product.h"

namespace {

using Product = Engine::Product;

struct Engine_Product_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Product>()
        .Property("id", [](Product& p) { return p.definition.id; })
        .Property("storeSpecificId", [](Product& p) { return p.definition.storeSpecificId; })
        .Property("type", [](Product& p) { return p.definition.type; })
        .Property("receipt", [](Product& p) { return p.receipt; })
        .Property("transactionID", [](Product& p) { return p.transactionID; })
        .Property("availableToPurchase", [](Product& p) { return p.availableToPurchase; })
        .Build();
  }
};

const JS::Registrar<Product> kProduct("Engine.Product", &Engine_Product_Wrap::GetRegisterInfo);

}  // namespace
