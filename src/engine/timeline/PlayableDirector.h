#pragma once
// The timeline player: a component that builds a playable graph from its timeline and plays
// it on the scaled frame time, in the frame's Timelines phase.
//
// The graph: a root playable (the timeline; its speed is the playback speed and its time the
// timeline time), one mixer per track that is not muted (made by the track, before the clips),
// and under each mixer one playable per clip (made by the clip's asset for the player's object).
//
// Each evaluation moves the time by the frame time × the root speed and then, track by track:
// a clip whose [start, end) holds the new time and did not at the last evaluation is entered
// (OnBehaviourPlay); one that did and no longer does is left (OnBehaviourPause, effective play
// state Paused); a clip jumped over whole between two evaluations is never entered. Then every
// clip in play gets PrepareFrame and ProcessFrame (with the track's bound object), and the
// track's mixer after its clips. The first evaluation after Play is at the current time
// without moving it, so clips at the start are never jumped over.
//
// At the end of the timeline the wrap mode decides: Hold stays at the end and keeps playing,
// Loop starts again from the front (every clip in play is left first and entered again), None
// ("once and stop") stops. Stop, the player's disable step and its destruction destroy the
// graph (OnBehaviourPause for the clips in play, OnGraphStop, OnPlayableDestroy) and put the
// time back to the initial time. A rebuild does the same to the old graph and builds a new one
// at the initial time, playing on when the player was playing.
//
// What behaviours throw is written to the engine log; playback goes on. Main thread only.
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/Playable.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine {

enum class DirectorWrapMode : int { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode : int { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };

class PlayableDirector : public Cloneable<PlayableDirector, Behaviour> {
 public:
  PlayableDirector() = default;
  PlayableDirector(const PlayableDirector& other);
  ~PlayableDirector() override;

  // Starts playing when the player is enabled and holds a timeline.
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  // Where playback starts, and where Stop and a rebuild put the time back.
  double initialTime = 0;

  TimelineAsset* playableAsset() const { return asset_.get(); }
  // Another timeline stops the player (its graph is destroyed).
  void set_playableAsset(TimelineAsset* asset);
  // The timeline's length in seconds; 0 without one.
  double duration() const;
  double time() const { return time_; }
  // Moves the play head; the next evaluation starts there.
  void set_time(double time);
  PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  // The built graph, or nullptr.
  PlayableGraph* playableGraph() const { return graph_.get(); }
  std::vector<PlayableBinding> outputs() const;

  // Builds the graph when there is none and starts (or resumes) playing.
  void Play();
  void Play(TimelineAsset* asset);
  void Play(TimelineAsset* asset, DirectorWrapMode mode);
  // Leaves every clip in play; Play resumes at the same time.
  void Pause();
  void Resume() { Play(); }
  void Stop();
  void RebuildGraph();
  // Evaluates at once at the current time (building the graph when needed), moving nothing.
  void Evaluate();
  // One step of playback by `deltaTime` seconds (the frame's Timelines phase does this for
  // players not in Manual mode).
  void Advance(float deltaTime);

  // The object a track's output is bound to (an animator for an animation track), or none.
  Object* GetGenericBinding(const TrackAsset* key) const;
  void SetGenericBinding(const TrackAsset* key, Object* value);
  void ClearGenericBinding(const TrackAsset* key);

  void RemapReferences(const ObjectRemap& remap) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // What one evaluation needs of a clip, in order, track after track: its behaviour and what
  // the behaviour wants. The clip's times as they were when the graph was built are in spans_
  // and whether it plays in active_, so that finding the clips entered and left reads a table
  // shared by the players of one timeline and one word of the player's own.
  struct ClipState {
    PlayableBehaviour* behaviour = nullptr;
    int node = -1;
    bool frames = false;  // the behaviour wants PrepareFrame and ProcessFrame
    bool pauses = false;  // the behaviour wants OnBehaviourPause
  };
  struct TrackState {
    std::shared_ptr<TrackAsset> track;  // keeps the clips the graph was built from
    PlayableBehaviour* mixer = nullptr;
    int mixerNode = -1;
    std::size_t firstClip = 0;
    std::size_t clipCount = 0;
    bool frames = false;  // some clip's behaviour wants its frames
  };

  // Between two clip edges nothing is entered or left: while the time stays within the span
  // [from, until) of the last full evaluation and no clip was entered or left since (steady_),
  // an evaluation skips the edges and plays on the clips in play, listed in inPlay_ when few.
  // When none of them and no mixer wants its frames (quiet_), it only moves the time.
  struct Span {
    double from = 0, until = 0;
  };
  struct InPlay {
    static constexpr std::size_t kMost = 8;
    std::uint32_t count = 0;
    std::uint32_t clips[kMost] = {};
    bool frames[kMost] = {};  // whether that clip's behaviour wants its frames
  };

  void Build();
  void TearDown();
  void EvaluateAt(double t, float deltaTime, bool wrapped);
  void Leave(std::size_t clip, const FrameData& info);
  bool Active(std::size_t clip) const { return (active_[clip >> 6] >> (clip & 63)) & 1u; }
  void SetActive(std::size_t clip, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (clip & 63);
    active_[clip >> 6] = on ? active_[clip >> 6] | bit : active_[clip >> 6] & ~bit;
  }
  void LeaveAll();
  FrameData Frame(float deltaTime, double speed, PlayState state) const;
  Playable Node(int index) const;

  // A clip entered or left: the steady span no longer holds.
  void Edge() {
    ++edges_;
    steady_ = false;
  }

  // What a step reads, together in 60 bytes: a quiet evaluation reads nothing else.
  std::unique_ptr<PlayableGraph> graph_;
  double time_ = 0;
  PlayableGraph::Clock clock_;  // the root playable's time, speed and length
  Span span_;
  bool steady_ = false;
  bool quiet_ = false;
  bool playing_ = false;
  bool firstEvaluation_ = false;
  // Then what an evaluation at a clip edge reads.
  std::int64_t frameId_ = 0;
  // Counts the clips entered and left.
  std::uint64_t edges_ = 0;
  // Counts the graphs built and torn down, so an evaluation sees when a behaviour replaced its graph.
  std::uint64_t graphNumber_ = 0;
  std::vector<TrackState> tracks_;
  std::vector<ClipState> clips_;
  std::shared_ptr<const ClipSpans> spans_;
  std::vector<std::uint64_t> active_;  // one bit a clip
  InPlay inPlay_;
  int root_ = -1;
  std::vector<std::pair<const TrackAsset*, Ref<Object>>> bindings_;
  // While behaviours are being called (an evaluation, or clips being left), a graph torn down
  // from inside one of them is kept here, destroyed but whole, so the behaviour still running
  // finds itself alive; the outermost call frees it on the way out.
  int calling_ = 0;
  std::vector<std::unique_ptr<PlayableGraph>> retired_;
  class Calling;
  Ref<TimelineAsset> asset_;
  int slot_ = -1;  // place in the list of players stepped each frame
  friend struct DirectorList;
};

}  // namespace Engine
