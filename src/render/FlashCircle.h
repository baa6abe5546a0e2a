#pragma once
// A circular sweep over an interface image (a cooldown, a radar-like highlight): the sweep
// shader "Wuixkit/Circle" draws the image up to an angle that the host turns every frame from
// the game manager's update hub. Scripts make one per image and drive it; it is shared
// (std::make_shared), as the scripts hold it, so the hub can tell when it is gone.
#include <memory>

#include "engine/render/Material.h"
#include "engine/task/Task.h"
#include "engine/ui/DisplayObject.h"

class FlashCircle : public std::enable_shared_from_this<FlashCircle> {
 public:
  static constexpr const char* kShader = "Wuixkit/Circle";

  // Only the speed is set.
  FlashCircle() = default;
  // The material is `mat`, else a copy of the image's own, else a new sweep material.
  FlashCircle(std::shared_ptr<Engine::UI::Image> image, float Max, std::shared_ptr<Engine::Material> mat = nullptr);
  FlashCircle(const FlashCircle&) = delete;
  FlashCircle& operator=(const FlashCircle&) = delete;
  ~FlashCircle();

  std::shared_ptr<Engine::UI::Image> image;
  // Angle units per second.
  float Speed = 1;
  std::shared_ptr<Engine::Material> material;

  // Sets the sweep up, once the image's texture is loaded (checked every 60 ms), and starts
  // it; done at once when the image already sweeps or has no texture, and given up when the
  // image or its texture is disposed while waiting.
  Engine::Task<void> Run();
  // Subscribes OnUpdate to the game manager's update hub, once.
  void StartUpdate();
  void OnUpdate(float dt);
  // The image loses its material; the sweep stops.
  void Stop();
  // Stops, disposes the image and destroys the material.
  void Dispose();
  void OnRemove(Engine::UI::EventContext& context);

  float currentAngle() const { return angle; }

 private:
  void StopUpdate();

  float angle = 0;
  float max = 0;
  int removeToken_ = 0;
};
