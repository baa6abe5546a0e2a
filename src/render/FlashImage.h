#pragma once
// A light streak moving over an interface image, drawn entirely by the flash shader
// "Wuixkit/Flash" with the parameters scripts give it. Run puts the flash material on the
// image, Stop gives the image its own material back.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/ui/DisplayObject.h"

class FlashImage : public std::enable_shared_from_this<FlashImage> {
 public:
  static constexpr const char* kShader = "Wuixkit/Flash";

  FlashImage() = default;
  explicit FlashImage(std::shared_ptr<Engine::UI::Image> image);
  FlashImage(const FlashImage&) = delete;
  FlashImage& operator=(const FlashImage&) = delete;
  ~FlashImage();

  std::shared_ptr<Engine::UI::Image> image;
  std::shared_ptr<Engine::Material> material;
  std::shared_ptr<Engine::Material> srcMat;

  // The streak's angle, width, interval and duration, and its colour as "#RRGGBB" or
  // "#AARRGGBB"; nothing without an image.
  void SetFlashArg(float _Angle, float _Width, float _Interval, float _Duration, const std::string& _FlowColor);
  void Run();
  void Stop();
  // 100 ms after the image left the stage, the flash material goes if the image was disposed.
  void OnRemove(Engine::UI::EventContext& context);

 private:
  int removeToken_ = 0;
};
