#pragma once
// A feature of the pipeline's renderer: a named part that builds its passes in Create and,
// while it is active, enqueues them for every camera the renderer draws, once per camera and
// frame (AddRenderPasses). Features belong to the renderer asset and live as long as it does;
// scripts may make their own, which are theirs.
#include <memory>
#include <string>

namespace Engine {

class ScriptableRenderer;
struct RenderingData;

class RendererFeature : public std::enable_shared_from_this<RendererFeature> {
 public:
  virtual ~RendererFeature() = default;

  const std::string& name() const { return name_; }
  bool isActive() const { return isActive_; }
  // The base switch: an inactive feature adds no passes.
  void SetActive(bool active) { isActive_ = active; }

  // Builds the passes; the renderer calls it when the feature is added to it (and again when
  // the feature is re-validated).
  virtual void Create() = 0;
  virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;

 protected:
  explicit RendererFeature(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  bool isActive_ = true;
};

}  // namespace Engine
