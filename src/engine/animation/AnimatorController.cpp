/*
 * Builds an animator controller from a JSON description and checks it on the way, so that Animator
 * can use state and parameter indices without checking names again. Parameters are read first,
 * then each layer's states, then its transitions, because each step looks up names from the ones
 * before. Any problem ends in std::invalid_argument with the path of the faulty entry where it is
 * known, and no partly built controller gets out.
 */
#include "engine/animation/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"

namespace Engine {
namespace {

using json = nlohmann::json;

// The text reads like "animator controller: layers[0].states[1]: length must not be negative".
// Being noreturn, it may end a function that has to return a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::invalid_argument("animator controller: " + where + ": " + what);
}

AnimatorControllerParameterType ParameterType(const std::string& kind, const std::string& where) {
  if (kind == "Float") return AnimatorControllerParameterType::Float;
  if (kind == "Int") return AnimatorControllerParameterType::Int;
  if (kind == "Bool") return AnimatorControllerParameterType::Bool;
  if (kind == "Trigger") return AnimatorControllerParameterType::Trigger;
  Fail(where, "unknown parameter type \"" + kind + "\"");
}

AnimatorCondition::Mode ConditionMode(const std::string& mode, const std::string& where) {
  using Mode = AnimatorCondition::Mode;
  static const std::pair<const char*, Mode> kModes[] = {
      {"If", Mode::If},         {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
      {"Less", Mode::Less},     {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual},
  };
  for (auto& [name, value] : kModes)
    if (mode == name) return value;
  Fail(where, "unknown condition mode \"" + mode + "\"");
}

// Bools and triggers are tested with If/IfNot, numbers with the comparisons; Equals and
// NotEqual are for integers only.
bool Fits(AnimatorCondition::Mode mode, AnimatorControllerParameterType type) {
  using Mode = AnimatorCondition::Mode;
  using Type = AnimatorControllerParameterType;
  switch (type) {
    case Type::Bool:
      return mode == Mode::If || mode == Mode::IfNot;
    case Type::Trigger:
      return mode == Mode::If;
    case Type::Float:
      return mode == Mode::Greater || mode == Mode::Less;
    case Type::Int:
      return mode != Mode::If && mode != Mode::IfNot;
  }
  return false;
}

// A parameter without a type is a Float. A missing name or a default of the wrong JSON type raises
// a json exception, which FromJson turns into its own failure.
AnimatorControllerParameter ReadParameter(const json& p, const std::string& where) {
  AnimatorControllerParameter out;
  out.name = p.at("name").get<std::string>();
  out.type = ParameterType(p.value("type", std::string("Float")), where);
  if (p.contains("default")) {
    switch (out.type) {
      case AnimatorControllerParameterType::Float: out.defaultFloat = p["default"].get<float>(); break;
      case AnimatorControllerParameterType::Int: out.defaultInt = p["default"].get<int>(); break;
      case AnimatorControllerParameterType::Bool: out.defaultBool = p["default"].get<bool>(); break;
      case AnimatorControllerParameterType::Trigger: Fail(where, "a trigger has no default");
    }
  }
  return out;
}

// Searches the states already in the layer, so it may be called only once all of them have been
// read.
int StateIndex(const AnimatorControllerLayer& layer, const json& name, const std::string& where) {
  const auto text = name.get<std::string>();
  int index = layer.FindState(text);
  if (index < 0) Fail(where, "unknown state \"" + text + "\"");
  return index;
}

AnimatorTransition ReadTransition(const json& t, const AnimatorController& controller,
                                  const AnimatorControllerLayer& layer, const std::string& where) {
  AnimatorTransition out;
  if (t.contains("from")) out.from = StateIndex(layer, t["from"], where + ".from");
  out.to = StateIndex(layer, t.at("to"), where + ".to");
  if (t.contains("exitTime")) {
    out.hasExitTime = true;
    out.exitTime = t["exitTime"].get<float>();
  }
  out.duration = t.value("duration", 0.0f);
  if (out.duration < 0) Fail(where, "duration must not be negative");
  // A local copy, so the references taken to its entries in the loop stay valid; a missing list
  // counts as empty.
  const json conditions = t.value("conditions", json::array());
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const auto cwhere = where + ".conditions[" + std::to_string(i) + "]";
    const json& c = conditions[i];
    AnimatorCondition condition;
    condition.parameter = c.at("parameter").get<std::string>();
    const auto* parameter = controller.FindParameter(condition.parameter);
    if (!parameter) Fail(cwhere, "unknown parameter \"" + condition.parameter + "\"");
    // The mode defaults to If, which suits bools and triggers; a condition on a Float or Int has
    // to name its mode, or the check below refuses it.
    condition.mode = ConditionMode(c.value("mode", std::string("If")), cwhere);
    // Animator::Holds relies on this match: it reads the bool, integer or float member by mode and
    // type without checking that they belong together.
    if (!Fits(condition.mode, parameter->type))
      Fail(cwhere, "mode does not fit the kind of parameter \"" + condition.parameter + "\"");
    condition.threshold = c.value("threshold", 0.0f);
    out.conditions.push_back(std::move(condition));
  }
  // With neither, the condition test in FireTransitions would pass on an empty list, and the state
  // would be left on the first update after it was entered.
  if (out.conditions.empty() && !out.hasExitTime) Fail(where, "a transition needs a condition or an exit time");
  return out;
}

AnimatorControllerLayer ReadLayer(const json& l, const AnimatorController& controller, const std::string& where,
                                  bool named) {
  AnimatorControllerLayer layer;
  // When the whole description serves as the layer, "name" is the controller's name, so the layer
  // keeps its default one.
  if (named) layer.name = l.value("name", layer.name);
  const json& states = l.at("states");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto swhere = where + ".states[" + std::to_string(i) + "]";
    AnimatorState state;
    state.name = states[i].at("name").get<std::string>();
    // Optional fields: a state with just a name lasts 1 second at speed 1 and does not loop.
    // Length 0 is allowed, and Animator counts such a state as finished once entered.
    state.length = states[i].value("length", 1.0f);
    state.speed = states[i].value("speed", 1.0f);
    state.loop = states[i].value("loop", false);
    if (state.length < 0) Fail(swhere, "length must not be negative");
    // Tested before the state is added, as it would otherwise find itself. FindState returns the
    // first match, so a second state of that name could not be reached.
    if (layer.FindState(state.name) >= 0) Fail(swhere, "state \"" + state.name + "\" is there twice");
    layer.states.push_back(std::move(state));
  }
  if (layer.states.empty()) Fail(where, "a layer needs at least one state");
  // Has to follow the loop above, since the name is looked up among the finished states.
  if (l.contains("defaultState")) layer.defaultState = StateIndex(layer, l["defaultState"], where + ".defaultState");
  const json transitions = l.value("transitions", json::array());
  for (std::size_t i = 0; i < transitions.size(); ++i)
    layer.transitions.push_back(
        ReadTransition(transitions[i], controller, layer, where + ".transitions[" + std::to_string(i) + "]"));
  return layer;
}

}  // namespace

// The same hash as Animator::StringToHash, so the two can be compared directly.
int AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

int AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the parameters vector and would dangle if that grew; FromJson has added
// all parameters before ReadTransition asks for one.
const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
  for (auto& p : parameters)
    if (p.name == parameterName) return &p;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& description) {
  if (!description.is_object()) Fail("controller", "must be an object");
  auto controller = std::make_shared<AnimatorController>();
  // Only json exceptions are translated below. The std::invalid_argument from Fail is not one of
  // them and passes through with its more exact path.
  try {
    controller->name = description.value("name", std::string());
    const json parameters = description.value("parameters", json::array());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const auto where = "parameters[" + std::to_string(i) + "]";
      auto parameter = ReadParameter(parameters[i], where);
      if (controller->FindParameter(parameter.name)) Fail(where, "parameter \"" + parameter.name + "\" is there twice");
      controller->parameters.push_back(std::move(parameter));
    }
    if (description.contains("layers")) {
      const json& layers = description["layers"];
      for (std::size_t i = 0; i < layers.size(); ++i)
        controller->layers.push_back(ReadLayer(layers[i], *controller, "layers[" + std::to_string(i) + "]", true));
      // A "layers" key with an empty list is refused; leaving the key out selects the short form
      // below.
      if (controller->layers.empty()) Fail("layers", "a controller needs at least one layer");
    } else {
      // Short form: states, defaultState and transitions stand at the top level and make up the
      // single layer.
      controller->layers.push_back(ReadLayer(description, *controller, "controller", false));
    }
  } catch (const json::exception& e) {
    Fail("controller", e.what());
  }
  // Handed out as const, so animators and their copies can share one controller and keep their own
  // playback state apart from it.
  return controller;
}

}  // namespace Engine
