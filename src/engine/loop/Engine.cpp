/*
 * Drives frames and holds the application's quit and pause state. step walks a fixed phase table,
 * doing the engine's own work for a phase and then running its hooks. Quit and SetApplicationPause
 * notify components only when their flag changes, and Reset tears everything down before calling
 * the registered handlers.
 */
#include "engine/loop/Engine.h"

#include <map>

#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectStore.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {
struct State {
  bool stepping = false;
  bool quit = false;
  bool paused = false;
  std::map<int, std::function<void()>> resetHandlers;
  int nextToken = 1;
};
State& S() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static State& instance = *new State;
  return instance;
}

constexpr FramePhase kPhases[] = {
    FramePhase::Input,     FramePhase::Start,     FramePhase::Update,     FramePhase::Routines,
    FramePhase::Tasks,     FramePhase::Animators, FramePhase::Timelines,  FramePhase::Particles,
    FramePhase::Tweens,    FramePhase::Catalog,   FramePhase::LateUpdate, FramePhase::Render,
    FramePhase::EndOfFrame, FramePhase::Destroy,
};

void RunEngineWork(FramePhase phase) {
  switch (phase) {
    case FramePhase::Start: Lifecycle::RunStart(); break;
    case FramePhase::Update: Lifecycle::RunUpdate(); break;
    case FramePhase::Routines: RoutineScheduler::RunFrame(); break;
    case FramePhase::LateUpdate: Lifecycle::RunLateUpdate(); break;
    case FramePhase::EndOfFrame: RoutineScheduler::RunEndOfFrame(); break;
    case FramePhase::Destroy: ObjectStore::ProcessDeferred(); break;
    default: break;
  }
}
}  // namespace

void step(float deltaTime) {
  auto& s = S();
  Lifecycle::Scope scope;
  // A step called from inside another must leave the flag set on return, since the outer frame is
  // still running; only the outermost call clears it.
  const bool outer = !s.stepping;
  s.stepping = true;
  Time::BeginFrame(deltaTime);
  for (FramePhase phase : kPhases) {
    RunEngineWork(phase);
    FrameHooks::Run(phase);
  }
  if (outer) s.stepping = false;
}

bool isSteppingFrame() { return S().stepping; }

void Quit() {
  if (S().quit) return;
  // Set before the send, so a component that calls Quit again while being notified returns at
  // once.
  S().quit = true;
  Lifecycle::SendApplicationQuit();
}

bool quitRequested() { return S().quit; }

void SetApplicationPause(bool paused) {
  auto& s = S();
  if (s.paused == paused) return;
  // Stored first, so isApplicationPaused already gives the new value while components are
  // notified.
  s.paused = paused;
  Lifecycle::SendApplicationPause(paused);
}

bool isApplicationPaused() { return S().paused; }

void Reset() {
  auto& s = S();
  ObjectStore::DestroyAll();
  RoutineScheduler::Clear();
  Lifecycle::Clear();
  SceneManager::Reset();
  Time::Reset();
  s.quit = false;
  s.paused = false;
  // Walking a copy lets a handler add or remove reset handlers: one added now waits for the next
  // Reset, and one removed now still runs in this one.
  auto handlers = s.resetHandlers;
  for (auto& [token, handler] : handlers) handler();
}

int AddResetHandler(std::function<void()> handler) {
  auto& s = S();
  int token = s.nextToken++;
  s.resetHandlers[token] = std::move(handler);
  return token;
}

void RemoveResetHandler(int token) { S().resetHandlers.erase(token); }

}  // namespace Engine
