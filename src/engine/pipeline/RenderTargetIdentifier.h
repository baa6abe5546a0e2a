#pragma once
// Names a render target inside a camera's frame: the camera's own colour target, a temporary
// target by its property id, or a render texture.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class RenderTexture;

class RenderTargetIdentifier {
 public:
  enum class Kind { None, CameraTarget, Temporary, Texture };

  RenderTargetIdentifier() = default;
  // A temporary target by the property id it was got under.
  RenderTargetIdentifier(int nameId) : kind_(Kind::Temporary), nameId_(nameId) {}
  RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture);
  static RenderTargetIdentifier CameraTarget();

  Kind kind() const { return kind_; }
  int nameId() const { return nameId_; }
  const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
  // "CameraTarget", the temporary's property name, or the texture's name ("" for none).
  std::string ToString() const;

  friend bool operator==(const RenderTargetIdentifier& a, const RenderTargetIdentifier& b) {
    return a.kind_ == b.kind_ && a.nameId_ == b.nameId_ && a.texture_ == b.texture_;
  }

 private:
  Kind kind_ = Kind::None;
  int nameId_ = 0;
  std::shared_ptr<RenderTexture> texture_;
};

// A temporary target named once: Init takes the property id of the name.
struct RenderTargetHandle {
  int id = 0;
  void Init(std::string_view name);
  RenderTargetIdentifier Identifier() const { return RenderTargetIdentifier(id); }
};

}  // namespace Engine
