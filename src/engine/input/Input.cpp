#include "engine/input/Input.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"

namespace Engine {
namespace {

constexpr int kMouseButtons = 7;

struct KeyEvent {
  KeyCode key;
  bool pressed;
};
struct MouseMove {
  Vector2 position;
};
struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
};
using Event = std::variant<KeyEvent, MouseMove, TouchEvent>;

struct FrameInput {
  std::set<KeyCode> held, down, up;
  Vector3 mouse;
  std::vector<Touch> touches;
};

std::mutex inputMutex;
std::atomic<bool> touchScreen{true};
FrameInput current;
std::vector<Event> pending;

void Queue(Event event) {
  std::lock_guard lock(inputMutex);
  pending.push_back(event);
}

KeyCode ButtonKey(int button) {
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

KeyCode CheckedButtonKey(int button) {
  if (!ValidButton(button))
    throw std::invalid_argument("no mouse button " + std::to_string(button));
  return ButtonKey(button);
}

bool In(const std::set<KeyCode>& keys, KeyCode key) {
  std::lock_guard lock(inputMutex);
  return keys.count(key) != 0;
}

// The touches carried into a new frame before this frame's injections apply.
std::vector<Touch> CarriedTouches(const std::vector<Touch>& previous) {
  std::vector<Touch> carried;
  for (Touch t : previous) {
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
    carried.push_back(t);
  }
  return carried;
}

void Apply(FrameInput& frame, const std::vector<Touch>& previous, const Event& event) {
  if (auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->pressed) {
      if (frame.held.insert(key->key).second) frame.down.insert(key->key);
    } else if (frame.held.erase(key->key)) {
      frame.up.insert(key->key);
    }
  } else if (auto* move = std::get_if<MouseMove>(&event)) {
    frame.mouse = Vector3(move->position.x, move->position.y, 0);
  } else if (auto* touch = std::get_if<TouchEvent>(&event)) {
    Touch t{touch->fingerId, touch->position, Vector2::zero, touch->phase, 1};
    auto before = std::find_if(previous.begin(), previous.end(),
                               [&](const Touch& p) { return p.fingerId == t.fingerId; });
    if (before != previous.end()) t.deltaPosition = t.position - before->position;
    auto same = std::find_if(frame.touches.begin(), frame.touches.end(),
                             [&](const Touch& p) { return p.fingerId == t.fingerId; });
    if (same != frame.touches.end())
      *same = t;
    else
      frame.touches.push_back(t);
  }
}

const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Input, Input::BeginFrame);
  AddResetHandler(Input::Reset);
  return true;
}();

}  // namespace

bool Input::GetKey(KeyCode key) { return In(current.held, key); }
bool Input::GetKeyDown(KeyCode key) { return In(current.down, key); }
bool Input::GetKeyUp(KeyCode key) { return In(current.up, key); }

bool Input::GetMouseButton(int button) { return ValidButton(button) && GetKey(ButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) {
  return ValidButton(button) && GetKeyDown(ButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
  return ValidButton(button) && GetKeyUp(ButtonKey(button));
}

Vector3 Input::mousePosition() {
  std::lock_guard lock(inputMutex);
  return current.mouse;
}

int Input::touchCount() {
  std::lock_guard lock(inputMutex);
  return static_cast<int>(current.touches.size());
}

Touch Input::GetTouch(int index) {
  std::lock_guard lock(inputMutex);
  if (index < 0 || index >= static_cast<int>(current.touches.size()))
    throw std::out_of_range("no touch at index " + std::to_string(index) + " (touch count " +
                            std::to_string(current.touches.size()) + ")");
  return current.touches[index];
}

std::vector<Touch> Input::touches() {
  std::lock_guard lock(inputMutex);
  return current.touches;
}

bool Input::touchSupported() { return touchScreen.load(); }
void Input::SetTouchSupported(bool supported) { touchScreen.store(supported); }

void Input::PressKey(KeyCode key) { Queue(KeyEvent{key, true}); }
void Input::ReleaseKey(KeyCode key) { Queue(KeyEvent{key, false}); }
void Input::PressMouseButton(int button) { Queue(KeyEvent{CheckedButtonKey(button), true}); }
void Input::ReleaseMouseButton(int button) { Queue(KeyEvent{CheckedButtonKey(button), false}); }
void Input::MoveMouse(Vector2 position) { Queue(MouseMove{position}); }
void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Queue(TouchEvent{fingerId, phase, position});
}

void Input::BeginFrame() {
  std::lock_guard lock(inputMutex);
  const std::vector<Touch> previous = current.touches;
  current.down.clear();
  current.up.clear();
  current.touches = CarriedTouches(previous);
  for (const auto& event : pending) Apply(current, previous, event);
  pending.clear();
}

void Input::Reset() {
  std::lock_guard lock(inputMutex);
  current = FrameInput{};
  pending.clear();
}

}  // namespace Engine
