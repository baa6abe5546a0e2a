#pragma once
// The line of a beam, a lightning or a ray light, on a pooled line template: a line renderer
// whose point 1 sits at (0, 0, beamLength) in the object's own space while the object faces the
// end point, with optional impact and muzzle markers. Every frame it follows its source
// (lifted by srcFixY) and its target (lifted by fixY) while they are active.
//
// It knows who may end it: a source or target unit leaving the field (IRemove) lets go of
// that end (BindRemoveSrc / BindRemoveTarget) or removes the whole line from the beam registry
// (OnRemove, bound by the beam kind), and a beam's hit marker goes with its unit while it is
// still this line's marker.
//
// Life: created → line renderer, width, texture scale and particle follower found; enabled
// (pool reuse included) → narrowest width; disabled (back in the pool) → every removal
// subscription taken off, both ends and the marker forgotten. Main thread only.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "skill/EffectDistance.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

class FxBeam : public Engine::Cloneable<FxBeam, Engine::Behaviour> {
 public:
  FxBeam() = default;
  // A copy finds its own line renderer and follower and takes no subscriptions or ends.
  FxBeam(const FxBeam& other);

  Engine::Transform* Src() const { return src.get(); }
  // The source as a reference: compared without looking the object up.
  const Engine::Ref<Engine::Transform>& SrcRef() const { return src; }
  // Stores the source and, when there is one, moves the line object onto it.
  void set_Src(Engine::Transform* value);
  Engine::Transform* Target() const { return target.get(); }
  // Stores the target and, when there is one, points the line at it.
  void set_Target(Engine::Transform* value);

  // Points the line at pos lifted by fixY; the particle follower is told the new length when it
  // changed by 0.05 or more.
  void SetTarget(Engine::Vector3 pos);
  // The end point without its lift (from the impact marker), or the line object's position
  // without one.
  Engine::Vector3 TargetPos() const;
  // Points the line at value lifted by fixY; moves no muzzle marker, tells no follower.
  void set_TargetPos(Engine::Vector3 value);
  // Moves the line object to value lifted by srcFixY.
  void set_SrcPos(Engine::Vector3 value);
  void SetPosition(Engine::Transform* tran, Engine::Vector3 pos);

  // Subscribe once to the unit's OnRemove (nothing for an object without IRemove).
  void BindRemoveTarget(Engine::GameObject* go);
  void BindRemoveSrc(Engine::GameObject* go);
  // The target (or source) unit left: the line keeps its last end point (or start).
  void OnRemoveTarget();
  void OnRemoveSrc();
  // Takes the line's entry out of the beam registry (the line goes back to its pool).
  void OnRemove();
  // Subscribes OnRemove to the unit's OnRemove once and, with a marker, a handler that removes
  // the marker while it is still this line's marker.
  void BindRemoveLine(Engine::GameObject* go);
  // The hit marker that goes with a leaving unit, until it ends or the line is pooled. It is
  // this line's while it is out following `follows` (a pooled marker may be reused elsewhere).
  void SetHitMarker(Engine::GameObject* marker, Engine::Transform* follows);
  Engine::GameObject* HitMarker() const;

  // Narrowest width (with overrideWidth).
  void ResetCrude();
  // Widens by `crude` of the span between MinWidth and MaxWidth, up to MaxWidth (with
  // overrideWidth).
  void AddCrude(float crude);

  float UVTime = 1;
  float MaxBeamLength = 100;
  Engine::Ref<Engine::Transform> rayImpact;
  Engine::Ref<Engine::Transform> rayMuzzle;
  float beamLength = 0;
  int srcID = 0;
  int targetID = 0;
  float fixY = 0;
  float srcFixY = 0;
  bool AnimateUV = true;
  bool overrideWidth = false;
  float MaxWidth = 0.25f;
  float MinWidth = 0.04f;
  // An object whose leaving also ends the source (the firing unit when the source is its muzzle).
  Engine::Ref<Engine::GameObject> bindSrc;
  // In descriptions the markers are paths below the line object, found when it is created.
  std::string rayImpactPath;
  std::string rayMuzzlePath;

  float curWidth() const { return curWidth_; }
  float lastLeng() const { return lastLeng_; }
  Engine::Vector4 BaseMapST() const { return _BaseMap_ST; }
  Engine::LineRenderer* Line() const { return lineRenderer.get(); }

  void RemapReferences(const Engine::ObjectRemap& remap) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Points the line object at e (already lifted): faces it, sets the length and point 1 and
  // places the impact marker 0.1 short of it.
  void PointAt(Engine::Vector3 e);
  void Unbind(Engine::Transform* t);
  // Keys of the three removal subscriptions and of the marker's.
  const void* TargetKey() const { return &keys_[0]; }
  const void* SrcKey() const { return &keys_[1]; }
  const void* LineKey() const { return &keys_[2]; }
  const void* MarkerKey() const { return &keys_[3]; }

  float animateUVTime = 0;
  float initialBeamOffset = 0;
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Engine::Transform> src;
  float curWidth_ = 0;
  float lastLeng_ = 0;
  Engine::MaterialPropertyBlock block;
  Engine::Vector4 _BaseMap_ST;
  Engine::Ref<EffectDistance> effectDistance;
  Engine::Ref<Engine::GameObject> hitMarker_;
  Engine::Ref<Engine::Transform> markerFollows_;
  // The units the line and marker handlers were subscribed with, to take them off again.
  std::vector<Engine::Ref<Engine::GameObject>> lineBound_;
  char keys_[4] = {};
};
