#pragma once
// A text file as an asset (or the same bytes): a built-in resource or a catalogue asset.
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace Engine {

class TextAsset final : public Object {
 public:
  // `name` is the file name without folders and without its last extension, as the engine
  // names assets.
  TextAsset(std::string name, std::string bytes) : Object(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& text() const { return bytes_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace Engine
