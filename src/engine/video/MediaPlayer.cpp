/*
 * Simulates video playback as a small state machine over open, playing and finished flags plus a
 * clock. OpenMedia resolves the path, reads the length from the movie header and resets the clock;
 * a frame hook then calls Advance on the players whose objects are active, and Advance decides
 * when a clip loops or ends. Control and Info expose the player itself through narrower
 * interfaces, depending on the open state and the known length.
 */
#include "engine/video/MediaPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/LiveSet.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
using Live = LiveSet<MediaPlayer>;

[[maybe_unused]] const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Update, [] {
    Live::ForEach([](MediaPlayer& p) {
      if (p.gameObject() && p.gameObject()->activeInHierarchy()) p.Advance(Time::unscaledDeltaTime);
    });
  });
  ComponentRegistry::Register<MediaPlayer>("MediaPlayer");
  ComponentRegistry::Register<ApplyToMesh>("ApplyToMesh");
  return true;
}();

// An empty result makes OpenMedia use the path exactly as given. The project and data kinds share
// one folder.
std::string Folder(MediaPathType type) {
  switch (type) {
    case MediaPathType::AbsolutePathOrURL: return "";
    case MediaPathType::RelativeToProjectFolder:
    case MediaPathType::RelativeToDataFolder: return Application::dataPath();
    case MediaPathType::RelativeToStreamingAssetsFolder: return Application::streamingAssetsPath();
    case MediaPathType::RelativeToPersistentDataFolder: return Application::persistentDataPath();
  }
  return "";
}

std::string Number(double v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

// MP4 boxes: a 32-bit big-endian size (1: a 64-bit size follows; 0: to the end of the file),
// a four-letter type, the content.
std::uint64_t ReadBE(std::istream& in, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    const int c = in.get();
    if (c == EOF) throw std::out_of_range("truncated");
    // The first byte read ends up highest: 00 00 01 02 gives 258.
    v = (v << 8) | static_cast<std::uint8_t>(c);
  }
  return v;
}

// Finds the box of that type among the boxes between the stream's position and `end`; leaves
// the stream at its content and returns the content's end, or 0 when there is none.
std::uint64_t FindBox(std::istream& in, std::uint64_t end, const char* type) {
  // Walks sibling boxes by jumping from one start to the next. 0 can mean "none" because a box
  // that is found ends at least 8 bytes in. Since a hit leaves the stream just past the header, a
  // second call bounded by the returned end searches the children.
  for (;;) {
    const std::uint64_t start = static_cast<std::uint64_t>(in.tellg());
    if (start + 8 > end) return 0;
    std::uint64_t size = ReadBE(in, 4);
    char name[4];
    if (!in.read(name, 4)) return 0;
    std::uint64_t header = 8;
    if (size == 1) {
      size = ReadBE(in, 8);
      header = 16;
    } else if (size == 0) {
      size = end - start;
    }
    // A size below the header length, such as 4, cannot describe a box and ends the search.
    if (size < header || start + size > end) return 0;
    if (std::equal(name, name + 4, type)) return start + size;
    in.seekg(static_cast<std::streamoff>(start + size));
  }
}
}  // namespace

MediaPlayer::MediaPlayer() { Live::Add(this); }
// A copy takes over volume and looping but starts with no clip open and an empty call list. It
// must register itself, as the default constructor does not run for it.
MediaPlayer::MediaPlayer(const MediaPlayer& other) : Cloneable(other), volume_(other.volume_), looping_(other.looping_) {
  Live::Add(this);
}
MediaPlayer::~MediaPlayer() { Live::Remove(this); }

double MediaPlayer::ReadMovieDuration(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1;
  try {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    const std::uint64_t moovEnd = FindBox(in, size, "moov");
    if (moovEnd == 0) return -1;
    if (FindBox(in, moovEnd, "mvhd") == 0) return -1;
    const auto version = ReadBE(in, 1);
    ReadBE(in, 3);                            // flags
    // Read just to be skipped. The 16 bytes of version 1 exceed 64 bits, but the upper ones are
    // shifted out of an unsigned value and the result is dropped.
    ReadBE(in, version == 1 ? 16 : 8);        // creation and modification times
    const double timescale = static_cast<double>(ReadBE(in, 4));
    const double duration = static_cast<double>(ReadBE(in, version == 1 ? 8 : 4));
    // The header counts in ticks: 3000 ticks at a timescale of 600 are 5 seconds. A zero timescale
    // gives no length.
    return timescale > 0 ? duration / timescale : -1;
  } catch (const std::out_of_range&) {
    return -1;
  }
}

bool MediaPlayer::OpenMedia(MediaPathType pathType, const std::string& path, bool autoPlay) {
  // Recorded before the checks, so a failed open is listed too. Both checks throw before any
  // playback state changes, which leaves an earlier clip open as it was.
  calls_.push_back("Open " + std::to_string(static_cast<int>(pathType)) + " " + path + " " + (autoPlay ? "1" : "0"));
  if (path.empty()) throw std::invalid_argument("MediaPlayer: no path to open");
  const std::string folder = Folder(pathType);
  const std::string file = folder.empty() ? path : folder + "/" + path;
  if (!std::filesystem::is_regular_file(file)) throw std::runtime_error("MediaPlayer: no clip at " + file);
  open_ = true;
  pathType_ = pathType;
  path_ = path;
  file_ = file;
  time_ = 0;
  duration_ = ReadMovieDuration(file);
  finished_ = false;
  playing_ = autoPlay;
  return true;
}

void MediaPlayer::Play() {
  calls_.push_back("Play");
  if (!open_) return;
  // Playing after the end restarts from 0; otherwise the clock would still stand at the end and
  // finish again on the next advance.
  if (finished_) {
    finished_ = false;
    time_ = 0;
  }
  playing_ = true;
}

void MediaPlayer::Pause() {
  calls_.push_back("Pause");
  playing_ = false;
}

void MediaPlayer::CloseMedia() {
  calls_.push_back("Close");
  open_ = false;
  playing_ = false;
  finished_ = false;
  time_ = 0;
  duration_ = -1;
  path_.clear();
  file_.clear();
}

// The interfaces are private bases, so this conversion works inside the class but not for outside
// callers.
IMediaControl* MediaPlayer::Control() { return open_ ? static_cast<IMediaControl*>(this) : nullptr; }
IMediaInfo* MediaPlayer::Info() { return open_ && duration_ >= 0 ? static_cast<IMediaInfo*>(this) : nullptr; }

void MediaPlayer::Seek(double seconds) {
  calls_.push_back("Seek " + Number(seconds));
  // With a length of 10, seeking to 12 gives 10 and to -3 gives 0; with an unknown length just the
  // lower bound applies. Seeking leaves playing_ alone, so a finished clip then reads as paused.
  time_ = std::max(0.0, duration_ >= 0 ? std::min(seconds, duration_) : seconds);
  finished_ = false;
}

void MediaPlayer::SetVolume(float volume) {
  calls_.push_back("Volume " + Number(volume));
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void MediaPlayer::SetLooping(bool looping) {
  calls_.push_back(std::string("Loop ") + (looping ? "1" : "0"));
  looping_ = looping;
}

void MediaPlayer::Advance(double seconds) {
  if (!open_ || !playing_) return;
  time_ += seconds;
  // A length of 0 or unknown (-1) has no end to reach, so the clock keeps running.
  if (duration_ <= 0 || time_ < duration_) return;
  if (looping_) {
    // Keeps the overshoot: with a length of 5, a time of 5.2 becomes 0.2, and 12 becomes 2.
    time_ = std::fmod(time_, duration_);
  } else {
    time_ = duration_;
    playing_ = false;
    finished_ = true;
  }
}

}  // namespace Engine
