/*
 * Sorts store products into three kinds with fixed integer values.
 */
#pragma once

namespace Engine {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace Engine
