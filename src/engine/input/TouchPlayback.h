#pragma once
// A scene's own source of touches for headless runs: plays a list of touches into the input,
// each at its time in scaled seconds after the component's first frame (it becomes current in
// the input phase of the frame after). Entries are played in time order, each once.
//
//   { "type": "TouchPlayback", "touches": [
//       { "at": 0.5, "finger": 0, "phase": "Began", "position": [540, 960] },
//       { "at": 0.6, "finger": 0, "phase": "Ended", "position": [540, 960] } ] }
//
// "viewport": [x, y] instead of "position" places a touch in fractions of the screen (0 to 1,
// origin bottom-left), whatever the screen's size when it is played.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class TouchPlayback final : public Cloneable<TouchPlayback, Behaviour> {
 public:
  struct Entry {
    float at = 0;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    bool viewport = false;  // position in fractions of the screen
  };
  std::vector<Entry> touches;

  // Scaled seconds since the first frame, and how many entries were played.
  float elapsed() const { return elapsed_; }
  std::size_t played() const { return played_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0;
  std::size_t played_ = 0;
};

}  // namespace Engine
