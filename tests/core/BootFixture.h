#pragma once
// A packaged content folder with encrypted script modules, the settings record, a boot scene
// "Main" whose script root runs "main", and a manual clock: the start-up road end to end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/BootScene.h"
#include "core/GameManager.h"
#include "core/JsBehaviour.h"
#include "core/TimerManager.h"
#include "core/VornSettings.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/ThreadPool.h"
#include "foundation/ContentFixture.h"
#include "foundation/Encrypt.h"

struct GameManagerTestPeer {
  static void Reset() {
    GameManager::started = false;
    GameManager::bootFailure.clear();
  }
  static bool Started() { return GameManager::started; }
  static void SwitchToPortraitResolution(GameManager& gm) { gm.SwitchToPortraitResolution(); }
  static void SampleFrameRate(GameManager& gm) { gm.SampleFrameRate(); }
  static Engine::GameObject* MainLogic(GameManager& gm) { return gm.mainLogic.get(); }
};

class BootFixture : public ContentFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    ContentFixture::SetUp();
    GameManagerTestPeer::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    auto settings = std::make_shared<VornSettings>();
    settings->MainVersion = 1;
    settings->SubVersion = 2;
    settings->UpdateVersion = 30;
    settings->Channel = "Test";
    VornSettings::Ins(settings);
    BootScene::Install();
  }

  void TearDown() override {
    Engine::Reset();
    TimerManager::Ins().Clear();
    VornSettings::Ins(nullptr);
    ContentFixture::TearDown();
  }

  // An encrypted module under release/ of the packaged content ("main" → release/main.dat).
  void Module(const std::string& name, const std::string& text) {
    auto bytes = Encrypt().AESEncrypt(ToBytes(text));
    ASSERT_TRUE(bytes);
    Put(packaged + "/release/" + name + ".dat", ToText(*bytes));
  }

  // One frame each; work handed to the thread pool during a frame (the script host's creation
  // step) has finished before the next one, as it would on a device between two frames.
  void Step(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      Engine::step(dt);
      Engine::ThreadPool::Shutdown();
    }
  }

  // Loads "Main" from the built-in resources and runs frames until LoadLogic has finished.
  void Boot(int maxFrames = 30) {
    Engine::SceneManager::LoadScene("Main");
    for (int i = 0; i < maxFrames && !log.Contains("LoadLogic") && GameManager::BootFailure().empty(); ++i) Step();
  }

  std::shared_ptr<Engine::ManualClock> clock;
  Engine::LogCapture log;
};
