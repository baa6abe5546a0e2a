#pragma once
// A clean engine per test, driven by a manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace EngineTest {

// A vector (anything with x, y and z) within `tolerance` of `expected` on every axis.
MATCHER_P2(Near3, expected, tolerance, "") {
  return std::fabs(arg.x - expected.x) < tolerance && std::fabs(arg.y - expected.y) < tolerance &&
         std::fabs(arg.z - expected.z) < tolerance;
}

// Writes "label.Step" for every step it receives into a shared journal.
class Recorder : public Engine::Cloneable<Recorder, Engine::Behaviour> {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  static std::vector<std::string> Take() {
    auto out = std::move(Journal());
    Journal().clear();
    return out;
  }
  std::string label = "?";

 protected:
  void Note(const char* step) { Journal().push_back(label + "." + step); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Recorder::Take();
  }
  void TearDown() override {
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
  }
  // Advances the manual clock with the frame, as the app's real clock would.
  void Step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      Engine::step(dt);
    }
  }
  std::shared_ptr<Engine::ManualClock> clock;
};

inline Recorder* AddRecorder(Engine::GameObject* go, const std::string& label) {
  auto r = std::make_unique<Recorder>();
  r->label = label;
  return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

}  // namespace EngineTest
