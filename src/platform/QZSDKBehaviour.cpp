/*
 * Receives the SDK's messages on a scene object and hands them to the bridge, apart from the
 * capture request, which it serves itself. A capture checks its path at once, waits for the end of
 * the frame, writes a PNG and then reports the full path to the SDK. From Awake to OnDestroy it
 * also passes log lines to the forwarder.
 */
#include "platform/QZSDKBehaviour.h"

#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/QZSDK.h"
#include "platform/ScreenCapture.h"
#include "platform/SdkMessages.h"

using Engine::Log;

QZSDKBehaviour* QZSDKBehaviour::Instance = nullptr;

// Copies only the base: sharing logToken_ would let the copy remove the original's log handler.
QZSDKBehaviour::QZSDKBehaviour(const QZSDKBehaviour& other) : Cloneable(other) {}

Engine::GameObject* QZSDKBehaviour::CreateReceiver() {
  Engine::GameObject* object = Engine::GameObject::Create(kObjectName);
  object->AddComponent<QZSDKBehaviour>();
  Engine::Object::DontDestroyOnLoad(object);
  return object;
}

void QZSDKBehaviour::DestroyReceiver(Engine::GameObject* object) {
  if (object) Engine::Object::DestroyImmediate(object);
}

void QZSDKBehaviour::Awake() {
  if (!Instance) Instance = this;
  // Every receiver subscribes, not just the one in Instance.
  logToken_ = Log::AddMainThreadHandler(
      [this](const std::string& text, const std::string& stack, Engine::LogType type) {
        forwarder_.OnLog(QZSDK::Instance(), text, stack, type);
      });
}

// The subscription ends with the receiver: the handler points at it.
void QZSDKBehaviour::OnDestroy() {
  if (logToken_ >= 0) Log::RemoveMainThreadHandler(logToken_);
  // -1 means not subscribed, so a second call removes nothing.
  logToken_ = -1;
  if (Instance == this) Instance = nullptr;
}

bool QZSDKBehaviour::OnMessage(std::string_view message, const std::any& argument) {
  // Matches only an exact std::string; an argument of another type, or none, is read as empty
  // text.
  const std::string* text = std::any_cast<std::string>(&argument);
  const std::string empty;
  if (!text) text = &empty;
  if (message == "getCapture") {
    getCapture(*text);
    return true;
  }
  return SdkMessages::Deliver(QZSDK::Instance(), std::string(message), *text);
}

void QZSDKBehaviour::getCapture(const std::string& path) {
  const std::string data = Engine::Application::persistentDataPath();
  auto cut = data.find("Android");
  if (cut == std::string::npos) {
    Log::Error("getCapture: the data folder " + data + " has no \"Android\" in it");
    return;
  }
  // Keeps the part before the first "Android": "/storage/emulated/0/Android/data" gives
  // "/storage/emulated/0/". The final slash matters because PathUnder simply joins the texts.
  std::string base = data.substr(0, cut);
  try {
    // Only the check counts here; a bad path is logged now instead of throwing inside the routine.
    ScreenCapture::PathUnder(base, path);
  } catch (const std::invalid_argument& e) {
    Log::Error(std::string("getCapture: ") + e.what());
    return;
  }
  StartRoutine(CaptureAtEndOfFrame(std::move(base), path));
}

// Takes its texts by value because the routine outlives the call that started it.
Engine::Routine QZSDKBehaviour::CaptureAtEndOfFrame(std::string base, std::string relative) {
  co_await Engine::WaitForEndOfFrame{};
  const std::vector<std::uint8_t> png = ScreenCapture::CapturePng();
  try {
    ScreenCapture::WriteUnder(base, relative, png);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string("getCapture: ") + e.what());
  }
  QZSDK::Instance().screenshot(ScreenCapture::PathUnder(base, relative));
}
