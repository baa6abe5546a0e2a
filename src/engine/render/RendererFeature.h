#pragma once
// A feature of the pipeline's renderer: a named part that adds its passes while it is active.
// Features are owned by the renderer asset and live as long as it does.
#include <string>

namespace Engine {

class RendererFeature {
 public:
  virtual ~RendererFeature() = default;

  const std::string& name() const { return name_; }
  bool isActive() const { return isActive_; }
  void SetActive(bool active) { isActive_ = active; }

 protected:
  explicit RendererFeature(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  bool isActive_ = true;
};

}  // namespace Engine
