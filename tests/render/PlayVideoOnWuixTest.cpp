// Videos on interface meshes: opening clips from the content folders, showing them on a
// mesh (and waiting for a busy one), and the controls.
#include <filesystem>

#include "MovieFile.h"
#include "RenderFixture.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "foundation/FileUtils.h"
#include "render/PlayVideoOnWuix.h"

namespace {
using namespace Engine;

// Gives each test a package folder and a writable folder with small movie files, so that clip
// lookup runs against real files.
class PlayVideoTest : public RenderTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder;
    // leftovers under the same id are removed first.
    root = std::filesystem::temp_directory_path() / ("vorn-video-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Application::SetStreamingAssetsPath((root / "pkg").string());
    Application::SetPersistentDataPath((root / "home").string());
    // Drops an instance from before the folders were set, so the next lookup starts fresh with
    // them.
    FileUtils::Ins().destroyInstance();
    // The last two numbers are time units per second and length in units: 4000 / 1000 is a 4 s
    // clip. The intro lasts 1 s and the clip in the writable folder 3 s.
    WriteMovie(root / "pkg/video/heros/hero_video_2.mp4", 1000, 4000);
    WriteMovie(root / "pkg/video/intro.mp4", 1000, 1000);
    WriteMovie(root / "home/video/hot.mp4", 1000, 3000);
  }
  void TearDown() override {
    FileUtils::Ins().destroyInstance();
    Application::Reset();
    std::filesystem::remove_all(root);
    RenderFixture::TearDown();
  }
  static PlayVideoOnWuix* Component(const std::string& name) {
    auto* go = GameObject::Create(name);
    // The player goes on before the component, which picks it up from the same object.
    go->AddComponent<MediaPlayer>();
    return go->AddComponent<PlayVideoOnWuix>();
  }
  static ApplyToMesh* Mesh() { return GameObject::Create("graph")->AddComponent<ApplyToMesh>(); }
  std::filesystem::path root;
};

TEST_F(PlayVideoTest, ClipsOpenFromTheContentFoldersWithoutStarting) {
  auto* video = Component("hero");
  MediaPlayer* player = video->videoPlayer.get();
  ASSERT_NE(player, nullptr);
  // Without a name the default hero clip is opened; it lies in the package folder, so its path
  // stays relative.
  video->ToggleVideo();
  EXPECT_EQ(player->mediaPathType(), MediaPathType::RelativeToStreamingAssetsFolder);
  EXPECT_EQ(player->mediaPath(), "video/heros/hero_video_2.mp4");
  EXPECT_FALSE(player->Control()->IsPlaying());
  // Found in the writable folder (an update): opened by its absolute path.
  video->ToggleVideo("hot.mp4");
  EXPECT_EQ(player->mediaPathType(), MediaPathType::AbsolutePathOrURL);
  EXPECT_EQ(player->mediaPath(), (root / "home/video/hot.mp4").string());
  // Not found: the player is left as it was.
  const auto calls = player->calls().size();
  video->ToggleVideo("missing.mp4");
  EXPECT_EQ(player->calls().size(), calls);
  EXPECT_EQ(player->mediaPath(), (root / "home/video/hot.mp4").string());

  // A clip gone between its lookup and its opening: the error is logged and swallowed.
  video->ToggleVideo("intro.mp4");
  // The lookup made by the call above still answers for the removed file, so the next call gets as
  // far as the player and fails there.
  std::filesystem::remove(root / "pkg/video/intro.mp4");
  LogCapture log;
  video->ToggleVideo("intro.mp4");
  EXPECT_TRUE(log.Contains(LogType::Error, "ToggleVideo error : MediaPlayer: no clip at"));

  // Only the component is destroyed; its object and the player live on, so the player's last call
  // can still be read.
  Object::DestroyImmediate(video);
  EXPECT_EQ(player->calls().back(), "Close");
}

TEST_F(PlayVideoTest, AFreeMeshShowsTheVideoFromTheStartAndTheSameVideoIsNotShownTwice) {
  auto* video = Component("hero");
  video->ToggleVideo();
  auto* mesh = Mesh();
  video->ShowVideo(mesh->gameObject());
  EXPECT_EQ(mesh->Player(), video->videoPlayer.get());
  EXPECT_EQ(video->last.get(), mesh);
  // A reference to the player's own list, so its size keeps up with later calls.
  const auto& calls = video->videoPlayer->calls();
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), (std::vector<std::string>{"Seek 0", "Play"}));
  const auto count = calls.size();
  video->ShowVideo(mesh->gameObject());
  // Showing the video again on the mesh it already has must not seek to 0 and restart it.
  EXPECT_EQ(calls.size(), count);
  video->ShowVideo(GameObject::Create("no mesh"));  // nothing to show it on
  EXPECT_EQ(calls.size(), count);
}

TEST_F(PlayVideoTest, ABusyMeshIsTakenOverWhenItsVideoEndsStopsOrGoesIdle) {
  auto* playing = Component("playing");
  playing->ToggleVideo();  // 4 s
  auto* mesh = Mesh();
  playing->ShowVideo(mesh->gameObject());
  auto* next = Component("next");
  next->ToggleVideo("intro.mp4");  // 1 s
  next->ShowVideo(mesh->gameObject());
  // 2 s in all: the 1 s clip would have ended by now, but the wait goes by the 4 s clip on the
  // mesh. The five steps below bring it to 4.5 s, past the end.
  Step(0.5f, 4);  // longer than the new clip: the playing one is not cut
  EXPECT_EQ(mesh->Player(), playing->videoPlayer.get());
  Step(0.5f, 5);  // the 4 s clip reaches its end
  EXPECT_EQ(mesh->Player(), next->videoPlayer.get());
  EXPECT_TRUE(next->videoPlayer->Control()->IsPlaying());

  // Three ways for the component on the mesh to let go before its clip is over. Each case gets its
  // own mesh and components, so none depends on another.
  struct Case {
    const char* what;
    std::function<void(PlayVideoOnWuix&)> release;
  } cases[] = {
      {"goes idle", [](PlayVideoOnWuix& v) { v.isIdle = true; }},
      {"stops", [](PlayVideoOnWuix& v) { v.PauseVideo(); }},
      {"is destroyed", [](PlayVideoOnWuix& v) { Object::Destroy(v.gameObject()); }},
  };
  for (const Case& c : cases) {
    auto* busy = Component("busy");
    busy->ToggleVideo();
    auto* m = Mesh();
    busy->ShowVideo(m->gameObject());
    auto* taker = Component("taker");
    taker->ToggleVideo("intro.mp4");
    taker->ShowVideo(m->gameObject());
    // One frame of waiting first, to show that the mesh is not taken before the release.
    Step(0.1f);
    EXPECT_EQ(m->Player(), busy->videoPlayer.get()) << c.what;
    c.release(*busy);
    // Two frames, because Destroy only takes effect at the end of the first one, and the waiting
    // show has to notice it afterwards.
    Step(0.1f, 2);
    EXPECT_EQ(m->Player(), taker->videoPlayer.get()) << c.what;
  }

  // An idle component's mesh is taken at once, from 0.
  auto* idle = Component("idle");
  idle->isIdle = true;
  idle->ToggleVideo();
  auto* m = Mesh();
  idle->ShowVideo(m->gameObject());
  auto* taker = Component("taker");
  taker->ToggleVideo("intro.mp4");
  // Moved off the start, so that a time of 0 afterwards proves ShowVideo rewinds the clip.
  taker->SeekVideo(0.5f);
  taker->ShowVideo(m->gameObject());
  EXPECT_EQ(m->Player(), taker->videoPlayer.get());
  EXPECT_EQ(taker->GetCurrentVideoTime(), 0);
}

TEST_F(PlayVideoTest, AShowWaitingOnADestroyedComponentNeverBindsTheMesh) {
  auto* busy = Component("busy");
  busy->ToggleVideo();
  auto* mesh = Mesh();
  busy->ShowVideo(mesh->gameObject());
  auto* waiting = Component("waiting");
  waiting->ToggleVideo("intro.mp4");
  waiting->ShowVideo(mesh->gameObject());
  Object::Destroy(waiting->gameObject());
  Step(0.1f);  // gone at the end of this frame, its wait with it
  // This pause would hand the mesh to a waiting show, as in the test above. With the waiting
  // component gone, the mesh stays with its old player.
  busy->PauseVideo();
  Step(0.1f, 3);
  EXPECT_EQ(mesh->Player(), busy->videoPlayer.get());
}

TEST_F(PlayVideoTest, TheControlsReachThePlayerAndTheLengthReadsZeroUntilPlaybackMoves) {
  auto* video = Component("hero");
  video->ToggleVideo();
  // The 4 s clip is open, but its length is reported only once the playback time has left 0.
  EXPECT_EQ(video->GetVideoLength(), 0);
  video->PlayVideoManually();
  EXPECT_EQ(video->GetVideoLength(), 0);  // not moved yet
  Step(0.25f, 2);
  EXPECT_DOUBLE_EQ(video->GetCurrentVideoTime(), 0.5);
  EXPECT_DOUBLE_EQ(video->GetVideoLength(), 4);
  video->PauseVideo();
  // A frame passes while paused, and the time must stay at 0.5.
  Step(0.25f);
  EXPECT_DOUBLE_EQ(video->GetCurrentVideoTime(), 0.5);
  video->ResumePlay();
  video->SeekVideo(3.5f);
  video->SetLoop(true);
  video->SetVolume(0.25f);
  Step(0.25f, 4);
  // 3.5 s plus 4 steps of 0.25 s is 4.5 s, which is 0.5 s into the second round of the 4 s clip.
  EXPECT_DOUBLE_EQ(video->GetCurrentVideoTime(), 0.5);  // looped round
  EXPECT_FLOAT_EQ(video->videoPlayer->Control()->GetVolume(), 0.25f);
  EXPECT_TRUE(video->videoPlayer->Control()->IsLooping());
  // Unlike ResumePlay, this starts the clip over, so the time drops from 0.5 to 0.
  video->PlayVideoManually();
  EXPECT_DOUBLE_EQ(video->GetCurrentVideoTime(), 0);

  // Without a player every control does nothing and the times read 0.
  auto* bare = GameObject::Create("bare")->AddComponent<PlayVideoOnWuix>();
  bare->ToggleVideo();
  bare->PlayVideoManually();
  bare->PauseVideo();
  bare->ResumePlay();
  bare->SeekVideo(1);
  bare->SetVolume(1);
  bare->SetLoop(true);
  // Passes a valid mesh, so the missing player is the one thing that can hold the show back.
  bare->ShowVideo(Mesh()->gameObject());
  EXPECT_EQ(bare->GetCurrentVideoTime(), 0);
  EXPECT_EQ(bare->GetVideoLength(), 0);
}

}  // namespace
