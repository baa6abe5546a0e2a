#pragma once
// Playable graphs: what the timeline player builds from a timeline and evaluates each frame.
//
// A graph holds playables (nodes with a local time, a speed, a play state and inputs); a
// playable may carry a behaviour, whose callbacks the player calls:
//   OnPlayableCreate   when the playable is made in the graph
//   OnGraphStart       when the graph starts playing
//   OnBehaviourPlay    when its clip is entered (the play head crosses into it between frames)
//   PrepareFrame       every evaluation while it plays, before the frame is processed
//   ProcessFrame       every evaluation while it plays, with the track's bound object
//   OnBehaviourPause   when its clip is left, or the graph is paused or stopped; the frame's
//                      effective play state says which (Paused when left or stopped)
//   OnGraphStop        when the graph stops playing
//   OnPlayableDestroy  when the graph is destroyed (a rebuild, a stop, the player's end)
//
// A Playable is a handle; it stays usable while its graph lives. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Object;
class PlayableBehaviour;
class PlayableGraph;

enum class PlayState : int { Paused = 0, Playing = 1 };

// What one evaluation tells the behaviours.
struct FrameData {
  // Seconds the graph's time moved in this evaluation (the graph speed applied).
  float deltaTime = 0;
  double effectiveSpeed = 1;
  PlayState effectivePlayState = PlayState::Playing;
  std::int64_t frameId = 0;
};

class Playable {
 public:
  Playable() = default;
  // A playable without behaviour, with `inputCount` empty inputs.
  static Playable Create(PlayableGraph& graph, int inputCount = 0);
  static Playable Null() { return {}; }

  bool IsValid() const;
  bool IsNull() const { return graph_ == nullptr; }
  PlayableGraph& GetGraph() const;

  double GetTime() const;
  void SetTime(double time);
  double GetSpeed() const;
  void SetSpeed(double speed);
  double GetDuration() const;
  void SetDuration(double duration);
  PlayState GetPlayState() const;

  int GetInputCount() const;
  // The playable at an input, Null for an empty one.
  Playable GetInput(int index) const;
  PlayableBehaviour* GetBehaviour() const;
  template <class T>
  T* GetBehaviour() const {
    return dynamic_cast<T*>(GetBehaviour());
  }

  friend bool operator==(const Playable& a, const Playable& b) { return a.graph_ == b.graph_ && a.index_ == b.index_; }

 private:
  friend class PlayableGraph;
  friend class PlayableDirector;
  Playable(PlayableGraph* graph, int index) : graph_(graph), index_(index) {}
  PlayableGraph* graph_ = nullptr;
  int index_ = -1;
};

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnPlayableCreate(Playable playable) { (void)playable; }
  virtual void OnGraphStart(Playable playable) { (void)playable; }
  virtual void OnGraphStop(Playable playable) { (void)playable; }
  virtual void OnPlayableDestroy(Playable playable) { (void)playable; }
  virtual void OnBehaviourPlay(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void OnBehaviourPause(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void PrepareFrame(Playable playable, const FrameData& info) { (void)playable, (void)info; }
  virtual void ProcessFrame(Playable playable, const FrameData& info, Object* playerData) {
    (void)playable, (void)info, (void)playerData;
  }

  // Whether the player calls PrepareFrame and ProcessFrame, and OnBehaviourPause. A behaviour
  // that does nothing in them says so when it is made, and the player leaves it out of them.
  bool framesWanted() const { return framesWanted_; }
  bool pausesWanted() const { return pausesWanted_; }

 protected:
  void LeaveOutOfFrames() { framesWanted_ = false; }
  void LeaveOutOfPauses() { pausesWanted_ = false; }

 private:
  bool framesWanted_ = true;
  bool pausesWanted_ = true;
};

// A playable carrying a behaviour of type T.
template <class T>
struct ScriptPlayable {
  static Playable Create(PlayableGraph& graph, std::shared_ptr<T> behaviour, int inputCount = 0);
  static Playable Create(PlayableGraph& graph, int inputCount = 0) {
    return Create(graph, std::make_shared<T>(), inputCount);
  }
};

class PlayableGraph {
 public:
  explicit PlayableGraph(std::string name = {});
  PlayableGraph(const PlayableGraph&) = delete;
  PlayableGraph& operator=(const PlayableGraph&) = delete;
  // Destroys the graph when that was not done yet.
  ~PlayableGraph();

  const std::string& name() const { return name_; }
  // False once destroyed.
  bool IsValid() const { return !destroyed_; }
  bool IsPlaying() const { return playing_; }

  // Adds a playable, running its behaviour's OnPlayableCreate.
  Playable Add(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount);
  // Puts `source` at input `port` of `destination` (growing its inputs when needed).
  void Connect(Playable source, Playable destination, int port);
  void AddRoot(Playable playable);
  int GetRootPlayableCount() const { return static_cast<int>(roots_.size()); }
  // Null when there is no root at that index.
  Playable GetRootPlayable(int index) const;
  int GetPlayableCount() const { return static_cast<int>(nodes_.size()); }

  // OnGraphStart / OnGraphStop of every behaviour, in creation order; nothing when the graph
  // already plays (Play) or does not (Stop).
  void Play();
  void Stop();
  // Stops the graph, then OnPlayableDestroy of every behaviour in creation order; the graph's
  // playables are invalid afterwards.
  void Destroy();

  // Runs one behaviour callback; what it throws goes to the engine log, named after the
  // callback, and the graph carries on.
  template <class F>
  static void Guard(const char* callback, F&& call) {
    try {
      call();
    } catch (...) {
      ReportFault(callback);
    }
  }
  static void ReportFault(const char* callback);

 private:
  friend class Playable;
  // The root of a player's graph keeps its time, speed and length in the player, beside what
  // the player reads every frame; every other playable keeps them in its node.
  struct Clock {
    double time = 0;
    double speed = 1;
    double duration = 0;
  };
  struct Node {
    std::shared_ptr<PlayableBehaviour> behaviour;
    std::vector<int> inputs;  // -1: empty
    double time = 0;
    // A clip's playable runs on its timeline's time: its own time is that node's less its start.
    int timeFrom = -1;
    double timeOffset = 0;
    double speed = 1;
    double duration = 0;
    PlayState state = PlayState::Playing;
  };
  friend class PlayableDirector;
  Node& node(int index) { return nodes_[static_cast<std::size_t>(index)]; }
  const Node& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  void KeepOnClock(int index, Clock* clock) {
    clockNode_ = index;
    clock_ = clock;
  }
  double& TimeOf(int index) { return index == clockNode_ ? clock_->time : node(index).time; }
  double& SpeedOf(int index) { return index == clockNode_ ? clock_->speed : node(index).speed; }
  double& DurationOf(int index) { return index == clockNode_ ? clock_->duration : node(index).duration; }

  std::string name_;
  std::vector<Node> nodes_;
  std::vector<int> roots_;
  int clockNode_ = -1;
  Clock* clock_ = nullptr;
  bool playing_ = false;
  bool destroyed_ = false;
};

template <class T>
Playable ScriptPlayable<T>::Create(PlayableGraph& graph, std::shared_ptr<T> behaviour, int inputCount) {
  return graph.Add(std::move(behaviour), inputCount);
}

}  // namespace Engine
