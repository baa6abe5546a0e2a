#pragma once
// Frame timings of the GPU and the CPU. Headless there is no GPU: tests feed timings, and a
// capture hands out what was fed, newest first.
#include <cstdint>
#include <vector>

namespace Engine {

struct FrameTiming {
  double gpuFrameTime = 0;  // milliseconds
  double cpuFrameTime = 0;  // milliseconds
};

class FrameTimingManager {
 public:
  static void CaptureFrameTimings();
  // Copies up to `count` of the latest captured timings into `out`; returns how many.
  static std::uint32_t GetLatestTimings(std::uint32_t count, FrameTiming* out);

  static void Feed(FrameTiming timing);
  static void Reset();
};

}  // namespace Engine
