#pragma once
// A 3D model shown inside the interface: a camera that is never enabled renders a private set
// of scene objects (the model under "model_root", and optionally a flat background cut from
// one or two interface images) into a render texture, which an image shows in place of a
// placeholder graph. While the view is on the stage it renders once per frame from the
// toolkit's timer service; off the stage it stops and keeps its texture. Dispose frees it all.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIImage.h"

class RenderImage : public std::enable_shared_from_this<RenderImage> {
 public:
  static constexpr const char* kBackgroundShader = "Game/FullScreen";

  RenderImage(std::shared_ptr<Engine::UI::UIGraph> holder, Engine::GameObject* root, Engine::Camera* camera);
  RenderImage(const RenderImage&) = delete;
  RenderImage& operator=(const RenderImage&) = delete;
  ~RenderImage();

  Engine::Transform* modelRoot() const { return modelRoot_.get(); }

  // The model replaces the one shown before; none only unloads.
  void LoadModel(Engine::GameObject* go);
  // Destroys the model, and always stops the turn.
  void UnloadModel();
  // Degrees added to the model root's Y angle at every render.
  void StartRotate(float delta) { _rotating = delta; }
  void StopRotate() { _rotating = 0; }
  // A background cut from the images' parts behind the view (the second blended over the
  // first). Each given object's display object must be an image (std::invalid_argument
  // otherwise, and nothing changes).
  void SetBackground(const std::shared_ptr<Engine::UI::UIObject>& image1, const std::shared_ptr<Engine::UI::UIObject>& image2);
  void SetBackgroundOne(const std::shared_ptr<Engine::UI::UIObject>& image) { SetBackground(image, nullptr); }
  // The view image blends normally over what lies below (by default its pixels replace it).
  void Blend();
  void Dispose();

  void CreateTexture();
  void DestroyTexture();
  void OnAddedToStage();
  void OnRemoveFromStage();
  void Render();
  static void SetLayer(Engine::GameObject* go, int layer);
  // The UV rectangle of the part of the image that `localRect` (in the image's space) covers,
  // through its nine-grid when it has one; `uv` gets its four corners (turned when the texture
  // is stored turned in its atlas).
  static Engine::Rect GetImageUVRect(const Engine::UI::Image& image, const Engine::Rect& localRect,
                                     std::vector<Engine::Vector2>& uv);

  const std::shared_ptr<Engine::RenderTexture>& renderTexture() const { return _renderTexture; }
  const std::shared_ptr<Engine::UI::Image>& image() const { return _image; }
  Engine::Transform* background() const { return _background.get(); }
  Engine::Transform* model() const { return _model.get(); }
  float rotating() const { return _rotating; }

 private:
  Engine::Ref<Engine::Transform> modelRoot_;
  Engine::Ref<Engine::Camera> _camera;
  std::shared_ptr<Engine::UI::Image> _image;
  Engine::Ref<Engine::Transform> _root;
  Engine::Ref<Engine::Transform> _background;
  Engine::Ref<Engine::Transform> _model;
  std::shared_ptr<Engine::RenderTexture> _renderTexture;
  int _width = 0;
  int _height = 0;
  bool _cacheTexture = true;
  float _rotating = 0;
  int addedToken_ = 0;
  int removedToken_ = 0;
};
