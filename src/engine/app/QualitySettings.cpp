#include "engine/app/QualitySettings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/GuardedSettings.h"

namespace Engine {
namespace {

struct QualityState {
  std::vector<std::string> names{"Low", "Medium", "High"};
  int level = 2;
};

detail::GuardedSettings<QualityState>& Settings() {
  static detail::GuardedSettings<QualityState> settings;
  return settings;
}

int Clamped(int index, const QualityState& s) {
  return std::clamp(index, 0, static_cast<int>(s.names.size()) - 1);
}

}  // namespace

int QualitySettings::GetQualityLevel() { return Settings().Get(&QualityState::level); }

void QualitySettings::SetQualityLevel(int index, bool) {
  Settings().With([&](QualityState& s) { s.level = Clamped(index, s); });
}

std::vector<std::string> QualitySettings::names() { return Settings().Get(&QualityState::names); }

void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) throw std::invalid_argument("quality settings need at least one level");
  Settings().With([&](QualityState& s) {
    s.names = std::move(names);
    s.level = Clamped(s.level, s);
  });
}

void QualitySettings::Reset() { Settings().Reset(); }

}  // namespace Engine
