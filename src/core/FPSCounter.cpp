#include "core/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/app/Screen.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

void FPSCounter::Start() {
  m_style.fontSize = 30;
  m_style.textColor = Engine::Color::white;
  timeleft = updateInterval;
  lastSample = static_cast<float>(Engine::Time::realtimeSinceStartup());
}

void FPSCounter::Update() {
  float now = static_cast<float>(Engine::Time::realtimeSinceStartup());
  float delta = now - lastSample;
  // A frame in which no real time passed (the first one, right after Start, on a clock that
  // did not move) has no rate; taking 1/0 would poison the whole interval.
  if (delta <= 0) return;
  frames += 1;
  lastSample = now;
  timeleft -= delta;
  accum += 1.0f / delta;
  if (timeleft <= 0) {
    fps = accum / frames;
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
  }
}

void FPSCounter::OnGUI() {
  const float x = static_cast<float>(Engine::Screen::width()) - 150;
  Engine::Gui::Label(Engine::Rect(x, 50, 150, 200), "FPS:" + std::to_string(static_cast<long>(std::lround(fps))),
                     m_style);
}

void FPSCounter::OnEnable() { Engine::Gui::AddDrawer(this); }
void FPSCounter::OnDisable() { Engine::Gui::RemoveDrawer(this); }

namespace {
[[maybe_unused]] const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<FPSCounter>("FPSCounter").Field("updateInterval", &FPSCounter::updateInterval);
  return true;
}();
}  // namespace
