/*
 * Plays scripted SDK replies back to the game. Parse turns JSON into replies and Install schedules
 * them: those with "at" straight away, those with "on" whenever the bridge object receives a Java
 * call of that name. SendDue runs in each frame's update phase and sends what has fallen due
 * through AndroidMessages. The lists are shared between the calling threads and the main one, so
 * they are touched only under the mutex.
 */
#include "platform/SdkScript.h"

#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/android/AndroidMessages.h"
#include "engine/android/JavaSdkStandIns.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"

namespace Platform {

namespace {

// `time` is an absolute moment on the engine's clock. The reply is a copy, so one scripted reply
// can be pending several times.
struct Due {
  double time;
  SdkScript::Reply reply;
};

// Java calls reach the hook on whatever thread made them; the frame hook runs on the main one.
struct State {
  std::mutex mutex;
  std::vector<SdkScript::Reply> replies;
  std::vector<Due> due;
  // -1 means that no frame hook is installed; Stop tests for it.
  int frameHook = -1;
  // Weak, so that remembering the hooked object does not keep it alive.
  std::weak_ptr<Engine::JavaStandIn> hooked;
};

State& state() {
  static State s;
  return s;
}

double Now() { return Engine::Time::time; }

// Due replies are moved out under the lock and sent after it is released. A receiver may make a
// Java call in response, and OnJavaCall locks the same mutex, which is not recursive. Replies due
// in one frame go out in the order they were scheduled, not by time.
void SendDue() {
  std::vector<SdkScript::Reply> ready;
  {
    std::lock_guard lock(state().mutex);
    auto& due = state().due;
    for (auto it = due.begin(); it != due.end();) {
      if (it->time <= Now()) {
        ready.push_back(std::move(it->reply));
        it = due.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& r : ready) Engine::AndroidMessages::Send(r.object, r.message, r.text);
}

// A reply is scheduled anew for every matching call. With "after" 0.5, a call at 3.0 makes it due
// at 3.5.
void OnJavaCall(const Engine::JavaCall& call) {
  std::lock_guard lock(state().mutex);
  for (const auto& r : state().replies) {
    if (r.on == call.method) state().due.push_back({Now() + r.after, r});
  }
}

// A missing field gives an empty text, and the caller decides whether that is allowed. The index
// in the error counts from 0.
std::string Field(const nlohmann::json& entry, const char* key, std::size_t index) {
  if (!entry.contains(key)) return {};
  if (!entry[key].is_string()) {
    throw std::runtime_error("sdk script: reply " + std::to_string(index) + ": \"" + key + "\" must be a text");
  }
  return entry[key].get<std::string>();
}

// Returns nothing for a missing key, so that Parse can tell an absent "at" from "at": 0.
std::optional<double> Seconds(const nlohmann::json& entry, const char* key, std::size_t index) {
  if (!entry.contains(key)) return std::nullopt;
  const auto& v = entry[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
    throw std::runtime_error("sdk script: reply " + std::to_string(index) + ": \"" + key +
                             "\" must be a number of seconds, 0 or more");
  }
  return v.get<double>();
}

}  // namespace

// All or nothing: the first bad entry throws, and no partial list is returned.
std::vector<SdkScript::Reply> SdkScript::Parse(const std::string& json) {
  nlohmann::json list;
  try {
    list = Engine::BoundedJson::Parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("sdk script: not JSON: ") + e.what());
  }
  if (!list.is_array()) throw std::runtime_error("sdk script: expected an array of replies");
  std::vector<Reply> replies;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object()) throw std::runtime_error("sdk script: reply " + std::to_string(i) + " is not an object");
    Reply r;
    r.message = Field(entry, "message", i);
    if (r.message.empty()) throw std::runtime_error("sdk script: reply " + std::to_string(i) + " has no \"message\"");
    r.text = Field(entry, "text", i);
    // Assigned only when present, so a reply without "object" keeps the value a new Reply starts
    // with.
    if (entry.contains("object")) r.object = Field(entry, "object", i);
    r.on = Field(entry, "on", i);
    r.at = Seconds(entry, "at", i);
    r.after = Seconds(entry, "after", i).value_or(0);
    // True when both or neither are given. With "at" 2 and no "on" the sides are true and false,
    // which passes; with both they are true and true, which throws. An empty "on" counts as
    // absent.
    if (r.at.has_value() == !r.on.empty()) {
      throw std::runtime_error("sdk script: reply " + std::to_string(i) + " needs one of \"at\" and \"on\"");
    }
    replies.push_back(std::move(r));
  }
  return replies;
}

void SdkScript::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("sdk script: cannot read " + file);
  std::stringstream text;
  text << in.rdbuf();
  // Parsing finishes before Install stops the running script, so a faulty file leaves that script
  // in place.
  Install(Parse(text.str()));
  Engine::Log::Info("sdk script: " + file + " loaded");
}

void SdkScript::Install(std::vector<Reply> replies) {
  // Must come before the lock below: Stop takes the same mutex and would deadlock.
  Stop();
  auto bridge = Engine::JavaSdkStandIns::BridgeObject();
  std::lock_guard lock(state().mutex);
  auto& s = state();
  for (const auto& r : replies) {
    // "at" counts from the installation: installed at 10, a reply with "at" 2 is due at 12. This
    // loop has to run before `replies` is moved from.
    if (r.at) s.due.push_back({Now() + *r.at, r});
  }
  s.replies = std::move(replies);
  bridge->SetHook(OnJavaCall);
  s.hooked = bridge;
  s.frameHook = Engine::FrameHooks::Add(Engine::FramePhase::Update, SendDue);
}

// Drops pending replies unsent. It may be called with nothing installed: the weak pointer then
// yields null and the hook id is -1.
void SdkScript::Stop() {
  std::lock_guard lock(state().mutex);
  auto& s = state();
  if (auto bridge = s.hooked.lock()) bridge->SetHook({});
  s.hooked.reset();
  if (s.frameHook >= 0) Engine::FrameHooks::Remove(s.frameHook);
  s.frameHook = -1;
  s.replies.clear();
  s.due.clear();
}

}  // namespace Platform
