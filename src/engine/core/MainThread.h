#pragma once
// The engine's main thread: the one that runs frames, scene objects and scripts.
namespace Engine {

// Marks the calling thread as the main thread. The first thread that touches the engine
// (the one that loads this library's statics) is the main thread until this is called.
void SetMainThread();
bool IsMainThread();

}  // namespace Engine
