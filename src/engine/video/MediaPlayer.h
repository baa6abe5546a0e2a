#pragma once
// The video player of the headless engine: it opens a clip by path, plays, pauses, seeks and
// closes, keeps its volume and looping, and runs its clock while it plays. No frame is
// decoded. The clip's length is read from the file when it is an MP4 movie (its movie header);
// for other files the length is unknown and the player has no media information.
//
// The clock advances in the frame's Update phase (after the components) by the unscaled frame
// time while the player plays and its object is active: tests drive it with the manual clock.
// At the end of a clip that does not loop the player stops there and reads as finished; a
// looping one starts over.
//
// Every call is recorded (`calls()`), as "Open <kind> <path> <autostart 0|1>", "Play", "Pause",
// "Seek <seconds>", "Volume <v>", "Loop <0|1>", "Close".
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

enum class MediaPathType : int {
  AbsolutePathOrURL = 0,
  RelativeToProjectFolder = 1,
  RelativeToStreamingAssetsFolder = 2,
  RelativeToDataFolder = 3,
  RelativeToPersistentDataFolder = 4,
};

// Control of the open clip.
class IMediaControl {
 public:
  virtual ~IMediaControl() = default;
  virtual void Seek(double seconds) = 0;
  virtual double GetCurrentTime() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() const = 0;
  virtual void SetLooping(bool looping) = 0;
  virtual bool IsLooping() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsPaused() const = 0;
  virtual bool IsFinished() const = 0;
};

// What is known of the open clip.
class IMediaInfo {
 public:
  virtual ~IMediaInfo() = default;
  virtual double GetDuration() const = 0;
};

class MediaPlayer : public Cloneable<MediaPlayer, Behaviour>, private IMediaControl, private IMediaInfo {
 public:
  MediaPlayer();
  MediaPlayer(const MediaPlayer& other);
  ~MediaPlayer() override;

  // Opens the clip (closing the one before); it starts when autoPlay. The path is absolute or
  // relative to the folder the kind names. Throws std::invalid_argument for an empty path and
  // std::runtime_error for a path where no clip file is.
  bool OpenMedia(MediaPathType pathType, const std::string& path, bool autoPlay = true);
  void Play();
  void Pause();
  void CloseMedia();

  // The control of the open clip; nullptr while none is open.
  IMediaControl* Control();
  // What is known of the open clip; nullptr while none is open or its length is unknown.
  IMediaInfo* Info();

  bool hasMedia() const { return open_; }
  MediaPathType mediaPathType() const { return pathType_; }
  const std::string& mediaPath() const { return path_; }
  // The file the path named.
  const std::string& mediaFile() const { return file_; }
  const std::vector<std::string>& calls() const { return calls_; }

  // One frame of the clock (the frame loop calls it).
  void Advance(double seconds);

  // The length of an MP4 movie (seconds, from its movie header), or a negative number when the
  // bytes are no such movie.
  static double ReadMovieDuration(const std::string& file);

 private:
  void Seek(double seconds) override;
  double GetCurrentTime() const override { return time_; }
  void SetVolume(float volume) override;
  float GetVolume() const override { return volume_; }
  void SetLooping(bool looping) override;
  bool IsLooping() const override { return looping_; }
  bool IsPlaying() const override { return open_ && playing_; }
  bool IsPaused() const override { return open_ && !playing_ && !finished_; }
  bool IsFinished() const override { return open_ && finished_; }
  double GetDuration() const override { return duration_; }

  std::vector<std::string> calls_;
  std::string path_;
  std::string file_;
  MediaPathType pathType_ = MediaPathType::AbsolutePathOrURL;
  double time_ = 0;
  double duration_ = -1;  // unknown
  float volume_ = 1;
  bool looping_ = false;
  bool playing_ = false;
  bool finished_ = false;
  bool open_ = false;
};

// Shows the frames of a media player on the mesh of its own object (an interface graph's).
class ApplyToMesh : public Cloneable<ApplyToMesh, Behaviour> {
 public:
  MediaPlayer* Player() const { return player_.get(); }
  void set_Player(MediaPlayer* player) { player_ = player; }

 private:
  Ref<MediaPlayer> player_;
};

}  // namespace Engine
