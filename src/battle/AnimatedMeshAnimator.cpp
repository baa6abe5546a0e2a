/*
 * Keeps a table of baked clips and shows one by sending its numbers to the property block
 * controller. Play and Stop set the values first and then call Apply once. The registration at the
 * end fills the table from an object template, either from clips written inline or from a bake
 * loaded by key.
 */
#include "battle/AnimatedMeshAnimator.h"

#include <stdexcept>

#include "battle/MaterialPropertyBlockController.h"
#include "engine/animation/VertexAnimation.h"
#include "engine/catalog/Catalog.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
// Made on first use and then shared by all animators.
const Engine::ShaderPropertyId& StartFrameId() {
  static const Engine::ShaderPropertyId id("_StartFrame");
  return id;
}
const Engine::ShaderPropertyId& FrameCountId() {
  static const Engine::ShaderPropertyId id("_FrameCount");
  return id;
}
}  // namespace

// With duplicate names the first entry wins. The pointer leads into the table, as does the
// reference Play returns, so neither may be kept across a Setup.
const AnimationFrameInfo* AnimatedMeshAnimator::Find(const std::string& name) const {
  for (const auto& clip : FrameInformations)
    if (clip.Name == name) return &clip;
  return nullptr;
}

// The found component is remembered; while there is none, each call looks again.
MaterialPropertyBlockController* AnimatedMeshAnimator::Controller() {
  if (!PropertyBlockController) PropertyBlockController = GetComponent<MaterialPropertyBlockController>();
  return PropertyBlockController.get();
}

const AnimationFrameInfo& AnimatedMeshAnimator::Play(const std::string& animationName, float offsetSeconds,
                                                    const std::string& replaceAni) {
  const AnimationFrameInfo* clip = Find(animationName);
  if (!clip) clip = Find(replaceAni);
  if (!clip)
    throw std::runtime_error("AnimatedMeshAnimator on \"" + name() + "\": no clip \"" + animationName +
                             "\" and no clip \"" + replaceAni + "\"");
  // Without a controller nothing is written, yet the caller still gets the clip and the animator
  // counts as playing.
  if (auto* controller = Controller()) {
    controller->SetFloat(MaterialPropertyBlockController::OffsetSecondsId(), offsetSeconds);
    controller->SetFloat(StartFrameId(), static_cast<float>(clip->StartFrame));
    controller->SetFloat(FrameCountId(), static_cast<float>(clip->FrameCount));
    controller->Apply();
  }
  isPlaying_ = true;
  return *clip;
}

void AnimatedMeshAnimator::Stop() {
  if (auto* controller = Controller()) {
    // A range of one frame starting at 0 leaves the shader nothing to advance to. The offset stays
    // as Play last wrote it.
    controller->SetFloat(StartFrameId(), 0);
    controller->SetFloat(FrameCountId(), 1);
    controller->Apply();
  }
  isPlaying_ = false;
}

void AnimatedMeshAnimator::Setup(std::vector<AnimationFrameInfo> frameInformations,
                                 MaterialPropertyBlockController* propertyBlockController) {
  FrameInformations = std::move(frameInformations);
  PropertyBlockController = propertyBlockController;
}

// A cloned animator starts with a reference copied from its source, which has to be exchanged for
// the clone's own counterpart.
void AnimatedMeshAnimator::RemapReferences(const Engine::ObjectRemap& remap) {
  PropertyBlockController = remap(PropertyBlockController);
}

namespace {
// A bake named by key is read through the catalogue while the template is read; the template
// keeps its own copy of the clips, so the bake is let go at once.
std::vector<Engine::VertexAnimationClip> LoadBake(const std::string& key) {
  auto load = Engine::Catalog::LoadAssetAsync<Engine::VertexAnimation>(key);
  Engine::VertexAnimation* bake = load.WaitForCompletion();
  std::vector<Engine::VertexAnimationClip> clips;
  // The error text and the clips are copied before Release, because the bake must not be touched
  // after it.
  std::string error = load.error();
  if (bake) clips = bake->clips;
  Engine::Catalog::Release(load);
  if (!bake)
    throw std::invalid_argument("no VertexAnimation \"" + key + "\" could be loaded" +
                                (error.empty() ? std::string() : ": " + error));
  return clips;
}

// Initialising this constant runs the registration at program start. The field passes no
// controller, so Controller() looks for one on the object at the first Play or Stop.
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<AnimatedMeshAnimator>("AnimatedMeshAnimator")
      .Field("FrameInformations", [](AnimatedMeshAnimator& a, const nlohmann::json& v) {
        auto clips = v.is_string() ? LoadBake(v.get<std::string>()) : Engine::VertexAnimation::ReadClips(v, "clips");
        a.Setup(std::move(clips), nullptr);
      });
  return true;
}();
}  // namespace
