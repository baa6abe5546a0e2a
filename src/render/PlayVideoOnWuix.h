#pragma once
// Plays short videos (a hero's presentation clip, say) on interface graphs: it drives the
// media player on its own object, opens clips from the content folders ("video/" + name,
// through the search folders), shows its player on a graph's mesh and gives scripts play,
// pause, seek, volume and looping. A mesh that another component's player is showing while
// that component is not idle is taken over only once that player stops, goes idle or ends.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/video/MediaPlayer.h"

class PlayVideoOnWuix : public Engine::Cloneable<PlayVideoOnWuix, Engine::Behaviour> {
 public:
  static constexpr const char* kDefaultClip = "heros/hero_video_2.mp4";

  // Whether this component's video may be cut off by another one; scripts set it.
  bool isIdle = false;
  Engine::Ref<Engine::MediaPlayer> videoPlayer;
  Engine::Ref<Engine::ApplyToMesh> last;

  void ShowVideo(Engine::GameObject* gGraph);
  // Opens the clip without starting it; a failure is logged as "ToggleVideo error : ...".
  void ToggleVideo(const std::string& fileName = kDefaultClip);
  void PauseVideo();
  void ResumePlay();
  void SeekVideo(float progress);
  void PlayVideoManually();
  double GetCurrentVideoTime();
  // The clip's length once playback has moved; 0 before.
  double GetVideoLength();
  void SetVolume(float value);
  void SetLoop(bool isLoop);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine Show(Engine::Ref<Engine::ApplyToMesh> mesh);
  Engine::IMediaControl* Control();
};
