#pragma once
// The failure of a catalogue operation: an unknown key, a missing or damaged bundle, an
// unknown asset type, a forced failure. The message says which key and which file.
#include <stdexcept>

namespace Engine {

class CatalogException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
