#pragma once
// A shader: a name and the tags of its passes. Headless nothing is compiled; a shader exists
// so that materials can name one and render passes can ask for a pass tag. Shaders are shared
// assets: Find gives the same shader for the same name for the whole run.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace Engine {

class Shader final : public Object {
 public:
  explicit Shader(std::string name) : Object(std::move(name)) {}

  // The shader of that name, made on first request (the headless layer has every shader).
  // An empty name gives nullptr.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // One id per property name for the whole run; the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  // The name of an id made by PropertyToID, "" otherwise.
  static const std::string& PropertyName(int id);

  const std::set<std::string, std::less<>>& passTags() const { return passTags_; }
  bool HasPassTag(std::string_view tag) const { return passTags_.count(tag) != 0; }
  void AddPassTag(std::string tag) { passTags_.insert(std::move(tag)); }

 private:
  std::set<std::string, std::less<>> passTags_;
};

}  // namespace Engine
