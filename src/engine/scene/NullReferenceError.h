#pragma once
#include <stdexcept>

namespace Engine {

// A member used where its object is missing: a component that stands on no game object (one
// made on its own, as scripts do with `new`) asked for its transform or its object. The text
// is the one scripts see for every null reference.
class NullReferenceError : public std::runtime_error {
 public:
  NullReferenceError() : std::runtime_error("Object reference not set to an instance of an object.") {}
};

}  // namespace Engine
