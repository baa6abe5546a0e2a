#pragma once
// The registry of beam and lightning lines, keyed by source and target ids ("12_40"), aged
// once per frame by the game manager after its update hub.
#include <string>
#include <utility>
#include <vector>

#include "skill/Fx.h"

class BeamMgr {
 public:
  // The single registry, made on first use.
  static BeamMgr& Ins();

  static std::string Key(int srcId, int targetId);

  // Registers a line (the beam kinds do this); an existing key is replaced.
  void Add(const std::string& key, Fx fx);
  // Ages every line by the frame time and removes those whose lifetime has run out.
  void Update();
  void Remove(int srcId, int targetId);

  const Fx* Find(const std::string& key) const;
  std::size_t Count() const { return beamMap.size(); }

 private:
  void RemoveKey(const std::string& key);

  // In the order of registration, which the beam kinds' lookups walk.
  std::vector<std::pair<std::string, Fx>> beamMap;
  std::vector<std::string> toRemove;
};
