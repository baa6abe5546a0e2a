/*
 * Drives the media player found on the component's own object. ToggleVideo opens a clip, ShowVideo
 * puts the player on a graph's mesh and starts it, and the other calls go straight to the player
 * or its control. Showing is a routine because the mesh may be held by another component's clip
 * that has to finish first. Without a player or control the commands do nothing and the time
 * queries give 0.
 */
#include "render/PlayVideoOnWuix.h"

#include <exception>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "foundation/FileUtils.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<PlayVideoOnWuix>("PlayVideoOnWuix").Field("isIdle", &PlayVideoOnWuix::isIdle);
  return true;
}();

// Whether the busy mesh's player is still what keeps it: playing, for a component that is
// not idle.
bool StillBusy(const Engine::Ref<Engine::MediaPlayer>& player) {
  Engine::MediaPlayer* p = player.get();
  // A player, component or control that no longer exists counts as not busy, so a routine waiting
  // on it cannot hang after the other object is destroyed.
  if (!p) return false;
  auto* owner = p->GetComponent<PlayVideoOnWuix>();
  if (!owner || owner->isIdle) return false;
  Engine::IMediaControl* control = p->Control();
  return control && control->IsPlaying();
}
}  // namespace

void PlayVideoOnWuix::Awake() { videoPlayer = GetComponent<Engine::MediaPlayer>(); }

void PlayVideoOnWuix::OnDestroy() {
  if (auto* player = videoPlayer.get()) player->CloseMedia();
}

Engine::IMediaControl* PlayVideoOnWuix::Control() {
  auto* player = videoPlayer.get();
  return player ? player->Control() : nullptr;
}

void PlayVideoOnWuix::ToggleVideo(const std::string& fileName) {
  Engine::MediaPlayer* player = videoPlayer.get();
  if (!player) return;
  try {
    const std::string relative = "video/" + fileName;
    const std::string path = FileUtils::Ins().getFullPath(relative);
    if (path.empty()) return;
    // A file outside the package is opened by the full path that was found, a packaged one by its
    // path relative to the streaming assets folder.
    if (!FileUtils::Ins().IsPackaged(path))
      player->OpenMedia(Engine::MediaPathType::AbsolutePathOrURL, path, false);
    else
      player->OpenMedia(Engine::MediaPathType::RelativeToStreamingAssetsFolder, relative, false);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("ToggleVideo error : ") + e.what());
  }
}

void PlayVideoOnWuix::ShowVideo(Engine::GameObject* gGraph) {
  Engine::ApplyToMesh* mesh = gGraph ? gGraph->GetComponent<Engine::ApplyToMesh>() : nullptr;
  // The mesh already shows this player; going on would rewind the running clip to its start. A
  // graph without a mesh goes on to Show, which ends at its first check.
  if (mesh && mesh->Player() == videoPlayer.get()) return;
  StartRoutine(Show(mesh));
}

Engine::Routine PlayVideoOnWuix::Show(Engine::Ref<Engine::ApplyToMesh> mesh) {
  if (!videoPlayer || !mesh) co_return;
  last = mesh;
  Engine::Ref<Engine::MediaPlayer> busy = mesh->Player();
  auto* busyOwner = busy ? busy->GetComponent<PlayVideoOnWuix>() : nullptr;
  // The mesh is taken at once when it has no player, when its player has no PlayVideoOnWuix beside
  // it or an idle one, or when our own player has no media info.
  if (busy && busyOwner && !busyOwner->isIdle && videoPlayer->Info()) {
    // Until the clip on the mesh is over for good: its player stops, its component goes idle,
    // or it reaches its own end.
    co_await Engine::WaitUntil{[busy] { return !StillBusy(busy); }};
  }
  // Both are fetched again because the wait can span many frames, in which either object may have
  // been destroyed.
  Engine::MediaPlayer* player = videoPlayer.get();
  Engine::ApplyToMesh* target = mesh.get();
  if (!player || !target) co_return;
  target->set_Player(player);
  if (auto* control = player->Control()) control->Seek(0);
  player->Play();
}

void PlayVideoOnWuix::PlayVideoManually() {
  Engine::MediaPlayer* player = videoPlayer.get();
  if (!player) return;
  // Restarts the clip from the beginning, while ResumePlay goes on without a seek. The mesh is
  // left as it is.
  if (auto* control = player->Control()) control->Seek(0);
  player->Play();
}

void PlayVideoOnWuix::PauseVideo() {
  if (auto* player = videoPlayer.get()) player->Pause();
}

void PlayVideoOnWuix::ResumePlay() {
  if (auto* player = videoPlayer.get()) player->Play();
}

void PlayVideoOnWuix::SeekVideo(float progress) {
  if (auto* control = Control()) control->Seek(progress);
}

double PlayVideoOnWuix::GetCurrentVideoTime() {
  auto* control = Control();
  return control ? control->GetCurrentTime() : 0;
}

double PlayVideoOnWuix::GetVideoLength() {
  auto* control = Control();
  // A time of exactly 0 counts as not started: a clip of length 12 reports 0 until its time moves,
  // then 12.
  if (!control || control->GetCurrentTime() == 0) return 0;
  // Control returned something, so videoPlayer is set and needs no check of its own.
  auto* info = videoPlayer->Info();
  return info ? info->GetDuration() : 0;
}

void PlayVideoOnWuix::SetVolume(float value) {
  if (auto* control = Control()) control->SetVolume(value);
}

void PlayVideoOnWuix::SetLoop(bool isLoop) {
  if (auto* control = Control()) control->SetLooping(isLoop);
}
