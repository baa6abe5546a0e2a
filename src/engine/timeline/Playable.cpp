/*
 * Keeps a playable graph as a flat list of nodes, reached through small handles made of a graph
 * pointer and an index. Except for GetGraph, a null handle or a destroyed graph gives a neutral
 * value or makes the call do nothing. Nodes are appended and not taken out singly, so an index
 * keeps meaning the same node. Play, Stop and Destroy walk the list in creation order and run each
 * callback through Guard.
 */
#include "engine/timeline/Playable.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"

namespace Engine {

// Call this only from inside a catch block: the bare throw raises the exception being handled
// again to sort it by type, and with none in flight it would end the program.
void PlayableGraph::ReportFault(const char* callback) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string(callback) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(callback) + ": unknown exception");
  }
}

Playable Playable::Create(PlayableGraph& graph, int inputCount) { return graph.Add(nullptr, inputCount); }

// Reads the graph object itself, so the handle must not outlive it; a destroyed graph that is
// still held answers false.
bool Playable::IsValid() const { return graph_ != nullptr && graph_->IsValid(); }

PlayableGraph& Playable::GetGraph() const {
  if (graph_ == nullptr) throw std::logic_error("the playable is null");
  return *graph_;
}

double Playable::GetTime() const {
  if (!IsValid()) return 0;
  const auto& n = graph_->node(index_);
  // With the timeline at 5.0 and a clip starting at 3.0, the clip's playable reads 2.0; before the
  // start it reads negative.
  return n.timeFrom >= 0 ? graph_->TimeOf(n.timeFrom) - n.timeOffset : graph_->TimeOf(index_);
}
void Playable::SetTime(double time) {
  if (!IsValid()) return;
  graph_->TimeOf(index_) = time;
  graph_->node(index_).timeFrom = -1;  // set by hand: no longer follows its timeline
}
double Playable::GetSpeed() const { return IsValid() ? graph_->SpeedOf(index_) : 0; }
void Playable::SetSpeed(double speed) {
  if (IsValid()) graph_->SpeedOf(index_) = speed;
}
double Playable::GetDuration() const { return IsValid() ? graph_->DurationOf(index_) : 0; }
void Playable::SetDuration(double duration) {
  if (IsValid()) graph_->DurationOf(index_) = duration;
}
PlayState Playable::GetPlayState() const { return IsValid() ? graph_->node(index_).state : PlayState::Paused; }

int Playable::GetInputCount() const { return IsValid() ? static_cast<int>(graph_->node(index_).inputs.size()) : 0; }

Playable Playable::GetInput(int index) const {
  if (!IsValid() || index < 0 || index >= GetInputCount()) return {};
  const int input = graph_->node(index_).inputs[static_cast<std::size_t>(index)];
  return input < 0 ? Playable() : Playable(graph_, input);
}

PlayableBehaviour* Playable::GetBehaviour() const { return IsValid() ? graph_->node(index_).behaviour.get() : nullptr; }

PlayableGraph::PlayableGraph(std::string name) : name_(std::move(name)) {}

PlayableGraph::~PlayableGraph() { Destroy(); }

Playable PlayableGraph::Add(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount) {
  if (destroyed_) throw std::logic_error("the playable graph has been destroyed");
  Node n;
  n.behaviour = std::move(behaviour);
  n.inputs.assign(static_cast<std::size_t>(std::max(inputCount, 0)), -1);
  nodes_.push_back(std::move(n));
  Playable made(this, static_cast<int>(nodes_.size()) - 1);
  // The callback may add playables and so move the node list; the behaviour lives on the heap and
  // the handle holds an index, so both stay good.
  if (auto* b = nodes_.back().behaviour.get()) Guard("OnPlayableCreate", [&] { b->OnPlayableCreate(made); });
  return made;
}

void PlayableGraph::Connect(Playable source, Playable destination, int port) {
  if (!destination.IsValid() || destination.graph_ != this || port < 0) return;
  auto& inputs = node(destination.index_).inputs;
  // Connecting port 2 of a playable without inputs makes three inputs, the first two empty.
  if (static_cast<std::size_t>(port) >= inputs.size()) inputs.resize(static_cast<std::size_t>(port) + 1, -1);
  // A null source, or one from another graph, empties the port.
  inputs[static_cast<std::size_t>(port)] = source.graph_ == this ? source.index_ : -1;
}

void PlayableGraph::AddRoot(Playable playable) {
  if (playable.IsValid() && playable.graph_ == this) roots_.push_back(playable.index_);
}

Playable PlayableGraph::GetRootPlayable(int index) const {
  if (destroyed_ || index < 0 || index >= static_cast<int>(roots_.size())) return {};
  return Playable(const_cast<PlayableGraph*>(this), roots_[static_cast<std::size_t>(index)]);
}

void PlayableGraph::Play() {
  if (destroyed_ || playing_) return;
  // Set before the callbacks, so a behaviour calling Play again returns at once. The loop reads
  // the size afresh each time and so reaches playables added on the way.
  playing_ = true;
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (auto* b = node(i).behaviour.get()) Guard("OnGraphStart", [&] { b->OnGraphStart(Playable(this, i)); });
}

void PlayableGraph::Stop() {
  if (destroyed_ || !playing_) return;
  playing_ = false;
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (auto* b = node(i).behaviour.get()) Guard("OnGraphStop", [&] { b->OnGraphStop(Playable(this, i)); });
}

void PlayableGraph::Destroy() {
  if (destroyed_) return;
  Stop();
  for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
    if (auto* b = node(i).behaviour.get()) Guard("OnPlayableDestroy", [&] { b->OnPlayableDestroy(Playable(this, i)); });
  // Set last, so that handles still work inside OnGraphStop and OnPlayableDestroy.
  destroyed_ = true;
}

}  // namespace Engine
