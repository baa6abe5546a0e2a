#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    if (player->slot_ < 0) return;
    players[static_cast<std::size_t>(player->slot_)] = nullptr;
    player->slot_ = -1;
    holes = true;
  }
  void Step() {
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
    for (std::size_t i = 0; i < players.size(); ++i) players[i]->slot_ = static_cast<int>(i);
  }
};

namespace {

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
  if (graph_) Node(root_).SetTime(time);
}

std::vector<PlayableBinding> PlayableDirector::outputs() const {
  TimelineAsset* asset = asset_.get();
  return asset ? asset->outputs() : std::vector<PlayableBinding>{};
}

Playable PlayableDirector::Node(int index) const {
  return graph_ ? Playable(graph_.get(), index) : Playable();
}

void PlayableDirector::Build() {
  TimelineAsset* asset = asset_.get();
  if (asset == nullptr) return;
  // What every evaluation reads, made in one go so that it lies together in memory.
  std::size_t trackCount = 0, clipCount = 0;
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
  for (const auto& track : asset->GetTracks()) {
    if (track->muted) continue;
    TrackState state;
    state.track = track;
    const int inputs = static_cast<int>(track->GetClips().size());
    Playable mixer;
    PlayableGraph::Guard("CreateTrackMixer", [&] { mixer = track->CreateTrackMixer(graph, owner, inputs); });
    if (!mixer.IsValid()) mixer = Playable::Create(graph, inputs);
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
      node.state = PlayState::Paused;
      node.timeFrom = root.index_;
      node.timeOffset = clip->start;
      graph.Connect(playable, mixer, c);
      clips_.push_back({clip->start, clip->end(), nullptr, playable.index_, false});
    }
    tracks_.push_back(std::move(state));
  }
  // Behaviours are taken once the graph is complete (its node list no longer grows).
  for (auto& track : tracks_) track.mixer = graph.node(track.mixerNode).behaviour.get();
  for (auto& clip : clips_) {
    clip.behaviour = graph.node(clip.node).behaviour.get();
    clip.frames = clip.behaviour != nullptr && clip.behaviour->framesWanted();
  }
  root.SetDuration(asset->duration());
  root.SetTime(time_);
}

class PlayableDirector::Calling {
 public:
  explicit Calling(PlayableDirector& director) : director_(director) { ++director_.calling_; }
  ~Calling() {
    if (--director_.calling_ == 0 && !director_.retired_.empty()) {
      auto retired = std::move(director_.retired_);
      director_.retired_.clear();
    }
  }
  Calling(const Calling&) = delete;
  Calling& operator=(const Calling&) = delete;

 private:
  PlayableDirector& director_;
};

void PlayableDirector::Leave(ClipState& clip, const FrameData& info) {
  clip.active = false;
  ++edges_;
  graph_->node(clip.node).state = PlayState::Paused;
  if (auto* b = clip.behaviour) PlayableGraph::Guard("OnBehaviourPause", [&] { b->OnBehaviourPause(Node(clip.node), info); });
}

void PlayableDirector::LeaveAll() {
  if (!graph_) return;
  Calling calling(*this);
  FrameData info;
  info.effectivePlayState = PlayState::Paused;
  info.effectiveSpeed = graph_->node(root_).speed;
  info.frameId = frameId_;
  for (std::size_t i = 0; i < clips_.size() && graph_; ++i)
    if (clips_[i].active) Leave(clips_[i], info);
}

void PlayableDirector::TearDown() {
  if (!graph_) return;
  LeaveAll();
  // Out of the member first: a behaviour that reaches back finds no graph to tear down twice.
  std::unique_ptr<PlayableGraph> graph = std::move(graph_);
  ++graphNumber_;
  tracks_.clear();
  clips_.clear();
  steady_.valid = false;
  root_ = -1;
  graph->Destroy();
  if (calling_ > 0) retired_.push_back(std::move(graph));
}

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

void PlayableDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  LeaveAll();
}

void PlayableDirector::Stop() {
  playing_ = false;
  firstEvaluation_ = false;
  TearDown();
  time_ = initialTime;
}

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

void PlayableDirector::Evaluate() {
  if (!graph_) Build();
  if (!graph_) return;
  EvaluateAt(time_, 0, false);
}

void PlayableDirector::Advance(float deltaTime) {
  if (!playing_ || !graph_) return;
  if (firstEvaluation_) {
    firstEvaluation_ = false;
    EvaluateAt(time_, 0, false);
    return;
  }
  const auto& root = graph_->node(root_);
  const double moved = static_cast<double>(deltaTime) * root.speed;
  const double end = root.duration;
  double t = std::max(0.0, time_ + moved);
  bool wrapped = false;
  bool ended = false;
  if (t >= end) {
    switch (extrapolationMode) {
      case DirectorWrapMode::Hold: t = end; break;
      case DirectorWrapMode::Loop:
        if (end > 0) {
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
  EvaluateAt(t, static_cast<float>(moved), wrapped);
  if (ended && graph_) Stop();
}

Object* PlayableDirector::BindingOf(const TrackAsset* track) const {
  for (const auto& [key, bound] : bindings_)
    if (key == track) return bound.get();
  return nullptr;
}

void PlayableDirector::EvaluateAt(double t, float deltaTime, bool wrapped) {
  Calling calling(*this);
  ++frameId_;
  graph_->node(root_).time = t;
  if (wrapped) LeaveAll();
  FrameData playing;
  playing.deltaTime = deltaTime;
  playing.effectiveSpeed = graph_->node(root_).speed;
  playing.effectivePlayState = playing_ ? PlayState::Playing : PlayState::Paused;
  playing.frameId = frameId_;
  FrameData left = playing;
  left.effectivePlayState = PlayState::Paused;

  // A behaviour may stop or rebuild the player; the graph it ran in is then gone.
  const std::uint64_t graphNumber = graphNumber_;
  auto same = [&] { return graphNumber_ == graphNumber; };
  // Within the steady span every clip's play state already matches the time, as long as no
  // behaviour enters or leaves a clip on the way.
  const std::uint64_t edgesAtStart = edges_;
  const bool steady = steady_.valid && steady_.edges == edges_ && steady_.from <= t && t < steady_.until;
  auto unchanged = [&] { return edges_ == edgesAtStart; };
  std::uint64_t ownEdges = 0;
  // The span around t in which no clip edge lies, and the clips in play, as the edges are met.
  Steady found;
  found.from = -std::numeric_limits<double>::infinity();
  found.until = std::numeric_limits<double>::infinity();
  auto note = [&](double edge) {
    if (edge <= t)
      found.from = std::max(found.from, edge);
    else if (edge > t)
      found.until = std::min(found.until, edge);
  };
  std::size_t listed = 0;  // the next of steady_.clips to play on
  for (std::size_t ti = 0; ti < tracks_.size() && same(); ++ti) {
    const TrackState& track = tracks_[ti];
    ClipState* clips = clips_.data() + track.firstClip;
    const bool skipEdges = steady && unchanged();
    bool anyActive = false;
    if (skipEdges) {
      const std::size_t last = track.firstClip + track.clipCount;
      anyActive = listed < steady_.inPlay && steady_.clips[listed] < last;
    }
    for (std::size_t ci = 0; !skipEdges && ci < track.clipCount && same(); ++ci) {
      ClipState& clip = clips[ci];
      const bool inside = clip.start <= t && t < clip.end;
      note(clip.start);
      note(clip.end);
      if (inside && found.inPlay <= Steady::kMostInPlay) {
        if (found.inPlay < Steady::kMostInPlay) {
          found.clips[found.inPlay] = static_cast<std::uint32_t>(track.firstClip + ci);
          found.frames[found.inPlay] = clip.frames;
        }
        ++found.inPlay;
      }
      anyActive |= inside;
      if (inside == clip.active) continue;
      ++ownEdges;
      if (inside) {
        clip.active = true;
        ++edges_;
        graph_->node(clip.node).state = PlayState::Playing;
        if (auto* b = clip.behaviour)
          PlayableGraph::Guard("OnBehaviourPlay", [&] { b->OnBehaviourPlay(Node(clip.node), playing); });
      } else {
        Leave(clip, left);
      }
    }
    if (!same()) return;
    Object* binding = bindings_.empty() ? nullptr : BindingOf(track.track.get());
    Playable mixer = Node(track.mixerNode);
    if (auto* b = track.mixer) PlayableGraph::Guard("PrepareFrame", [&] { b->PrepareFrame(mixer, playing); });
    auto playOn = [&](ClipState& clip) {
      if (!clip.active || !clip.frames) return;
      if (auto* b = clip.behaviour) {
        Playable p = Node(clip.node);
        PlayableGraph::Guard("PrepareFrame", [&] { b->PrepareFrame(p, playing); });
        if (same()) PlayableGraph::Guard("ProcessFrame", [&] { b->ProcessFrame(p, playing, binding); });
      }
    };
    std::size_t ci = 0;
    if (skipEdges) {
      // The listed clips of this track, until a behaviour enters or leaves one; the clips
      // after the last one played are then looked at one by one.
      const std::size_t last = track.firstClip + track.clipCount;
      while (listed < steady_.inPlay && steady_.clips[listed] < last && unchanged() && same()) {
        ci = steady_.clips[listed] - track.firstClip;
        if (steady_.frames[listed++]) playOn(clips[ci]);
        ++ci;
      }
      if (unchanged()) ci = track.clipCount;
      while (listed < steady_.inPlay && steady_.clips[listed] < last) ++listed;
    }
    for (; anyActive && ci < track.clipCount && same(); ++ci) playOn(clips[ci]);
    if (!same()) return;
    if (auto* b = track.mixer) PlayableGraph::Guard("ProcessFrame", [&] { b->ProcessFrame(mixer, playing, binding); });
  }
  if (!same() || steady) return;
  // Every clip now plays exactly when the time is inside it (no behaviour entered or left one
  // besides this pass): until the time leaves the span, the next evaluations skip the edges.
  steady_ = found;
  steady_.valid = edges_ - edgesAtStart == ownEdges && found.inPlay <= Steady::kMostInPlay;
  steady_.edges = edges_;
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* key) const {
  for (const auto& [track, bound] : bindings_)
    if (track == key) return bound.get();
  return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* key, Object* value) {
  if (key == nullptr) return;
  for (auto& [track, bound] : bindings_) {
    if (track == key) {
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
  for (auto& [track, bound] : bindings_) bound = remap(bound);
}

void PlayableDirector::OnEnable() {
  DirectorList::Get().Add(this);
  if (playOnAwake && asset_.get() != nullptr) Play();
}

void PlayableDirector::OnDisable() {
  DirectorList::Get().Remove(this);
  Stop();
}

void PlayableDirector::OnDestroy() { Stop(); }

}  // namespace Engine
