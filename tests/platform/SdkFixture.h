#pragma once
// Every SDK test starts from a fresh process state: no bridge, no receiver, fresh Java
// stand-ins, no ad setup, and records the answers that reach the script callback.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/android/AndroidMessages.h"
#include "engine/android/JavaBridge.h"
#include "engine/android/JavaSdkStandIns.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/task/MainThreadQueue.h"
#include "platform/QZSDK.h"
#include "platform/SdkMessages.h"
#include "platform/SdkMgr.h"

class SdkFixture : public ::testing::Test {
 protected:
  using Answer = std::pair<int, std::string>;

  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    Engine::Reset();
    Engine::MainThreadQueue::Clear();
    QZSDK::Reset();
    SdkMgr::Reset();
    Engine::JavaBridge::Reset();
  }

  SdkMgr::Callback Recorder() {
    return [this](int type, const std::string& text) { answers.emplace_back(type, text); };
  }

  // What the SDK sends to the receiver object; it arrives in the next frame.
  static void Deliver(const std::string& message, const std::string& text) {
    Engine::AndroidMessages::Send(QZSdkName(), message, text);
    Frame();
  }
  static void Frame() { Engine::step(1.0f / 60); }
  static std::string QZSdkName() { return "QZSdk"; }

  static std::vector<std::string> BridgeMethods() {
    return Engine::JavaSdkStandIns::BridgeObject()->MethodNames();
  }

  // Starts the bridge and forgets the calls made so far.
  static void StartBridge() {
    SdkMgr::ChannelSdk(0);
    Engine::JavaSdkStandIns::BridgeObject()->ClearCalls();
  }

  // Starts the bridge and hands it an ad setup with one rewarded entry.
  static void ConfigureAds() {
    StartBridge();
    SdkMgr::ChannelSdk(4);
    Deliver("load_ad_config_success",
            R"({"data":[{"ad_position":"{\"reward_main\":{\"ad_type\":\"1\",\"channel_ad\":\"ad-7\"}}"}]})");
    Engine::JavaSdkStandIns::BridgeObject()->ClearCalls();
  }

  std::vector<Answer> answers;
  Engine::LogCapture log;
};
