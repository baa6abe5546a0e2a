/*
 * Holds fed frame timings until a capture moves them to the front of the captured list, from which
 * the latest are copied out.
 */
#include "engine/render/FrameTimingManager.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace Engine {
namespace {
std::vector<FrameTiming> gFed, gCaptured;
[[maybe_unused]] const int kReset = AddResetHandler([] { FrameTimingManager::Reset(); });
}  // namespace

void FrameTimingManager::CaptureFrameTimings() {
  // Reversed, so the last one fed comes first: feeding A and B, capturing, then feeding C and
  // capturing gives C, B, A.
  gCaptured.insert(gCaptured.begin(), gFed.rbegin(), gFed.rend());
  gFed.clear();
}

std::uint32_t FrameTimingManager::GetLatestTimings(std::uint32_t count, FrameTiming* out) {
  auto n = static_cast<std::uint32_t>(std::min<std::size_t>(count, gCaptured.size()));
  std::copy_n(gCaptured.begin(), n, out);
  return n;
}

void FrameTimingManager::Feed(FrameTiming timing) { gFed.push_back(timing); }
void FrameTimingManager::Reset() {
  gFed.clear();
  gCaptured.clear();
}

}  // namespace Engine
