// The headless video player and the gyroscope.
#include "engine/video/MediaPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MovieFile.h"
#include "SceneFixture.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace {

// Gives each test a streaming-assets folder of its own, named by process id so that test processes
// running at once don't share files. SetUp leaves the folder absent. TearDown undoes things in
// reverse, with the base fixture last.
class MediaPlayerTest : public EngineTest::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    folder = std::filesystem::temp_directory_path() / ("vorn-media-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Application::SetStreamingAssetsPath(folder.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    Application::Reset();
    SceneFixture::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(MediaPlayerTest, TheClipLengthComesFromTheMovieHeader) {
  // The expected length is the third argument divided by the second: 1500 / 600 = 2.5 s, and below
  // 90500 / 1000 = 90.5 s.
  WriteMovie(folder / "a.mp4", 600, 1500);
  WriteMovie(folder / "b.mp4", 1000, 90500, 1);
  std::ofstream(folder / "c.mp4") << "not a movie";
  EXPECT_DOUBLE_EQ(MediaPlayer::ReadMovieDuration((folder / "a.mp4").string()), 2.5);
  EXPECT_DOUBLE_EQ(MediaPlayer::ReadMovieDuration((folder / "b.mp4").string()), 90.5);
  // A negative length is the answer for both an unreadable header and a missing file; neither
  // throws.
  EXPECT_LT(MediaPlayer::ReadMovieDuration((folder / "c.mp4").string()), 0);
  EXPECT_LT(MediaPlayer::ReadMovieDuration((folder / "missing.mp4").string()), 0);

  auto* player = GameObject::Create("video")->AddComponent<MediaPlayer>();
  EXPECT_EQ(player->Control(), nullptr);
  // A file that exists but is no movie still opens and gets a control, whereas a path that leads
  // nowhere throws further down.
  player->OpenMedia(MediaPathType::RelativeToStreamingAssetsFolder, "c.mp4", false);
  ASSERT_NE(player->Control(), nullptr);
  EXPECT_EQ(player->Info(), nullptr);  // length unknown
  // Opening again without CloseMedia replaces the medium, so Info now answers for the new clip.
  player->OpenMedia(MediaPathType::AbsolutePathOrURL, (folder / "a.mp4").string(), false);
  ASSERT_NE(player->Info(), nullptr);
  EXPECT_DOUBLE_EQ(player->Info()->GetDuration(), 2.5);
  EXPECT_THROW(player->OpenMedia(MediaPathType::AbsolutePathOrURL, "", true), std::invalid_argument);
  EXPECT_THROW(player->OpenMedia(MediaPathType::RelativeToStreamingAssetsFolder, "nowhere.mp4", true), std::runtime_error);
  // A directory with a movie's name passes a plain existence check, yet opening it must fail like
  // a missing file.
  std::filesystem::create_directories(folder / "dir.mp4");
  EXPECT_THROW(player->OpenMedia(MediaPathType::RelativeToStreamingAssetsFolder, "dir.mp4", true), std::runtime_error);
}

TEST_F(MediaPlayerTest, TheClockRunsWhilePlayingAndStopsAtTheEndUnlessLooping) {
  // One unit per second and two units make a clip of 2 s.
  WriteMovie(folder / "clip.mp4", 1, 2);
  auto* go = GameObject::Create("video");
  auto* player = go->AddComponent<MediaPlayer>();
  player->OpenMedia(MediaPathType::RelativeToStreamingAssetsFolder, "clip.mp4", false);
  IMediaControl* control = player->Control();
  Step(0.5f);
  EXPECT_DOUBLE_EQ(control->GetCurrentTime(), 0);
  EXPECT_TRUE(control->IsPaused());
  player->Play();
  Step(0.5f, 3);
  EXPECT_NEAR(control->GetCurrentTime(), 1.5, 1e-6);
  go->SetActive(false);
  Step(0.5f);
  EXPECT_NEAR(control->GetCurrentTime(), 1.5, 1e-6);  // an inactive player's clock stands
  go->SetActive(true);
  // Two more half seconds would reach 2.5; the clock is held at the clip's length of 2 and playing
  // ends.
  Step(0.5f, 2);
  EXPECT_DOUBLE_EQ(control->GetCurrentTime(), 2);
  EXPECT_TRUE(control->IsFinished());
  EXPECT_FALSE(control->IsPlaying());

  control->SetLooping(true);
  // From 1.75 a step of 0.5 gives 2.25, which wraps past the length of 2 to 0.25. Play is called
  // again because reaching the end stopped the player.
  control->Seek(1.75);
  player->Play();
  Step(0.5f);
  EXPECT_NEAR(control->GetCurrentTime(), 0.25, 1e-6);
  EXPECT_TRUE(control->IsPlaying());
  // Volume is clamped to at most 1 rather than refused.
  control->SetVolume(3);
  EXPECT_FLOAT_EQ(control->GetVolume(), 1);
  player->CloseMedia();
  EXPECT_EQ(player->Control(), nullptr);
  // The call record survives CloseMedia, so it can be read from the first Open to the final Close.
  EXPECT_EQ(player->calls().front(), "Open 2 clip.mp4 0");
  EXPECT_EQ(player->calls().back(), "Close");

  auto* mesh = GameObject::Create("graph")->AddComponent<ApplyToMesh>();
  mesh->set_Player(player);
  EXPECT_EQ(mesh->Player(), player);
  // The mesh doesn't keep its player alive: once the player's object is destroyed, the getter
  // answers null instead of a dangling pointer.
  Object::DestroyImmediate(go);
  EXPECT_EQ(mesh->Player(), nullptr);
}

TEST_F(MediaPlayerTest, TheGyroscopeIsWhatTheDeviceReports) {
  Gyroscope& gyro = Input::gyro();
  EXPECT_FALSE(Gyroscope::supported());
  EXPECT_FALSE(gyro.enabled());
  Gyroscope::SetSupported(true);
  gyro.set_enabled(true);
  gyro.SetRotationRateUnbiased({0, 0, 0.5f});
  // Read through a fresh Input::gyro() call, which shows that callers share one gyroscope.
  EXPECT_EQ(Input::gyro().rotationRateUnbiased(), Vector3(0, 0, 0.5f));
  Engine::Reset();
  EXPECT_FALSE(Gyroscope::supported());
  EXPECT_EQ(Input::gyro().rotationRateUnbiased(), Vector3::zero);
}

}  // namespace
