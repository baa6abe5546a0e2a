#pragma once
// One parameter of an animator controller: a name, a kind and the value a fresh animator
// starts with. The kinds keep the numbers scripts and saved data have always used.
#include <string>

namespace Engine {

enum class AnimatorControllerParameterType {
  Float = 1,
  Int = 3,
  Bool = 4,
  Trigger = 9,
};

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;

  int nameHash() const;
};

}  // namespace Engine
