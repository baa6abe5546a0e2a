#pragma once
// The battle background, drawn from one baked picture. Placed on the battle's 3D camera, it
// sets the scene up at its first frame: the materials that draw the picture, a substitute for
// the pipeline's opaque texture made from the picture, scenery renderers hidden (everything
// outside `needShowMask`), kept as invisible shadow casters or turned into depth-only writers,
// and the background-picture feature switched on for itself. Every frame the feature's pass
// calls RenderBg, which draws the picture full screen for this camera only.
//
// It also carries the baking steps that make such pictures from the live scene (not used
// while the game runs): CreateBgTexture, CreateNearTexture, CreateBgCamera, ChangeDefaultLayer.
#include <memory>
#include <optional>
#include <vector>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/ScriptableRenderContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

class BgTextureRenderer : public Engine::Cloneable<BgTextureRenderer, Engine::Behaviour> {
 public:
  std::shared_ptr<Engine::Texture> tex;
  std::shared_ptr<Engine::Texture> nearTex;
  std::shared_ptr<Engine::RenderTexture> opaqueTex;
  std::shared_ptr<Engine::Shader> blitShader;
  std::shared_ptr<Engine::Shader> writeDepthShader;
  std::shared_ptr<Engine::Shader> blitShader2;
  std::shared_ptr<Engine::Shader> opaqueShader;
  std::vector<Engine::Ref<Engine::Renderer>> needWriteDepthRenderers;
  std::vector<Engine::Ref<Engine::Renderer>> needCastShadowRenderers;
  std::vector<Engine::Ref<Engine::Renderer>> alphaClipOnRenderers;
  int needShowMask = 0;
  int nearMask = 0;
  int alwaysShot = 0;
  int alwaysNotShot = 0;
  std::shared_ptr<Engine::Material> _finalBlitMat;
  std::shared_ptr<Engine::Material> _blitBgMat;
  std::shared_ptr<Engine::Material> _opaqueMat;
  Engine::Ref<Engine::Camera> _cameraOf3D;
  Engine::Ref<Engine::Camera> _currentRenderCamera;
  Engine::Ref<Engine::GameObject> root;
  std::shared_ptr<Engine::Mesh> _fullScreenTriangle;

  static inline const int TextureSize = Engine::Shader::PropertyToID("_TextureSize");
  static inline const int NearMap = Engine::Shader::PropertyToID("_NearMap");
  static inline const int TempColorTexture = Engine::Shader::PropertyToID("_TempColorTexture");
  static inline const int MainTex = Engine::Shader::PropertyToID("_MainTex");
  static inline const int BaseMap = Engine::Shader::PropertyToID("_BaseMap");
  static inline const int CameraOpaqueTexture = Engine::Shader::PropertyToID("_CameraOpaqueTexture");
  static inline const int Scale = Engine::Shader::PropertyToID("_Scale");

  // The background pass of each camera's frame: draws the picture for the 3D camera only.
  void RenderBg(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData);
  // The foreground pass's clean-up.
  void OnCameraCleanup(Engine::CommandBuffer& cmd);

  // Baking.
  std::shared_ptr<Engine::RenderTexture> CreateBgTexture(int width, int height, float fov);
  std::shared_ptr<Engine::RenderTexture> CreateNearTexture(int width, int height, float fov);
  Engine::Camera* CreateBgCamera();
  void ChangeDefaultLayer();
  void RenderTex(std::optional<int> layerMask = std::nullopt);

  // The set-up of the first frame.
  void Init();

 protected:
  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  const std::shared_ptr<Engine::Mesh>& FullScreenTriangle();
  // tan(half the 3D camera's field of view) / tan 20°: the pictures are made for 40 degrees.
  float FovScale() const;
  std::shared_ptr<Engine::RenderTexture> Bake(int width, int height, float fov, int mask);
  void HideSceneryOutsideShowMask();
  void MakeDepthWriters();
};
