/*
 * Steps the scalable render buffers on key presses and samples frame timings. Update handles the
 * keys first, resizing and logging only on a change, and reads the timings afterwards, so the
 * times in a log line come from an earlier frame.
 */
#include "core/DynamicResolutionTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/ScalableBufferManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
std::string F3(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

std::string ScaledResolution() {
  using Engine::ScalableBufferManager;
  // Rounds up, so part of a pixel counts as a whole one: factor 0.9 at width 1921 gives 1728.9 and
  // is shown as 1729.
  int w = static_cast<int>(std::ceil(ScalableBufferManager::widthScaleFactor() * Engine::Screen::width()));
  int h = static_cast<int>(std::ceil(ScalableBufferManager::heightScaleFactor() * Engine::Screen::height()));
  return std::to_string(w) + "x" + std::to_string(h);
}

// The lambda runs during static initialisation to register the component and its tunable fields by
// name; the constant serves only to trigger it.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<DynamicResolutionTest>("DynamicResolutionTest")
      .Field("maxResolutionWidthScale", &DynamicResolutionTest::maxResolutionWidthScale)
      .Field("maxResolutionHeightScale", &DynamicResolutionTest::maxResolutionHeightScale)
      .Field("minResolutionWidthScale", &DynamicResolutionTest::minResolutionWidthScale)
      .Field("minResolutionHeightScale", &DynamicResolutionTest::minResolutionHeightScale)
      .Field("scaleWidthIncrement", &DynamicResolutionTest::scaleWidthIncrement)
      .Field("scaleHeightIncrement", &DynamicResolutionTest::scaleHeightIncrement);
  return true;
}();
}  // namespace

void DynamicResolutionTest::Start() {
  Engine::Log::Info("Scale: " + F3(m_widthScale) + "x" + F3(m_heightScale) + "\nResolution: " + ScaledResolution() +
                    "\n");
}

void DynamicResolutionTest::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  // Kept to tell a real change from a key press at the limit: at scale 1 with maximum 1, C leaves
  // both values as they are and nothing is resized.
  const float oldWidth = m_widthScale, oldHeight = m_heightScale;
  if (Input::GetKeyDown(KeyCode::B)) {
    // Width and height are clamped separately, so one can rest at its limit while the other still
    // moves.
    m_widthScale = std::max(minResolutionWidthScale, m_widthScale - scaleWidthIncrement);
    m_heightScale = std::max(minResolutionHeightScale, m_heightScale - scaleHeightIncrement);
  }
  if (Input::GetKeyDown(KeyCode::C)) {
    m_widthScale = std::min(maxResolutionWidthScale, m_widthScale + scaleWidthIncrement);
    m_heightScale = std::min(maxResolutionHeightScale, m_heightScale + scaleHeightIncrement);
  }
  if (m_widthScale != oldWidth || m_heightScale != oldHeight) {
    using Engine::ScalableBufferManager;
    ScalableBufferManager::ResizeBuffers(m_widthScale, m_heightScale);
    Engine::Log::Info("Scale: " + F3(m_widthScale) + "x" + F3(m_heightScale) + "\nResolution: " + ScaledResolution() +
                      "\nScaleFactor: " + F3(ScalableBufferManager::widthScaleFactor()) + "x" +
                      F3(ScalableBufferManager::heightScaleFactor()) + "\nGPU: " + F3(m_gpuFrameTime) +
                      " CPU: " + F3(m_cpuFrameTime));
  }
  ++m_frameCount;
  // The first two frames take no timings; capture begins with the third.
  if (m_frameCount < 3) return;
  Engine::FrameTimingManager::CaptureFrameTimings();
  auto got = Engine::FrameTimingManager::GetLatestTimings(kNumFrameTimings, frameTimings.data());
  // With fewer timings than asked for, the last stored GPU and CPU times stay in place.
  if (got < kNumFrameTimings) {
    Engine::Log::Info("Skipping frame " + std::to_string(m_frameCount) + ", didn't get enough frame timings.");
    return;
  }
  m_gpuFrameTime = frameTimings[0].gpuFrameTime;
  m_cpuFrameTime = frameTimings[0].cpuFrameTime;
}
