#include "skill/EffectTrack.h"

#include <nlohmann/json.hpp>

namespace Vorn::Skill {

static const bool registered = [] {
  Engine::TimelineAsset::RegisterTrack("Vorn.Skill.EffectTrack",
                                       [](const nlohmann::json&) { return std::make_unique<EffectTrack>(); });
  Engine::TimelineAsset::RegisterClip("Vorn.Skill.EffectPlayable", [](const nlohmann::json& node) {
    auto clip = std::make_shared<EffectPlayable>();
    if (node.contains("effect")) clip->effect = node["effect"].get<Engine::AssetReference>();
    return clip;
  });
  return true;
}();

}  // namespace Vorn::Skill
