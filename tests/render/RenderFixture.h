#pragma once
// A clean engine with a manual clock and the game's renderer asset as saved, plus helpers to
// place cameras and tagged renderers and to read a camera's last recorded frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/VornSettings.h"
#include "engine/app/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/pipeline/FrameRecord.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace RenderTest {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::Screen::SetResolution(1080, 2340, true);
  }
  void TearDown() override {
    GameManager::Ins = nullptr;
    Engine::Reset();
    Engine::Screen::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
  }
  void Step(float dt = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      Engine::step(dt);
    }
  }
  static Engine::Camera* NewCamera(const std::string& name, bool main = false) {
    auto* go = Engine::GameObject::Create(name);
    if (main) go->set_tag("MainCamera");
    return go->AddComponent<Engine::Camera>();
  }
  // A renderer whose shader has a pass with the tag.
  static Engine::MeshRenderer* Tagged(const std::string& name, const std::string& tag, int layer = 0) {
    auto shader = Engine::Shader::Find("Test/" + tag);
    shader->AddPassTag(tag);
    auto* go = Engine::GameObject::Create(name);
    go->set_layer(layer);
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->set_sharedMaterial(std::make_shared<Engine::Material>(shader));
    return r;
  }
  // Renders the camera once now and returns its frame.
  static const Engine::CameraFrame& Frame(Engine::Camera* camera) {
    camera->Render();
    const Engine::CameraFrame* frame = Engine::FrameRecord::Last(camera);
    if (!frame) throw std::logic_error("no frame recorded");
    return *frame;
  }
  static std::vector<std::string> DrawnBy(const Engine::CameraFrame& frame, const std::string& tag) {
    const Engine::DrawRecord* draw = frame.Draw(tag);
    return draw ? draw->names() : std::vector<std::string>{};
  }

  // A game manager whose frame step runs the update hub and the timer wheel; its start-up
  // road stops at once (no settings record).
  static GameManager* Hub() {
    VornSettings::Ins(nullptr);
    auto* gm = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameManager::Ins = gm;
    return gm;
  }

  std::shared_ptr<Engine::ManualClock> clock;
};

}  // namespace RenderTest
