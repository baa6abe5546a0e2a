/*
 * Keeps a bounded, program-wide history of camera frames and answers queries over it. Add appends
 * at the back and drops the oldest at the front, so a backward walk meets the newest frame first.
 * Queries return pointers into the stored data, not copies.
 */
#include "engine/pipeline/FrameRecord.h"

#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
struct State {
  std::deque<CameraFrame> frames;
  std::size_t capacity = 64;
};
// Allocated once and never deleted, so the history stays usable while other statics are destroyed
// at exit.
State& S() {
  static State& s = *new State;
  return s;
}

// The pointers aim at elements of the deque. Adding at the back leaves them valid, but a frame
// dropped by Add, SetCapacity or Clear takes its pointers with it.
template <class P>
std::vector<const CameraFrame*> Select(P keep) {
  std::vector<const CameraFrame*> out;
  for (const auto& f : S().frames)
    if (keep(f)) out.push_back(&f);
  return out;
}
}  // namespace

std::vector<std::string> ExecutedBuffer::lines() const {
  std::vector<std::string> out;
  out.reserve(commands.size());
  for (const auto& c : commands) out.push_back(c.ToString());
  return out;
}

std::vector<std::string> DrawRecord::names() const {
  std::vector<std::string> out;
  // A renderer whose Ref now reads null is skipped, so the result can be shorter than the
  // renderers list.
  for (const auto& r : renderers)
    if (auto* renderer = r.get()) out.push_back(renderer->gameObject()->name());
  return out;
}

std::vector<const ExecutedBuffer*> CameraFrame::Buffers(const std::string& name) const {
  std::vector<const ExecutedBuffer*> out;
  for (const auto& b : buffers)
    if (b.name == name) out.push_back(&b);
  return out;
}

const ExecutedBuffer* CameraFrame::Buffer(const std::string& name) const {
  auto all = Buffers(name);
  return all.empty() ? nullptr : all.front();
}

const TemporaryTarget* CameraFrame::Temporary(const std::string& name) const {
  for (const auto& t : temporaries)
    if (t.name == name) return &t;
  return nullptr;
}

std::vector<const DrawRecord*> CameraFrame::Draws(const std::string& shaderTag) const {
  std::vector<const DrawRecord*> out;
  for (const auto& d : draws)
    if (d.shaderTag == shaderTag) out.push_back(&d);
  return out;
}

const DrawRecord* CameraFrame::Draw(const std::string& shaderTag) const {
  auto all = Draws(shaderTag);
  return all.empty() ? nullptr : all.front();
}

const std::deque<CameraFrame>& FrameRecord::frames() { return S().frames; }

const CameraFrame* FrameRecord::Last(const Camera* camera) {
  const auto& frames = S().frames;
  // Without the null test, a null camera would match a frame whose own Ref now reads null.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if (camera && it->camera.get() == camera) return &*it;
  return nullptr;
}

std::vector<const CameraFrame*> FrameRecord::Of(const Camera* camera) {
  return Select([camera](const CameraFrame& f) { return camera && f.camera.get() == camera; });
}

std::vector<const CameraFrame*> FrameRecord::InFrame(std::int64_t frame) {
  return Select([frame](const CameraFrame& f) { return f.frame == frame; });
}

std::size_t FrameRecord::capacity() { return S().capacity; }

void FrameRecord::SetCapacity(std::size_t frames) {
  auto& s = S();
  s.capacity = frames;
  while (s.frames.size() > s.capacity) s.frames.pop_front();
}

void FrameRecord::Clear() { S().frames.clear(); }

void FrameRecord::Add(CameraFrame frame) {
  auto& s = S();
  // Capacity 0 turns recording off. Going on would call pop_front on an empty deque, since 0 >= 0
  // holds.
  if (s.capacity == 0) return;
  if (s.frames.size() >= s.capacity) s.frames.pop_front();
  s.frames.push_back(std::move(frame));
}

}  // namespace Engine
