#pragma once
// The result of a catalogue scene load. A scene loaded with activation is in the scene
// manager at once; one loaded without it holds its objects back until ActivateAsync(),
// which places them at the next catalogue update (Scene() is invalid until then).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject;
template <class T>
class AsyncOperationHandle;

struct SceneInstanceData {
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  Scene scene;
  bool activated = false;
  // The roots read but not yet placed (objects that belong to no scene).
  std::vector<Ref<GameObject>> pendingRoots;
};

class SceneInstance {
 public:
  SceneInstance() = default;
  explicit SceneInstance(std::shared_ptr<SceneInstanceData> data) : data_(std::move(data)) {}

  // The loaded scene; invalid before activation and after unload.
  Engine::Scene Scene() const { return data_ ? data_->scene : Engine::Scene(); }
  bool activated() const { return data_ && data_->activated; }
  const std::string& name() const;
  // Places the held-back objects at the next catalogue update (done at once for a scene
  // that is active already). The operation holds nothing; releasing it is optional.
  AsyncOperationHandle<void> ActivateAsync() const;
  // The same without a handle: the catalogue releases the operation once it has finished.
  void Activate() const;

  const std::shared_ptr<SceneInstanceData>& data() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  std::shared_ptr<SceneInstanceData> data_;
};

}  // namespace Engine
