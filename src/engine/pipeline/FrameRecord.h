#pragma once
// The record of what the pipeline did, camera by camera and frame by frame, for tests (and
// anyone who wants to see what would have been drawn). A camera frame holds, in order:
//   passes       every pass that ran, with its event, in the order they executed;
//   buffers      every command buffer the context executed, by name, with its commands
//                (the frame's set-up buffer is "CameraSetup", its clean-up buffer
//                "CameraCleanup");
//   temporaries  every temporary target got in the frame, with its size and whether it is
//                still alive (false once released, or freed at the end of the frame);
//   draws        every draw of culled renderers, by shader pass tag, with what it drew;
//   leaked       the temporaries still alive when the frame ended, which the pipeline then
//                freed (and reported once per name in the engine log).
// The last `capacity()` camera frames are kept (64 by default).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct ExecutedBuffer {
  std::string name;
  std::vector<RenderCommand> commands;
  // The commands as text (RenderCommand::ToString).
  std::vector<std::string> lines() const;
};

struct TemporaryTarget {
  int nameId = 0;
  std::string name;
  RenderTextureDescriptor descriptor;
  FilterMode filter = FilterMode::Point;
  bool live = true;
};

struct DrawRecord {
  std::string shaderTag;
  SortingCriteria sorting = SortingCriteria::None;
  FilteringSettings filtering;
  std::vector<Ref<Renderer>> renderers;
  // The drawn renderers' object names, in drawing order.
  std::vector<std::string> names() const;
};

struct PassRecord {
  std::string name;
  int event = 0;
};

struct CameraFrame {
  std::int64_t frame = 0;
  Ref<Engine::Camera> camera;
  std::string cameraName;
  // The camera's state when it rendered.
  std::string target;
  int cullingMask = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor;
  bool allowMSAA = false;
  AntialiasingMode antialiasing = AntialiasingMode::None;
  bool postProcessing = false;
  float fieldOfView = 0;

  std::vector<PassRecord> passes;
  std::vector<ExecutedBuffer> buffers;
  std::vector<TemporaryTarget> temporaries;
  std::vector<DrawRecord> draws;
  std::vector<std::string> leaked;

  // Lookups by name; nullptr or empty when there is none.
  std::vector<const ExecutedBuffer*> Buffers(const std::string& name) const;
  const ExecutedBuffer* Buffer(const std::string& name) const;
  const TemporaryTarget* Temporary(const std::string& name) const;
  std::vector<const DrawRecord*> Draws(const std::string& shaderTag) const;
  const DrawRecord* Draw(const std::string& shaderTag) const;
};

class FrameRecord {
 public:
  static const std::deque<CameraFrame>& frames();
  // The most recent frame of that camera, or nullptr.
  static const CameraFrame* Last(const Camera* camera);
  // Every recorded frame of that camera, oldest first.
  static std::vector<const CameraFrame*> Of(const Camera* camera);
  // The camera frames of one engine frame (Time::frameCount), in rendering order.
  static std::vector<const CameraFrame*> InFrame(std::int64_t frame);
  static std::size_t capacity();
  static void SetCapacity(std::size_t frames);
  static void Clear();

  // The pipeline adds each camera frame when it is done.
  static void Add(CameraFrame frame);
};

}  // namespace Engine
