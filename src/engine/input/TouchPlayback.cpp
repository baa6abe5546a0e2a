#include "engine/input/TouchPlayback.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

TouchPhase PhaseOf(const nlohmann::json& v) {
  if (v.is_number_integer()) return static_cast<TouchPhase>(v.get<int>());
  const std::string name = v.get<std::string>();
  static const std::pair<const char*, TouchPhase> names[] = {{"Began", TouchPhase::Began},
                                                             {"Moved", TouchPhase::Moved},
                                                             {"Stationary", TouchPhase::Stationary},
                                                             {"Ended", TouchPhase::Ended},
                                                             {"Canceled", TouchPhase::Canceled}};
  for (auto& [n, phase] : names)
    if (name == n) return phase;
  throw std::invalid_argument("unknown touch phase \"" + name + "\"");
}

const bool kRegistered = [] {
  ComponentRegistry::Register<TouchPlayback>("TouchPlayback")
      .Field("touches", [](TouchPlayback& p, const nlohmann::json& v) {
        p.touches.clear();
        for (const auto& e : v) {
          TouchPlayback::Entry entry;
          entry.at = e.at("at").get<float>();
          entry.finger = e.value("finger", 0);
          entry.phase = PhaseOf(e.at("phase"));
          if (e.contains("viewport")) {
            entry.position = e.at("viewport").get<Vector2>();
            entry.viewport = true;
          } else {
            entry.position = e.at("position").get<Vector2>();
          }
          p.touches.push_back(entry);
        }
      });
  return true;
}();

}  // namespace

void TouchPlayback::Start() {
  std::stable_sort(touches.begin(), touches.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
}

void TouchPlayback::Update() {
  elapsed_ += Time::deltaTime;
  while (played_ < touches.size() && touches[played_].at <= elapsed_) {
    const Entry& e = touches[played_++];
    const Vector2 at = e.viewport ? Vector2(e.position.x * static_cast<float>(Screen::width()),
                                            e.position.y * static_cast<float>(Screen::height()))
                                  : e.position;
    Input::InjectTouch(e.finger, e.phase, at);
  }
}

}  // namespace Engine
