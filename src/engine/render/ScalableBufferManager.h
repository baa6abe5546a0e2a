#pragma once
// Render buffers that can be drawn at a fraction of the screen size. Headless, the factors
// are recorded.
namespace Engine {

class ScalableBufferManager {
 public:
  static float widthScaleFactor();
  static float heightScaleFactor();
  // Factors are clamped into (0, 1].
  static void ResizeBuffers(float widthScale, float heightScale);
  static void Reset();
};

}  // namespace Engine
