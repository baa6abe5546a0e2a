#pragma once
// What shows an interface object on the stage: its display object. Every interface object
// has one (a Container, unless its kind shows something of its own, like an Image); a graph
// can hold a native display object made elsewhere. A display object is on the stage while
// the interface object it belongs to is (its owner: the object it shows, or the graph that
// holds it); it hears when that changes (onAddedToStage, onRemovedFromStage).
//
// Each display object has a scene object (made on first use, kept across scene loads, on
// layer 0), which is what moves when code moves "the interface object's scene object"; the
// interface layout itself is not driven by it. Disposing destroys it.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

namespace Engine::UI {

class DisplayObject;
class UIObject;
class UITexture;

// What a stage event handler is told.
struct EventContext {
  DisplayObject* sender = nullptr;
  std::string type;  // "onAddedToStage" or "onRemovedFromStage"
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject();

  std::string name;

  // The interface object it shows, or the graph that holds it; none while it belongs to none.
  UIObject* owner() const { return owner_; }
  void SetOwner(UIObject* owner) { owner_ = owner; }
  bool onStage() const;

  // Its own size when set, else its owner's.
  virtual float width() const;
  virtual float height() const;
  void SetSize(float width, float height);

  // From its local space (interface units, Y down) to the stage's (screen pixels, Y down).
  Vector2 LocalToGlobal(Vector2 point) const;
  Vector2 GlobalToLocal(Vector2 point) const;
  // The rectangle, given in this object's space, in `targetSpace`'s (the stage's for none):
  // the box around its transformed corners.
  Rect TransformRect(const Rect& rect, const DisplayObject* targetSpace) const;

  Event<EventContext&> onAddedToStage;
  Event<EventContext&> onRemovedFromStage;
  // Raises the matching event (the toolkit calls it when the owner's stage state changes).
  void RaiseStage(bool added);

  GameObject* gameObject();
  bool isDisposed() const { return disposed_; }
  virtual void Dispose();

 protected:
  std::optional<Vector2> size_;

 private:
  UIObject* owner_ = nullptr;
  Ref<GameObject> gameObject_;
  bool disposed_ = false;
};

// The display object of interface objects that show nothing of their own.
class Container : public DisplayObject {};

enum class BlendMode : int { Normal = 0, Off = 1, Add = 2, Multiply = 3, Screen = 4 };

// Shows a texture object, through a material when it has one.
class Image : public DisplayObject {
 public:
  // The shader an image draws with when it has no material of its own.
  static constexpr const char* kDefaultShader = "Wuixkit/Image";

  std::shared_ptr<Engine::Material> material;
  // The material's shader name, or the default one without a material.
  std::string shader() const;

  const std::shared_ptr<UITexture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<UITexture> texture) { texture_ = std::move(texture); }
  BlendMode blendMode = BlendMode::Normal;
  // The nine-grid rectangle, in the texture's own pixels, when the image scales that way.
  std::optional<Rect> scale9Grid;

  // Its own size, else its owner's, else its texture's.
  float width() const override;
  float height() const override;

 private:
  std::shared_ptr<UITexture> texture_;
};

}  // namespace Engine::UI
