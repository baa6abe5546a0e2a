#pragma once
// The registry of beam and lightning lines, keyed by source and target ids ("12_40"), aged
// once per frame by the game manager after its update hub. A pair fired at again keeps its
// line (refreshed); a line whose source turns to a new target is bent over to it. Main thread.
#include <string>
#include <utility>
#include <vector>

#include "skill/Fx.h"

namespace Engine {
class GameObject;
}
namespace Vorn::Skill {
class TargetWithID;
}

class BeamMgr {
 public:
  // The single registry, made on first use.
  static BeamMgr& Ins();

  static std::string Key(int srcId, int targetId);

  // The line of the pair (either way round) refreshed, or a new line of the template from the
  // source to the target living `time` seconds after its last refresh; none when the template
  // has no FxBeam.
  FxBeam* Add(const Vorn::Skill::TargetWithID& src, const Vorn::Skill::TargetWithID& target,
              Engine::GameObject* prefab, int layer, float time);
  // The pair's line refreshed and widened by `crude`, or else the source's first line bent
  // over to the new target (re-keyed, narrowest again); false when the source has no line.
  bool ResetSrcToTarget(const Vorn::Skill::TargetWithID& src, const Vorn::Skill::TargetWithID& target, float fixY,
                        float crude, FxBeam*& fxBeam);
  // Registers a line under a key; an existing key is replaced.
  void Add(const std::string& key, Fx fx);
  // Ages every line by the frame time and removes those whose lifetime has run out.
  void Update();
  void Remove(int srcId, int targetId);
  void RemoveByGameObject(Engine::GameObject* go);

  const Fx* Find(const std::string& key) const;
  std::size_t Count() const { return beamMap.size(); }

 private:
  void RemoveKey(const std::string& key);
  Fx* FindEntry(const std::string& key);

  // In the order of registration, which the lookups walk.
  std::vector<std::pair<std::string, Fx>> beamMap;
  std::vector<std::string> toRemove;
};
