/*
 * Injects keys, mouse buttons and touches and reads them back frame by frame. Injected input is
 * queued and becomes readable only once a frame has been stepped, so nearly every check follows
 * the pattern inject, Frame, read. Touches also have a life of their own across frames: they carry
 * over while held and leave the list one frame after they end. The playback test puts a component
 * on top of this that injects touches at set times, built both in code and from JSON.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/input/TouchPlayback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"
#include "engine/ui/Stage.h"

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Input state is global, so each test starts from a cleared one.
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Engine::Reset(); }
  void Frame() { Engine::step(1.0f / 60); }
};

// What one key reads in one frame: D = down, H = held, U = up, '.' = none of them.
std::string Read(KeyCode key) {
  std::string s;
  s += Input::GetKeyDown(key) ? 'D' : '.';
  s += Input::GetKey(key) ? 'H' : '.';
  s += Input::GetKeyUp(key) ? 'U' : '.';
  return s;
}

}  // namespace

TEST_F(InputTest, KeyStatesFrameByFrame) {
  struct Step {
    std::vector<std::pair<KeyCode, bool>> inject;  // key, pressed
    std::string reads;
  };
  // Each case lists frames, and each frame its injections and the expected reading. A press and
  // release within the same frame reads "D.U": both edges are reported, but the key does not count
  // as held.
  struct Case {
    const char* name;
    std::vector<Step> frames;
  } cases[] = {
      {"press, hold, release",
       {{{{KeyCode::A, true}}, "DH."}, {{}, ".H."}, {{{KeyCode::A, false}}, "..U"}, {{}, "..."}}},
      {"press and release before one frame", {{{{KeyCode::A, true}, {KeyCode::A, false}}, "D.U"},
                                              {{}, "..."}}},
      {"press twice is one down", {{{{KeyCode::A, true}}, "DH."}, {{{KeyCode::A, true}}, ".H."}}},
      {"release of a key not held", {{{{KeyCode::A, false}}, "..."}}},
      {"other keys leave it alone", {{{{KeyCode::S, true}}, "..."}}},
  };
  for (const auto& c : cases) {
    // Clears keys still held from the case before, such as the one that never releases its key.
    Input::Reset();
    int frame = 0;
    for (const auto& step : c.frames) {
      // The reading taken before injecting must still hold right after it, which proves the change
      // waits for the next frame.
      const std::string before = Read(KeyCode::A);
      for (auto [key, pressed] : step.inject)
        pressed ? Input::PressKey(key) : Input::ReleaseKey(key);
      EXPECT_EQ(Read(KeyCode::A), before) << "injected input waits for the frame";
      Frame();
      EXPECT_EQ(Read(KeyCode::A), step.reads) << c.name << ", frame " << frame;
      ++frame;
    }
  }
}

TEST_F(InputTest, MouseButtonsAreKeysToo) {
  Input::MoveMouse({120, 340});
  Input::PressMouseButton(0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 340, 0));
  Input::ReleaseMouseButton(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 340, 0)) << "the mouse stays where it was";

  // Reading a button number that does not exist is simply false, while pressing one throws.
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_THROW(Input::PressMouseButton(7), std::invalid_argument);
}

TEST_F(InputTest, FingersCarryOverAndEndedOnesGo) {
  Input::InjectTouch(3, TouchPhase::Began, {10, 10});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Frame();  // nothing injected: the finger is still there
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // The finger moves from (10, 10) to (25, 5), hence the delta of (15, -5) below. A finger that
  // has just begun has no earlier place and reports a zero delta.
  Input::InjectTouch(3, TouchPhase::Moved, {25, 5});
  Input::InjectTouch(7, TouchPhase::Began, {500, 600});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, -5));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2::zero);

  // An ended finger stays readable for one frame so its Ended phase can be seen. Its position
  // repeats the last one, so the delta is zero.
  Input::InjectTouch(3, TouchPhase::Ended, {25, 5});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero);

  // Once finger 3 is gone, finger 7 moves down to index 0. An index is therefore no lasting name
  // for a finger; fingerId is.
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, TouchSupportAndTouchesOnTheInterfaceAreDeviceReports) {
  EXPECT_TRUE(Input::touchSupported()) << "a phone has a touch screen";
  Input::SetTouchSupported(false);
  Engine::Reset();
  EXPECT_FALSE(Input::touchSupported()) << "a device setting outlives a reset";
  // As Reset does not restore this setting, the test has to put it back itself for the tests that
  // follow.
  Input::SetTouchSupported(true);

  EXPECT_FALSE(UI::Stage::isTouchOnUI());
  UI::Stage::SetTouchOnUI(true);
  EXPECT_TRUE(UI::Stage::isTouchOnUI());
  Engine::Reset();
  EXPECT_FALSE(UI::Stage::isTouchOnUI()) << "what the touch lies on is forgotten with the touch";
}

TEST_F(InputTest, ATouchPlaybackPlaysItsTouchesAtTheirTimes) {
  auto* go = GameObject::Create("taps");
  // The object is inactive while the component is added and its touches are filled in, so playback
  // begins with the complete list.
  go->SetActive(false);
  auto* playback = go->AddComponent<TouchPlayback>();
  // Listed out of time order on purpose: the touch at 0.1 must play before the one at 0.25.
  playback->touches = {{0.25f, 1, TouchPhase::Ended, {5, 6}}, {0.1f, 1, TouchPhase::Began, {5, 6}}};
  go->SetActive(true);
  const float dt = 0.1f;
  Engine::step(dt);  // 0.1: the touch that began is injected ...
  EXPECT_EQ(Input::touchCount(), 0);
  Engine::step(dt);  // ... and current the frame after
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 6));
  // The clock passes 0.25 in this step, which injects the lift; the next step makes it current.
  Engine::step(dt);  // 0.3: the lift, in time order
  Engine::step(dt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(playback->played(), 2u);

  auto* tpl = SceneDescription::ReadTemplate(R"({"components": [{"type": "TouchPlayback", "touches": [
      {"at": 1, "finger": 2, "phase": "Moved", "position": [1, 2]}]}]})",
                                             "taps.json");
  // The list read from JSON has to survive instantiation, so it is checked on the copy and not on
  // the template.
  auto* copy = Object::Instantiate(tpl)->GetComponent<TouchPlayback>();
  ASSERT_EQ(copy->touches.size(), 1u);
  EXPECT_EQ(copy->touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(copy->touches[0].finger, 2);
  // Viewport places are fractions of the screen at the time they are played.
  auto* viewport = SceneDescription::ReadTemplate(R"({"components": [{"type": "TouchPlayback", "touches": [
      {"at": 0, "phase": "Began", "viewport": [0.25, 0.5]}]}]})",
                                                  "viewport.json");
  // The resolution is set after the template was read, so the place can only come out as (0.25 *
  // 800, 0.5 * 600) = (200, 300) if it is worked out later. The copy made above waits for time 1,
  // which these three steps of 0.1 do not reach, so just one touch is counted.
  Screen::SetResolution(800, 600, true);
  Object::Instantiate(viewport);
  Engine::step(dt);
  Engine::step(dt);
  Engine::step(dt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
  // An unknown phase name fails while the template is being read, not later during playback.
  EXPECT_THROW(SceneDescription::ReadTemplate(R"({"components": [{"type": "TouchPlayback", "touches": [
      {"at": 1, "phase": "Pressed", "position": [1, 2]}]}]})",
                                               "bad.json"),
               std::runtime_error);
}
