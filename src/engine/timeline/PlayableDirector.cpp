/*
 * Plays a timeline: builds a graph of one root, a mixer per unmuted track and a playable per clip,
 * then moves the time and tells behaviours which clips are entered, played and left. The frame
 * hook steps enabled players through Advance, which fits the new time to the wrap mode and hands
 * it to EvaluateAt. Callbacks may stop or rebuild the player in mid-pass, so graphNumber_ tells
 * whether the graph is still the same, and graphs torn down meanwhile wait in retired_. The steady
 * span and the inPlay_ list let evaluations between two clip edges skip the edge tests.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Engine {

// The players enabled in the world, stepped once per frame in the order they were enabled.
// A player that leaves leaves a hole, closed after the pass, so that leaving is cheap and a
// pass never meets a player twice.
struct DirectorList {
  // A player's slot_ is its index here, which lets Remove find it without a search; null marks a
  // hole.
  std::vector<PlayableDirector*> players;
  bool holes = false;

  static DirectorList& Get() {
    static DirectorList list;
    return list;
  }
  void Add(PlayableDirector* player) {
    player->slot_ = static_cast<int>(players.size());
    players.push_back(player);
  }
  void Remove(PlayableDirector* player) {
    // A negative slot means not listed, so the destructor can call this again after OnDisable.
    if (player->slot_ < 0) return;
    players[static_cast<std::size_t>(player->slot_)] = nullptr;
    player->slot_ = -1;
    holes = true;
  }
  void Step() {
    // The count is fixed up front: a player enabled during the pass is appended behind it and
    // takes its first step in the next frame.
    const std::size_t count = players.size();
    for (std::size_t i = 0; i < count; ++i) {
      PlayableDirector* player = players[i];
      if (player == nullptr || player->timeUpdateMode == DirectorUpdateMode::Manual) continue;
      player->Advance(player->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime
                                                                                     : Time::deltaTime);
    }
    if (!holes) return;
    holes = false;
    std::erase(players, nullptr);
    // Closing holes shifts the players behind them: from A, hole, C the list becomes A, C, and C's
    // slot goes from 2 to 1.
    for (std::size_t i = 0; i < players.size(); ++i) players[i]->slot_ = static_cast<int>(i);
  }
};

namespace {

// The initializer runs for its side effects: it hooks the step into the frame, empties the list on
// reset and registers the component's fields.
const bool kHooked = [] {
  FrameHooks::Add(FramePhase::Timelines, [] { DirectorList::Get().Step(); });
  AddResetHandler([] { DirectorList::Get().players.clear(); });
  ComponentRegistry::Register<PlayableDirector>("PlayableDirector")
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("initialTime", &PlayableDirector::initialTime)
      .Field("extrapolationMode",
             [](PlayableDirector& d, const nlohmann::json& v) {
               d.extrapolationMode = static_cast<DirectorWrapMode>(ReadTimelineEnum(v, {"Hold", "Loop", "None"}));
             })
      .Field("timeUpdateMode", [](PlayableDirector& d, const nlohmann::json& v) {
        d.timeUpdateMode =
            static_cast<DirectorUpdateMode>(ReadTimelineEnum(v, {"GameTime", "UnscaledGameTime", "Manual"}));
      });
  return true;
}();

}  // namespace

// A copy takes the settings, bindings and asset but neither the graph nor the playing state, and
// it starts at initialTime rather than at the source's current time.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Cloneable<PlayableDirector, Behaviour>(other),
      playOnAwake(other.playOnAwake),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      initialTime(other.initialTime),
      time_(other.initialTime),
      bindings_(other.bindings_),
      asset_(other.asset_) {}

PlayableDirector::~PlayableDirector() {
  DirectorList::Get().Remove(this);
  TearDown();
}

void PlayableDirector::set_playableAsset(TimelineAsset* asset) {
  // Setting the asset already held, while it is alive, leaves a running graph untouched. Any other
  // change stops the player first, because the graph was built from the old asset's tracks and
  // clips.
  if (asset_ == asset && (asset == nullptr || asset_.alive())) return;
  Stop();
  asset_ = asset;
}

double PlayableDirector::duration() const {
  TimelineAsset* asset = asset_.get();
  return asset ? asset->duration() : 0;
}

void PlayableDirector::set_time(double time) {
  time_ = time;
  // The root's time is the shared clock, so clip playables following it read the new time at once;
  // clips are entered or left only at the next evaluation.
  if (graph_) Node(root_).SetTime(time);
}

std::vector<PlayableBinding> PlayableDirector::outputs() const {
  TimelineAsset* asset = asset_.get();
  return asset ? asset->outputs() : std::vector<PlayableBinding>{};
}

Playable PlayableDirector::Node(int index) const {
  return graph_ ? Playable(graph_.get(), index) : Playable();
}

// Makes the graph and the flat arrays that EvaluateAt reads, in track order and then clip order,
// so that one index names the same clip in clips_, spans_ and active_. Without an asset no graph
// is made, and callers test graph_ afterwards.
void PlayableDirector::Build() {
  TimelineAsset* asset = asset_.get();
  if (asset == nullptr) return;
  // What every evaluation reads, made in one go so that it lies together in memory.
  std::size_t trackCount = 0, clipCount = 0;
  ClipSpans spans;
  for (const auto& track : asset->GetTracks()) {
    if (track->muted) continue;
    ++trackCount;
    clipCount += track->GetClips().size();
  }
  tracks_.reserve(trackCount);
  clips_.reserve(clipCount);
  graph_ = std::make_unique<PlayableGraph>(asset->name());
  ++graphNumber_;
  PlayableGraph& graph = *graph_;
  graph.nodes_.reserve(1 + trackCount + clipCount);
  GameObject* owner = gameObject();
  Playable root = Playable::Create(graph, 0);
  graph.AddRoot(root);
  root_ = root.index_;
  // Back to time 0 and speed 1, so a speed set on an earlier graph's root does not carry over.
  clock_ = {};
  graph.KeepOnClock(root_, &clock_);
  steady_ = false;
  for (const auto& track : asset->GetTracks()) {
    if (track->muted) continue;
    TrackState state;
    state.track = track;
    const int inputs = static_cast<int>(track->GetClips().size());
    Playable mixer;
    PlayableGraph::Guard("CreateTrackMixer", [&] { mixer = track->CreateTrackMixer(graph, owner, inputs); });
    // A mixer that threw or came back invalid is replaced by a plain playable, so every unmuted
    // track has a node to connect its clips to.
    if (!mixer.IsValid()) mixer = Playable::Create(graph, inputs);
    // The port is the number of tracks built so far, so muted tracks leave no gap; the root's
    // inputs grow as needed.
    graph.Connect(mixer, root, static_cast<int>(tracks_.size()));
    state.mixerNode = mixer.index_;
    state.firstClip = clips_.size();
    state.clipCount = static_cast<std::size_t>(inputs);
    for (int c = 0; c < inputs; ++c) {
      const auto& clip = track->GetClips()[static_cast<std::size_t>(c)];
      Playable playable;
      if (clip->asset) PlayableGraph::Guard("CreatePlayable", [&] { playable = clip->asset->CreatePlayable(graph, owner); });
      if (!playable.IsValid()) playable = Playable::Create(graph, 0);
      playable.SetDuration(clip->duration);
      auto& node = graph.node(playable.index_);
      // Clips start out as not entered; the first evaluation inside one sets it to Playing.
      node.state = PlayState::Paused;
      // From here the clip's time is the root's time less the clip's start, with no update per
      // frame.
      node.timeFrom = root.index_;
      node.timeOffset = clip->start;
      graph.Connect(playable, mixer, c);
      clips_.push_back({nullptr, playable.index_, false, false});
      spans.push_back({clip->start, clip->end()});
    }
    tracks_.push_back(std::move(state));
  }
  spans_ = asset->ShareClipSpans(std::move(spans));
  // One bit per clip in 64-bit words, rounded up: 64 clips take one word, 65 take two.
  active_.assign((clips_.size() + 63) / 64, 0);
  // Behaviours are taken once the graph is complete (its node list no longer grows).
  for (auto& track : tracks_) track.mixer = graph.node(track.mixerNode).behaviour.get();
  for (auto& clip : clips_) {
    clip.behaviour = graph.node(clip.node).behaviour.get();
    clip.frames = clip.behaviour != nullptr && clip.behaviour->framesWanted();
    clip.pauses = clip.behaviour != nullptr && clip.behaviour->pausesWanted();
  }
  for (auto& track : tracks_)
    for (std::size_t c = track.firstClip; c < track.firstClip + track.clipCount; ++c) track.frames |= clips_[c].frames;
  // Both calls land in clock_, since the root was put on it above; the graph starts at the
  // player's present time.
  root.SetDuration(asset->duration());
  root.SetTime(time_);
}

// Held while behaviours are being called. Calls can nest, and a graph torn down meanwhile may own
// the behaviour whose callback is still running, so retired graphs are freed only when the count
// returns to zero.
class PlayableDirector::Calling {
 public:
  explicit Calling(PlayableDirector& director) : director_(director) { ++director_.calling_; }
  ~Calling() {
    if (--director_.calling_ == 0 && !director_.retired_.empty()) {
      // Taken out first: a behaviour's destructor may reach the player again.
      auto retired = std::exchange(director_.retired_, {});
    }
  }
  Calling(const Calling&) = delete;
  Calling& operator=(const Calling&) = delete;

 private:
  PlayableDirector& director_;
};

void PlayableDirector::Leave(std::size_t index, const FrameData& info) {
  // The clip is marked as left before its callback runs, so a behaviour that makes the player
  // leave all clips does not get a second pause for this one.
  SetActive(index, false);
  Edge();
  const ClipState& clip = clips_[index];
  graph_->node(clip.node).state = PlayState::Paused;
  if (!clip.pauses) return;
  PlayableBehaviour* b = clip.behaviour;
  PlayableGraph::Guard("OnBehaviourPause", [&] { b->OnBehaviourPause(Node(clip.node), info); });
}

FrameData PlayableDirector::Frame(float deltaTime, double speed, PlayState state) const {
  FrameData info;
  info.deltaTime = deltaTime;
  info.effectiveSpeed = speed;
  info.effectivePlayState = state;
  info.frameId = frameId_;
  return info;
}

void PlayableDirector::LeaveAll() {
  if (!graph_) return;
  Calling calling(*this);
  const FrameData info = Frame(0, clock_.speed, PlayState::Paused);
  // graph_ is tested on each round because a pause callback may stop the player.
  for (std::size_t i = 0; i < clips_.size() && graph_; ++i)
    if (Active(i)) Leave(i, info);
}

void PlayableDirector::TearDown() {
  if (!graph_) return;
  LeaveAll();
  // Out of the member first: a behaviour that reaches back finds no graph to tear down twice.
  std::unique_ptr<PlayableGraph> graph = std::move(graph_);
  // Tells an evaluation still on the stack that its graph is gone, before the arrays it reads are
  // cleared.
  ++graphNumber_;
  tracks_.clear();
  clips_.clear();
  spans_.reset();
  active_.clear();
  steady_ = false;
  // The graph's last moments keep its root's time, speed and length in the root itself.
  auto& root = graph->node(root_);
  root.time = clock_.time;
  root.speed = clock_.speed;
  root.duration = clock_.duration;
  // Cuts the link to clock_, which a later graph of this player will use while this one may still
  // wait in retired_.
  graph->KeepOnClock(-1, nullptr);
  root_ = -1;
  graph->Destroy();
  // Inside a callback the graph is kept until the outermost Calling ends; otherwise it is freed on
  // return.
  if (calling_ > 0) retired_.push_back(std::move(graph));
}

// Starts, or resumes after Pause, from the current time. No clip is entered here: that happens at
// the next step. A paused graph was never stopped, so resuming does not run OnGraphStart again.
void PlayableDirector::Play() {
  if (asset_.get() == nullptr) return;
  if (!graph_) Build();
  if (!graph_ || playing_) return;
  playing_ = true;
  firstEvaluation_ = true;
  graph_->Play();
}

void PlayableDirector::Play(TimelineAsset* asset) {
  set_playableAsset(asset);
  Play();
}

void PlayableDirector::Play(TimelineAsset* asset, DirectorWrapMode mode) {
  set_playableAsset(asset);
  extrapolationMode = mode;
  Play();
}

// Leaves the clips but keeps the graph and the time; clips under the play head get OnBehaviourPlay
// again after resuming.
void PlayableDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  LeaveAll();
}

void PlayableDirector::Stop() {
  playing_ = false;
  firstEvaluation_ = false;
  TearDown();
  // Reset after the teardown, whose callbacks still see the time at which the player stopped.
  time_ = initialTime;
}

// Starts over from initialTime with a new graph, which is built even when the player was not
// playing.
void PlayableDirector::RebuildGraph() {
  const bool wasPlaying = playing_;
  playing_ = false;
  TearDown();
  time_ = initialTime;
  Build();
  if (wasPlaying && graph_) {
    playing_ = true;
    firstEvaluation_ = true;
    graph_->Play();
  }
}

// Samples the current time without moving it. On a player that is not playing, behaviours get
// Paused as the effective play state, and a graph built here does not run OnGraphStart.
void PlayableDirector::Evaluate() {
  if (!graph_) Build();
  if (!graph_) return;
  EvaluateAt(time_, 0, false);
}

void PlayableDirector::Advance(float deltaTime) {
  if (!playing_ || !graph_) return;
  // The first step after Play shows the starting time itself, with a delta of 0, so the frame's
  // delta does not skip the opening moment.
  if (firstEvaluation_) {
    firstEvaluation_ = false;
    EvaluateAt(time_, 0, false);
    return;
  }
  const double moved = static_cast<double>(deltaTime) * clock_.speed;
  const double end = clock_.duration;
  // A negative speed runs backwards and stops at 0; it does not wrap to the end.
  double t = std::max(0.0, time_ + moved);
  bool wrapped = false;
  bool ended = false;
  if (t >= end) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Hold: t = end; break;
      case DirectorWrapMode::Loop:
        if (end > 0) {
          // With a length of 2, a time of 1.9 and a move of 0.25, 2.15 becomes 0.15. Landing
          // exactly on the end gives 0 and also counts as wrapped.
          t = std::fmod(t, end);
          wrapped = true;
        } else {
          t = 0;
        }
        break;
      case DirectorWrapMode::None:
        t = end;
        ended = true;
        break;
    }
  }
  time_ = t;
  // The delta is the full move with speed applied, even where Hold or None cut the time at the
  // end.
  EvaluateAt(t, static_cast<float>(moved), wrapped);
  // The end is evaluated before stopping, so clips ending there are left in the normal way.
  if (ended && graph_) Stop();
}

// Runs one pass at time t: per track, clips are left or entered, then the mixer prepares, the
// clips in play prepare and process, and the mixer processes last. Each callback may end the
// graph, so same() is tested before the track arrays are read again.
void PlayableDirector::EvaluateAt(double t, float deltaTime, bool wrapped) {
  ++frameId_;
  clock_.time = t;
  // A behaviour may stop or rebuild the player; the graph it ran in is then gone.
  const std::uint64_t graphNumber = graphNumber_;
  auto same = [&] { return graphNumber_ == graphNumber; };
  // Without this, a clip containing both the old and the new time would play on across the loop;
  // this way it is paused and entered again.
  if (wrapped) LeaveAll();
  // Within the steady span every clip's play state already matches the time, as long as no
  // behaviour enters or leaves a clip on the way.
  const bool steady = steady_ && span_.from <= t && t < span_.until;
  if (steady && quiet_) return;  // calls no behaviour
  Calling calling(*this);
  const double speed = clock_.speed;
  const FrameData playing = Frame(deltaTime, speed, playing_ ? PlayState::Playing : PlayState::Paused);

  const std::uint64_t edgesAtStart = edges_;
  auto unchanged = [&] { return edges_ == edgesAtStart; };
  std::uint64_t ownEdges = 0;
  // The span around t in which no clip edge lies, and the clips in play, as the edges are met.
  // (Plain values rather than a Steady and an InPlay copied whole at the end: a copy read in
  // wide pieces right after narrow writes waits for the writes to land.)
  double from = -std::numeric_limits<double>::infinity();
  double until = std::numeric_limits<double>::infinity();
  bool quiet = true;
  std::uint32_t found = 0;
  std::uint32_t foundClips[InPlay::kMost];
  bool foundFrames[InPlay::kMost];
  // Without branches: which side of t an edge lies on differs from unit to unit.
  auto note = [&](double edge) {
    // Clips from 0.5 to 2 and from 1.2 to 3, seen at t = 1, give a span from 0.5 up to but not
    // including 1.2. An edge exactly at t becomes the lower bound, matching the start <= t < end
    // test for clips.
    from = std::max(from, edge <= t ? edge : -std::numeric_limits<double>::infinity());
    until = std::min(until, edge > t ? edge : std::numeric_limits<double>::infinity());
  };
  std::size_t listed = 0;  // the next of inPlay_.clips to play on
  for (std::size_t ti = 0; ti < tracks_.size() && same(); ++ti) {
    const TrackState& track = tracks_[ti];
    ClipState* clips = clips_.data() + track.firstClip;
    const ClipSpan* spans = spans_->data() + track.firstClip;
    if (track.mixer != nullptr) quiet = false;
    // Once a behaviour causes an edge, this stays false for the remaining tracks, which then get
    // the full test.
    const bool skipEdges = steady && unchanged();
    bool anyActive = false;
    if (skipEdges) {
      const std::size_t last = track.firstClip + track.clipCount;
      anyActive = listed < inPlay_.count && inPlay_.clips[listed] < last;
    }
    for (std::size_t ci = 0; !skipEdges && ci < track.clipCount && same(); ++ci) {
      const ClipSpan span = spans[ci];
      const bool inside = span.start <= t && t < span.end;
      note(span.start);
      note(span.end);
      const std::size_t index = track.firstClip + ci;
      // found may reach kMost + 1, which marks that the list overflowed; the pass is then not
      // recorded as steady, so the cut-off list is not used.
      if (inside && found <= InPlay::kMost) {
        const bool frames = clips[ci].frames;
        if (found < InPlay::kMost) {
          foundClips[found] = static_cast<std::uint32_t>(index);
          foundFrames[found] = frames;
        }
        ++found;
        if (frames) quiet = false;
      }
      anyActive |= inside;
      if (inside == Active(index)) continue;
      // Counts the edges this pass makes itself, to tell them at the end from those caused by
      // behaviours.
      ++ownEdges;
      if (inside) {
        SetActive(index, true);
        Edge();
        const ClipState& clip = clips[ci];
        graph_->node(clip.node).state = PlayState::Playing;
        if (auto* b = clip.behaviour)
          PlayableGraph::Guard("OnBehaviourPlay", [&] { b->OnBehaviourPlay(Node(clip.node), playing); });
      } else {
        Leave(index, Frame(deltaTime, speed, PlayState::Paused));
      }
    }
    if (!same()) return;
    // Looked up after the clips were entered, so a binding set in OnBehaviourPlay already counts
    // in this pass.
    Object* binding = bindings_.empty() ? nullptr : GetGenericBinding(track.track.get());
    Playable mixer = Node(track.mixerNode);
    if (auto* b = track.mixer) PlayableGraph::Guard("PrepareFrame", [&] { b->PrepareFrame(mixer, playing); });
    auto playOn = [&](std::size_t ci) {
      // An earlier callback in this pass may have left the clip.
      if (!Active(track.firstClip + ci)) return;
      const ClipState& clip = clips[ci];
      if (!clip.frames) return;
      if (auto* b = clip.behaviour) {
        Playable p = Node(clip.node);
        PlayableGraph::Guard("PrepareFrame", [&] { b->PrepareFrame(p, playing); });
        // PrepareFrame may have ended the graph; b and p were copied out of the clip for the same
        // reason.
        if (same()) PlayableGraph::Guard("ProcessFrame", [&] { b->ProcessFrame(p, playing, binding); });
      }
    };
    std::size_t ci = 0;
    if (skipEdges) {
      // The listed clips of this track, until a behaviour enters or leaves one; the clips
      // after the last one played are then looked at one by one.
      const std::size_t last = track.firstClip + track.clipCount;
      while (listed < inPlay_.count && inPlay_.clips[listed] < last && unchanged() && same()) {
        ci = inPlay_.clips[listed] - track.firstClip;
        if (inPlay_.frames[listed++]) playOn(ci);
        ++ci;
      }
      // With no edge on the way the listed clips were all there was to play, so the scan below is
      // skipped.
      if (unchanged()) ci = track.clipCount;
      while (listed < inPlay_.count && inPlay_.clips[listed] < last) ++listed;
    }
    for (; anyActive && track.frames && ci < track.clipCount && same(); ++ci) playOn(ci);
    if (!same()) return;
    if (auto* b = track.mixer) PlayableGraph::Guard("ProcessFrame", [&] { b->ProcessFrame(mixer, playing, binding); });
  }
  // A steady pass keeps the span and list it already has; with the graph gone, these values
  // describe clips that no longer exist.
  if (!same() || steady) return;
  // Every clip now plays exactly when the time is inside it (no behaviour entered or left one
  // besides this pass): until the time leaves the span, the next evaluations skip the edges.
  steady_ = edges_ - edgesAtStart == ownEdges && found <= InPlay::kMost;
  quiet_ = quiet;
  span_ = {from, until};
  inPlay_.count = std::min<std::uint32_t>(found, InPlay::kMost);
  for (std::uint32_t i = 0; i < inPlay_.count; ++i) {
    inPlay_.clips[i] = foundClips[i];
    inPlay_.frames[i] = foundFrames[i];
  }
}

// Searches the list from the front; null when the track has no entry.
Object* PlayableDirector::GetGenericBinding(const TrackAsset* key) const {
  for (const auto& [track, bound] : bindings_)
    if (track == key) return bound.get();
  return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* key, Object* value) {
  if (key == nullptr) return;
  for (auto& [track, bound] : bindings_) {
    if (track == key) {
      // Replacing in place keeps one entry per track. A null value keeps the entry;
      // ClearGenericBinding removes it.
      bound = value;
      return;
    }
  }
  bindings_.emplace_back(key, value);
}

void PlayableDirector::ClearGenericBinding(const TrackAsset* key) {
  std::erase_if(bindings_, [key](const auto& entry) { return entry.first == key; });
}

void PlayableDirector::RemapReferences(const ObjectRemap& remap) {
  // Only the bound objects are remapped. The keys are tracks of the asset, which a copied player
  // shares, so they still match.
  for (auto& [track, bound] : bindings_) bound = remap(bound);
}

void PlayableDirector::OnEnable() {
  DirectorList::Get().Add(this);
  // Without an asset the player is still listed, and Advance returns at once until Play is called.
  if (playOnAwake && asset_.get() != nullptr) Play();
}

void PlayableDirector::OnDisable() {
  DirectorList::Get().Remove(this);
  // Also puts the time back to initialTime, so enabling again starts over instead of resuming.
  Stop();
}

void PlayableDirector::OnDestroy() { Stop(); }

}  // namespace Engine
