#pragma once
// Development aid: B and C step the scalable render buffers down and up, and the component
// logs the scaled resolution with the latest GPU and CPU frame times.
#include <array>
#include <cstdint>

#include "engine/render/FrameTimingManager.h"
#include "engine/scene/Behaviour.h"

class DynamicResolutionTest : public Engine::Cloneable<DynamicResolutionTest, Engine::Behaviour> {
 public:
  float maxResolutionWidthScale = 1;
  float maxResolutionHeightScale = 1;
  float minResolutionWidthScale = 0.5f;
  float minResolutionHeightScale = 0.5f;
  float scaleWidthIncrement = 0.1f;
  float scaleHeightIncrement = 0.1f;

  float m_widthScale = 1;
  float m_heightScale = 1;
  std::uint32_t m_frameCount = 0;
  std::array<Engine::FrameTiming, 3> frameTimings{};
  double m_gpuFrameTime = 0;
  double m_cpuFrameTime = 0;
  static constexpr std::uint32_t kNumFrameTimings = 2;

 protected:
  void Start() override;
  void Update() override;
};
