#pragma once
// What an animator plays: parameters and, per layer, named states with their length and loop
// flag and the transitions between them. Read from JSON (see docs/engine-animation.md):
//
//   { "parameters": [ {"name": "open", "type": "Bool"}, {"name": "hit", "type": "Trigger"} ],
//     "states": [ {"name": "Idle", "length": 1, "loop": true}, {"name": "Open", "length": 0.5} ],
//     "transitions": [ {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open"}]},
//                      {"from": "Open", "to": "Idle", "exitTime": 1} ] }
//
// or with "layers": [ {"name": .., "states": .., "transitions": .., "defaultState": ..}, ... ].
// A controller is shared, unchanged, by every animator that plays it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimatorControllerParameter.h"

namespace Engine {

struct AnimatorState {
  std::string name;
  float length = 1;  // seconds of one loop at speed 1
  float speed = 1;
  bool loop = false;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  // Index of the source state; -1 for "from any state".
  int from = -1;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  // When set, the transition waits until the source state's normalised time reaches exitTime.
  bool hasExitTime = false;
  float exitTime = 1;
  // Seconds over which the layer blends into the target; the layer reports the source state
  // until the blend is over.
  float duration = 0;
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Index of the named state, or -1.
  int FindState(std::string_view stateName) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;

  // Throws std::invalid_argument naming the place of the first fault (unknown state or
  // parameter, unknown kind or mode, a condition that does not fit its parameter's kind).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& description);
};

}  // namespace Engine
