#pragma once
// A list of drawing commands that a pass fills and hands to the context, which carries them
// out in order. Buffers are named (the name shows in the frame record) and usually taken from
// the CommandBufferPool for the length of one pass.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

class Material;
class Mesh;

struct RenderCommand {
  enum class Kind { GetTemporary, ReleaseTemporary, Blit, DrawMesh, SetGlobalTexture };
  Kind kind = Kind::Blit;
  // Temporaries and global textures: the property id.
  int nameId = 0;
  RenderTextureDescriptor descriptor;
  FilterMode filter = FilterMode::Point;
  RenderTargetIdentifier source;
  RenderTargetIdentifier dest;
  std::shared_ptr<Material> material;
  // The material pass; -1 for all of them.
  int pass = -1;
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 matrix;

  // One readable line, as the frame record documents them:
  //   "GetTemporary RadialBlur 1080x2340 depth 24 Point Default"
  //   "ReleaseTemporary RadialBlur"
  //   "Blit CameraTarget -> RadialBlur material Copy pass -1"
  //   "DrawMesh Triangle material Bg pass -1"
  //   "SetGlobalTexture _Name RadialBlur"
  std::string ToString() const;
};

class CommandBuffer {
 public:
  explicit CommandBuffer(std::string name = "") : name(std::move(name)) {}

  std::string name;
  const std::vector<RenderCommand>& commands() const { return commands_; }
  // Empties the buffer.
  void Clear() { commands_.clear(); }

  // A temporary target under the property id, alive until released (or until the end of
  // its camera's frame, where one still alive is reported and freed).
  void GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
  void GetTemporaryRT(int nameId, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                      RenderTextureFormat format = RenderTextureFormat::Default);
  void ReleaseTemporaryRT(int nameId);
  // A plain copy (no material, pass 0).
  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest);
  // A copy through the material's pass (-1: every pass in turn).
  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
            std::shared_ptr<Material> material, int pass = -1);
  void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                int submeshIndex = 0, int shaderPass = -1);
  void SetGlobalTexture(int nameId, const RenderTargetIdentifier& target);

 private:
  std::vector<RenderCommand> commands_;
};

// Buffers for one pass: Get one, fill it, execute it and give it back in the same pass.
class CommandBufferPool {
 public:
  // An empty buffer with that name.
  static CommandBuffer& Get(const std::string& name = "");
  // Back to the pool (emptied); a buffer that did not come from the pool is ignored.
  static void Release(CommandBuffer& buffer);
  // Buffers taken and not given back.
  static int outstanding();
  // Takes every buffer back (Engine::Reset).
  static void Reset();
};

}  // namespace Engine
