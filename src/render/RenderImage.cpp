/*
 * Builds the view's image, scene tree and render texture, and drives the camera by hand. The
 * constructor puts the image into the placeholder and subscribes to its stage events; those events
 * start and stop a timer keyed by `this`, and each tick calls Render, which turns the model root
 * and draws into the texture. Models hang under the model root, while SetBackground builds a
 * four-corner mesh from the UV rectangles that GetImageUVRect works out. Scene objects are held
 * through Refs and fetched again at each use, so the code checks for ones that have gone.
 */
#include "render/RenderImage.h"

#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ToolSet.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITimers.h"
#include "render/SceneSteps.h"

namespace {
using Engine::Mathf;
using Engine::Rect;
using Engine::Vector2;

Engine::GameObject* Child(const char* name, Engine::Transform* parent) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  return go;
}

// A missing object or one without a display object gives null, which leaves the caller to decide
// whether the image is required. Only a display object of another type throws.
Engine::UI::Image* ImageOf(const std::shared_ptr<Engine::UI::UIObject>& object, const char* which) {
  if (!object) return nullptr;
  Engine::UI::DisplayObject* display = object->displayObject();
  if (!display) return nullptr;
  auto* image = dynamic_cast<Engine::UI::Image*>(display);
  if (!image) throw std::invalid_argument(std::string("SetBackground: the display object of ") + which + " is not an image");
  return image;
}

template <class T>
T* GetOrAdd(Engine::GameObject& go) {
  if (auto* c = go.GetComponent<T>()) return c;
  return go.AddComponent<T>();
}
}  // namespace

RenderImage::RenderImage(std::shared_ptr<Engine::UI::UIGraph> holder, Engine::GameObject* root, Engine::Camera* camera) {
  // The arguments are checked before anything is created, so a throw here leaves the scene, the
  // holder and the camera untouched.
  if (!holder || !root || !camera) throw std::invalid_argument("RenderImage needs a placeholder graph, a root object and a camera");
  _width = static_cast<int>(holder->width);
  _height = static_cast<int>(holder->height);
  _cacheTexture = true;
  _image = std::make_shared<Engine::UI::Image>();
  holder->SetNativeObject(_image);
  _camera = camera;
  camera->set_enabled(false);
  auto* top = Child("RenderImage", root->transform());
  _root = top->transform();
  modelRoot_ = Child("model_root", top->transform())->transform();
  _background = Child("background", top->transform())->transform();
  _background->set_localPosition(Engine::Vector3::zero);
  // The layer is set once both children exist, so the whole tree gets the layer of `root`.
  SetLayer(top, root->layer());
  // Both handlers capture a raw `this`. The tokens are kept so that the destructor or Dispose can
  // remove them before the object goes away.
  addedToken_ = _image->onAddedToStage.Add([this](Engine::UI::EventContext&) { OnAddedToStage(); });
  removedToken_ = _image->onRemovedFromStage.Add([this](Engine::UI::EventContext&) { OnRemoveFromStage(); });
  // If the holder was already on the stage, the image may have been added before the handlers
  // existed, so the handler is called directly.
  if (_image->onStage()) OnAddedToStage();
  else camera->set_enabled(false);
}

RenderImage::~RenderImage() {
  Engine::UI::UITimers::RemoveKey(this);
  if (_image) {
    _image->onAddedToStage.Remove(addedToken_);
    _image->onRemovedFromStage.Remove(removedToken_);
  }
}

void RenderImage::OnAddedToStage() {
  if (!_renderTexture) CreateTexture();
  // Removing the old timer first keeps a single one under this key; a second would render, and
  // turn the model, twice per frame.
  Engine::UI::UITimers::RemoveKey(this);
  Engine::UI::UITimers::Add(0, 0, [this] { Render(); }, this);
  if (auto* c = _camera.get()) c->set_enabled(false);
  // Rendering at once fills the texture without waiting for the first timer tick.
  Render();
}

void RenderImage::OnRemoveFromStage() {
  // The constructor sets _cacheTexture to true, so the texture survives leaving the stage and the
  // next OnAddedToStage reuses it.
  if (!_cacheTexture) DestroyTexture();
  Engine::UI::UITimers::RemoveKey(this);
  if (auto* c = _camera.get()) c->set_enabled(false);
}

void RenderImage::Render() {
  // The turn is counted per render, not per second: StartRotate(2) gives 120 degrees after 60
  // renders. It is applied before the camera check, so the root turns even when the camera is
  // gone.
  if (_rotating != 0) {
    if (auto* r = modelRoot_.get()) {
      Engine::Vector3 e = r->localEulerAngles();
      e.y += _rotating;
      r->set_localEulerAngles(e);
    }
  }
  Engine::Camera* camera = _camera.get();
  if (!camera) return;
  camera->set_targetTexture(_renderTexture);
  // The active target is global state, so it is saved here and put back after the draw; otherwise
  // later drawing would land in this texture.
  const auto previous = Engine::RenderTexture::active();
  Engine::RenderTexture::set_active(_renderTexture);
  // Clearing to zero alpha leaves the pixels the camera doesn't cover transparent in the texture.
  Engine::GL::Clear(true, true, Engine::Color(0, 0, 0, 0));
  camera->Render();
  Engine::RenderTexture::set_active(previous);
}

void RenderImage::CreateTexture() {
  if (_renderTexture) return;
  Engine::RenderTextureDescriptor d(_width, _height, Engine::RenderTextureFormat::DefaultHDR, 24);
  d.msaaSamples = 1;
  d.useMipMap = false;
  auto texture = std::make_shared<Engine::RenderTexture>(d);
  texture->set_filterMode(Engine::FilterMode::Bilinear);
  texture->set_anisoLevel(0);
  _renderTexture = texture;
  _image->set_texture(std::make_shared<Engine::UI::UITexture>(texture));
  // The texture's pixels, alpha included, replace what lies below.
  _image->blendMode = Engine::UI::BlendMode::Off;
}

// Safe to call without a texture. The image is detached as well, so it doesn't keep showing the
// destroyed texture; a later OnAddedToStage creates a new one.
void RenderImage::DestroyTexture() {
  if (!_renderTexture) return;
  Engine::Object::Destroy(_renderTexture.get());
  _renderTexture = nullptr;
  if (_image) _image->set_texture(nullptr);
}

void RenderImage::Blend() {
  if (_image) _image->blendMode = Engine::UI::BlendMode::Normal;
}

void RenderImage::LoadModel(Engine::GameObject* go) {
  // Unloading comes first, even for a null `go`, and also resets the rotation, so StartRotate has
  // to be called after LoadModel. The model already shown must not be passed in again, because it
  // is destroyed here.
  UnloadModel();
  if (!go) return;
  _model = go->transform();
  go->transform()->SetParent(modelRoot_.get(), false);
  Render::ResetLocal(*go->transform());
  SetLayer(go, _root ? _root->gameObject()->layer() : go->layer());
}

void RenderImage::UnloadModel() {
  if (auto* m = _model.get()) Engine::Object::Destroy(m->gameObject());
  _model.reset();
  _rotating = 0;
}

void RenderImage::SetLayer(Engine::GameObject* go, int layer) {
  if (!go) return;
  // The objects are gathered first and changed after the walk, because the visitor receives them
  // as const. Unlike Render::SetLayer, this writes to the whole subtree even when its top already
  // has the layer.
  std::vector<Engine::GameObject*> all;
  go->VisitSubtree(true, [&](const Engine::GameObject& o) {
    all.push_back(const_cast<Engine::GameObject*>(&o));
    return true;
  });
  for (auto* o : all) o->set_layer(layer);
}

Rect RenderImage::GetImageUVRect(const Engine::UI::Image& image, const Rect& localRect, std::vector<Vector2>& uv) {
  const auto& texture = image.texture();
  if (!texture) throw std::invalid_argument("GetImageUVRect: the image has no texture");
  const float W = image.width(), H = image.height();
  // Only the part of `localRect` inside the image counts; whatever sticks out is cut off.
  const Rect B = Rect::Intersection(Rect(0, 0, W, H), localRect);
  const Rect U = texture->uvRect;
  Rect result;
  if (!image.scale9Grid) {
    // The image's y runs downwards and v runs upwards, so the vertical ends swap. With H = 100, a
    // UV rectangle from 0 to 1 and a part covering y 0 to 25, v runs from 0.75 to 1.
    result = Rect::MinMaxRect(Mathf::Lerp(U.xMin(), U.xMax(), B.xMin() / W), Mathf::Lerp(U.yMin(), U.yMax(), (H - B.yMax()) / H),
                              Mathf::Lerp(U.xMin(), U.xMax(), B.xMax() / W), Mathf::Lerp(U.yMin(), U.yMax(), (H - B.yMin()) / H));
  } else {
    const Rect G = *image.scale9Grid;
    const Vector2 source = texture->originalSize();
    const float sw = source.x, sh = source.y;
    // The UV rectangle of the grid's middle cell, measured against the texture's original size and
    // flipped vertically like the plain case.
    const Rect inner = Rect::MinMaxRect(
        Mathf::Lerp(U.xMin(), U.xMax(), G.xMin() / sw), Mathf::Lerp(U.yMin(), U.yMax(), (sh - G.yMax()) / sh),
        Mathf::Lerp(U.xMin(), U.xMax(), G.xMax() / sw), Mathf::Lerp(U.yMin(), U.yMax(), (sh - G.yMin()) / sh));
    // The borders keep their source size and the middle takes up the rest. With W = 200, sw = 100
    // and a grid at x 20 with width 60, the borders total 40 and vw is 160; x = 20 then maps to
    // the middle cell's left edge and x = 180 to its right edge.
    const float vw = W - (sw - G.width), vh = H - (sh - G.height);
    result = Rect::MinMaxRect(
        Mathf::Lerp(inner.xMin(), inner.xMax(), (B.x - G.x) / vw),
        Mathf::Lerp(inner.yMin(), inner.yMax(), ((H - B.yMax()) - (sh - G.yMax())) / vh),
        Mathf::Lerp(inner.xMin(), inner.xMax(), (B.xMax() - G.x) / vw),
        Mathf::Lerp(inner.yMin(), inner.yMax(), (H - B.yMin() - G.y) / vh));
  }
  // The corners go bottom left, top left, top right, bottom right, an order the triangle indices
  // in SetBackground rely on. Only `uv` is turned for a rotated texture; the returned rectangle is
  // not.
  uv = {{result.xMin(), result.yMin()}, {result.xMin(), result.yMax()}, {result.xMax(), result.yMax()}, {result.xMax(), result.yMin()}};
  if (texture->rotated) Engine::UI::ToolSet::RotateUV(uv, texture->uvRect);
  return result;
}

void RenderImage::SetBackground(const std::shared_ptr<Engine::UI::UIObject>& image1,
                                const std::shared_ptr<Engine::UI::UIObject>& image2) {
  Engine::UI::Image* first = ImageOf(image1, "the first image");
  Engine::UI::Image* second = ImageOf(image2, "the second image");
  // The second image is optional, the first is not. This check and the texture check in
  // GetImageUVRect both run before the scene is changed, so a throw leaves the old background in
  // place.
  if (!first) throw std::invalid_argument("SetBackground: there is no first image");
  Engine::Transform* background = _background.get();
  Engine::Camera* camera = _camera.get();
  if (!background || !camera) return;

  const Rect view(0, 0, static_cast<float>(_width), static_cast<float>(_height));
  std::vector<Vector2> uv1, uv2;
  // The view rectangle is converted into each image's own space, so each UV rectangle covers the
  // part of that image lying behind the view.
  const Rect R = GetImageUVRect(*first, _image->TransformRect(view, first), uv1);
  if (second) GetImageUVRect(*second, _image->TransformRect(view, second), uv2);

  Engine::Vector3 p = background->position();
  p.z = camera->farClipPlane();
  background->set_position(p);

  std::vector<Engine::Vector3> vertices;
  // Rescales the UV corners to the range -1 to 1. With R.x = 0.25 and R.width = 0.5, u = 0.25
  // gives -1 and u = 0.75 gives 1.
  for (const Vector2& u : uv1)
    vertices.emplace_back((u.x - R.x) / R.width * 2 - 1, (u.y - R.y) / R.height * 2 - 1, 0);
  auto mesh = std::make_shared<Engine::Mesh>();
  mesh->set_vertices(std::move(vertices));
  mesh->set_uv(uv1);
  if (second) mesh->set_uv2(uv2);
  mesh->set_colors(std::vector<Engine::Color>(4, Engine::Color::white));
  mesh->set_triangles({0, 1, 2, 2, 3, 0});
  Engine::GameObject& go = *background->gameObject();
  // The filter and renderer are reused when present, so calling again replaces the mesh and
  // material instead of stacking components.
  GetOrAdd<Engine::MeshFilter>(go)->set_sharedMesh(mesh);
  auto* renderer = GetOrAdd<Engine::MeshRenderer>(go);
  renderer->set_shadowCastingMode(Engine::ShadowCastingMode::Off);
  renderer->set_receiveShadows(false);
  auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(kBackgroundShader));
  material->set_mainTexture(first->texture()->nativeTexture());
  if (second && second->texture()) material->SetTexture("_Tex2", second->texture()->nativeTexture());
  renderer->set_sharedMaterial(material);
}

// The texture goes first because DestroyTexture detaches it from _image, which is cleared at the
// end. With _image null, the destructor skips removing the handlers a second time.
void RenderImage::Dispose() {
  DestroyTexture();
  OnRemoveFromStage();
  if (auto* top = _root.get()) Engine::Object::Destroy(top->gameObject());
  if (_image) {
    _image->onAddedToStage.Remove(addedToken_);
    _image->onRemovedFromStage.Remove(removedToken_);
    _image->Dispose();
  }
  _image = nullptr;
}
