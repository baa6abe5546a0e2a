#pragma once
// A built-in file read as text (or as the same bytes).
#include <string>
#include <string_view>

namespace Engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

  // The file name without folders and without its last extension, as the engine names assets.
  const std::string& name() const { return name_; }
  const std::string& text() const { return bytes_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string bytes_;
};

}  // namespace Engine
