#pragma once
// What a context draw takes: the shader pass to draw (by its tag), how to sort, and which
// renderers pass the filter (render queues and layers).
#include <string>

namespace Engine {

// A shader pass tag ("Video", "PlanarShadow"): only renderers whose shader has a pass with
// that tag are drawn by a draw of it.
struct ShaderTagId {
  std::string name;
  ShaderTagId() = default;
  explicit ShaderTagId(std::string tag) : name(std::move(tag)) {}
  friend bool operator==(const ShaderTagId&, const ShaderTagId&) = default;
};

enum class SortingCriteria : int {
  None = 0,
  SortingLayer = 1,
  RenderQueue = 2,
  BackToFront = 4,
  QuantizedFrontToBack = 8,
  OptimizeStateChanges = 16,
  CanvasOrder = 32,
  RendererPriority = 64,
  CommonOpaque = SortingLayer | RenderQueue | QuantizedFrontToBack | OptimizeStateChanges | CanvasOrder,
  CommonTransparent = SortingLayer | RenderQueue | BackToFront | OptimizeStateChanges,
};

struct DrawingSettings {
  ShaderTagId shaderPassName;
  SortingCriteria sortingCriteria = SortingCriteria::CommonOpaque;
};

// Render queues from lowerBound to upperBound, both included.
struct RenderQueueRange {
  int lowerBound = 0;
  int upperBound = 5000;
  static constexpr RenderQueueRange all() { return {0, 5000}; }
  static constexpr RenderQueueRange opaque() { return {0, 2500}; }
  static constexpr RenderQueueRange transparent() { return {2501, 5000}; }
  bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

struct FilteringSettings {
  RenderQueueRange renderQueueRange = RenderQueueRange::all();
  int layerMask = -1;
  // The pipeline's default: every render queue, every layer.
  static FilteringSettings defaultValue() { return {}; }
};

}  // namespace Engine
