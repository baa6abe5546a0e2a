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
  // What one evaluation needs of a clip, kept together and in order, track after track: the
  // clip's times as they were when the graph was built, its behaviour and whether it plays.
  struct ClipState {
    double start = 0;
    double end = 0;
    PlayableBehaviour* behaviour = nullptr;
    int node = -1;
    bool active = false;
    bool frames = false;  // the behaviour wants PrepareFrame and ProcessFrame
  };
  struct TrackState {
    std::shared_ptr<TrackAsset> track;  // keeps the clips the graph was built from
    PlayableBehaviour* mixer = nullptr;
    int mixerNode = -1;
    std::size_t firstClip = 0;
    std::size_t clipCount = 0;
  };

  // Between two clip edges nothing is entered or left: while the time stays within the span
  // of the last full evaluation and no clip was entered or left since, an evaluation skips the
  // edges and plays on the clips in play, listed here when few.
  struct Steady {
    static constexpr std::size_t kMostInPlay = 8;
    bool valid = false;
    std::uint32_t inPlay = 0;
    std::uint64_t edges = 0;  // edges_ when the span was found
    double from = 0, until = 0;
    std::uint32_t clips[kMostInPlay] = {};
    bool frames[kMostInPlay] = {};  // whether that clip's behaviour wants its frames
  };

  void Build();
  void TearDown();
  void EvaluateAt(double t, float deltaTime, bool wrapped);
  void Leave(ClipState& clip, const FrameData& info);
  void LeaveAll();
  Playable Node(int index) const;
  Object* BindingOf(const TrackAsset* track) const;

  // What every evaluation reads comes first, together.
  std::unique_ptr<PlayableGraph> graph_;
  double time_ = 0;
  bool playing_ = false;
  bool firstEvaluation_ = false;
  int root_ = -1;
  std::int64_t frameId_ = 0;
  // Counts the graphs built and torn down, so an evaluation sees when a behaviour replaced its graph.
  std::uint64_t graphNumber_ = 0;
  // Counts the clips entered and left.
  std::uint64_t edges_ = 0;
  std::vector<TrackState> tracks_;
  std::vector<ClipState> clips_;
  std::vector<std::pair<const TrackAsset*, Ref<Object>>> bindings_;
  // While behaviours are being called (an evaluation, or clips being left), a graph torn down
  // from inside one of them is kept here, destroyed but whole, so the behaviour still running
  // finds itself alive; the outermost call frees it on the way out.
  int calling_ = 0;
  std::vector<std::unique_ptr<PlayableGraph>> retired_;
  class Calling;
  Steady steady_;
  Ref<TimelineAsset> asset_;
  int slot_ = -1;  // place in the list of players stepped each frame
  friend struct DirectorList;
};

}  // namespace Engine
